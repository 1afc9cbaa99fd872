#include "host/midi/paced_output.h"

#include "platform/utilities/time_scale.h"

#include <thread>

PacedOutput::PacedOutput(std::unique_ptr<OutputPort> port, std::chrono::microseconds byteTime,
                         std::function<bool()> usable, Flowing flowing)
    : m_port(std::move(port)), m_byteTime(byteTime), m_usable(std::move(usable)),
      m_flowing(std::move(flowing))
{}

PacedOutput::~PacedOutput()
{
    // The queue still runs to its end, as the members go.
    end();
}

void PacedOutput::end()
{
    const auto by = std::chrono::steady_clock::now() + std::chrono::milliseconds(scaledTimeout(kEndPatience));
    auto never = std::chrono::steady_clock::time_point::max();
    m_endBy.compare_exchange_strong(never, by);
}

void PacedOutput::send(MidiMessage message)
{
    m_queue.post(
        [this, message = std::move(message), generation = m_generation.load(), queued = Clock::now()] {
            if (generation == m_generation)
                transmit(message, generation, queued);
        });
}

void PacedOutput::forgetLosses()
{
    m_lost = false;
}

HXOutputState PacedOutput::state() const
{
    if (m_lost)
        return HXOutputState::Lost;
    return m_queue.idle() ? HXOutputState::Left : HXOutputState::Waiting;
}

bool PacedOutput::waitUntilFlowing(unsigned generation, std::size_t bytes)
{
    constexpr std::chrono::milliseconds kLook{1};
    const std::chrono::milliseconds patience(scaledTimeout(kEndPatience));
    Flow flow = Flow::Takes;
    while (m_flowing && (flow = m_flowing(bytes)) != Flow::Takes) {
        const auto now = std::chrono::steady_clock::now();
        // A port held back while its service goes on has not stalled, however long the service's cycles.
        if (flow == Flow::Later)
            m_stalledSince.reset();
        else if (!m_stalledSince)
            m_stalledSince = now;
        if (generation != m_generation)
            return false;
        if (m_abandoned || !m_usable()) {
            m_lost = true;
            return false;
        }
        // A busy machine may hold up one cycle of a running server; only one that has taken nothing for the
        // whole patience is given up.
        if (m_stalledSince && now >= m_endBy.load() && now - *m_stalledSince >= patience) {
            m_lost = true;
            return false;
        }
        std::this_thread::sleep_for(kLook);
    }
    m_stalledSince.reset();
    return true;
}

void PacedOutput::transmit(const MidiMessage& message, unsigned generation, Clock::time_point queued)
{
    if (m_abandoned || !m_usable()) {
        m_lost = true;
        return;
    }

    // The pace comes first, so that a message that the port is found to take is handed to it at once.
    // Counting from when the port became free, not from when we woke, keeps the rate exact.
    auto paced = std::max(m_freeAt, std::chrono::steady_clock::now());
    // A message that waited here behind the last one, as for a port that had been handed enough for a
    // while, still leaves as far after it as it was queued, which is the pace of the transfer that sent
    // both. One that came after the last had left goes at once, so that no delay is carried on.
    if (m_lastQueued && queued < m_lastHanded)
        paced = std::max(paced,
                         m_lastHanded + std::min<Clock::duration>(queued - *m_lastQueued, kLongestKeptPause));
    std::this_thread::sleep_until(paced);
    const auto asked = std::chrono::steady_clock::now();
    if (!waitUntilFlowing(generation, message.size()))
        return;
    // A wait for the port puts the pace off by as long.
    m_freeAt = paced + (std::chrono::steady_clock::now() - asked) + m_byteTime * message.size();
    if (!m_port->take(message))
        m_lost = true;
    m_lastQueued = queued;
    m_lastHanded = Clock::now();
}
