#pragma once

#include "host/midi/midi_backend.h"
#include "platform/utilities/worker.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

/// The time a byte takes on a MIDI cable, which is all that a hardware port is sure to take.
constexpr std::chrono::microseconds kCableByteTime{320};

/// JACK drops what does not fit into a period's buffer; this rate stays well below that.
constexpr std::chrono::microseconds kJackByteTime{10};

/// Takes the closing of a port, which it may finish later and on another thread. Without one, a port is
/// closed where it is let go.
using PortCloser = std::function<void(std::function<void()> closing)>;

/// Hands a closing to the closer, or runs it here when there is none.
inline void closeThrough(const PortCloser& closer, std::function<void()> closing)
{
    if (closer)
        closer(std::move(closing));
    else
        closing();
}

/// Owns an open port and hands its closing to the closer.
struct ClosePort {
    PortCloser closer;

    template <typename Port>
    void operator()(Port* port) const
    {
        closeThrough(closer, [port] { delete port; });
    }
};

/// The port of an open output, which takes one message at a time from the output's queue.
class OutputPort {
public:
    virtual ~OutputPort() = default;
    /// False when the port did not take the message.
    virtual bool take(const MidiMessage& message) = 0;
};

/// How long the end of an output waits for a service that takes no messages, in nominal milliseconds.
constexpr int kEndPatience = 2000;

/// Feeds an open output port from a queue, no faster than a byte every `byteTime`.
///
/// A port whose buffer is full would have to wait for room, which a service that has stopped never makes.
/// So where the service can tell whether its port takes a message now, a message waits for
/// that here instead, where a stop, a loss of the port and the end can still reach it. From its end on, an
/// output drops what is left once the service has taken nothing for kEndPatience.
class PacedOutput : public MidiOutput {
public:
    /// What the service says of a message of so many bytes that would be handed to the port now.
    enum class Flow {
        Takes,   ///< The port takes it, and it counts as handed.
        Later,   ///< The service goes on, but the port has been handed enough for now.
        Stopped, ///< The service takes nothing now.
    };
    using Flowing = std::function<Flow(std::size_t bytes)>;

    /// `usable` and `flowing` are asked before each message, on the queue's thread; no `flowing` means
    /// that the service always takes messages.
    PacedOutput(std::unique_ptr<OutputPort> port, std::chrono::microseconds byteTime,
                std::function<bool()> usable, Flowing flowing = {});
    ~PacedOutput() override;

    void send(MidiMessage message) override;
    void abandon() override { m_abandoned = true; }
    void discard() override { ++m_generation; }
    void end() override;
    HXOutputState state() const override;
    void forgetLosses() override;

private:
    using Clock = std::chrono::steady_clock;
    /// The longest pause between two messages that is kept when both had to wait.
    static constexpr std::chrono::seconds kLongestKeptPause{1};

    void transmit(const MidiMessage& message, unsigned generation, Clock::time_point queued);
    /// False when the message is to be dropped instead: discarded, unusable, or given up at the end.
    bool waitUntilFlowing(unsigned generation, std::size_t bytes);

    std::unique_ptr<OutputPort> m_port; ///< Closed after the queue has ended.
    std::chrono::microseconds m_byteTime;
    std::function<bool()> m_usable;
    Flowing m_flowing;
    std::chrono::steady_clock::time_point m_freeAt;
    /// When the last message handed to the port was queued, and when it was handed; the queue's thread only.
    std::optional<Clock::time_point> m_lastQueued;
    Clock::time_point m_lastHanded;
    std::atomic<bool> m_abandoned = false;
    /// A message was dropped since the last send.
    std::atomic<bool> m_lost = false;
    /// Counts the discards; a message queued before the last one is not sent.
    std::atomic<unsigned> m_generation = 0;
    /// Set at the end; from then on a service that takes no messages is waited for only until then.
    std::atomic<std::chrono::steady_clock::time_point> m_endBy = std::chrono::steady_clock::time_point::max();
    /// Since when the service has taken nothing, while it takes nothing; the queue's thread only.
    std::optional<std::chrono::steady_clock::time_point> m_stalledSince;
    Worker m_queue;
};
