/*
 * Runs each message through the module on the caller's thread and leaves the delivery of its
 * answer to a worker thread.
 */
#include "simulator/simulated_port.h"

namespace zeph {
namespace {

/// An editor sees no progress within one voice and gives up on a longer silence.
constexpr std::chrono::milliseconds kLongestDump{3000};

} // namespace

SimulatedPort::SimulatedPort(SimulatedModule& module, Receiver receiver)
    : m_module(module), m_receiver(std::move(receiver))
{}

SimulatedPort::~SimulatedPort()
{
    // Stops a delivery between messages. m_thread is declared last and so destroyed first, while
    // the other members that deliver uses still exist.
    m_closing = true;
}

void SimulatedPort::send(std::span<const std::uint8_t> message)
{
    SimulatedModule::Answer answer = m_module.receive(message);
    if (!answer.messages.empty())
        m_thread.post([this, answer = std::move(answer)] { deliver(answer); });
}

void SimulatedPort::deliver(const SimulatedModule::Answer& answer)
{
    // Caps the pauses at 3 s in all: 30 messages get at most 100 ms each. send posts no empty
    // answer, so the divisor is not zero.
    const auto pause = std::min(answer.interval, kLongestDump / std::ssize(answer.messages));
    for (const Bytes& message : answer.messages) {
        if (m_closing)
            return;
        if (m_keepsInterval)
            std::this_thread::sleep_for(pause);
        m_receiver(message);
    }
}

} // namespace zeph
