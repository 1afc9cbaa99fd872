#pragma once

#include "host/midi/message_assembler.h"
#include "host/midi/midi_backend.h"
#include "platform/utilities/worker.h"

#include <RtMidi.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

/// The time a byte takes on a MIDI cable, which is all that a hardware port is sure to take.
constexpr std::chrono::microseconds kCableByteTime{320};

/// JACK drops what does not fit into a period's buffer; this rate stays well below that.
constexpr std::chrono::microseconds kJackByteTime{10};

/// Takes the closing of a port, which it may finish later and on another thread. Without one, a port is
/// closed where it is let go.
using PortCloser = std::function<void(std::function<void()> closing)>;

/// Owns an open RtMidi port and hands its closing to the closer.
struct ClosePort {
    PortCloser closer;

    template <typename Port>
    void operator()(Port* port) const
    {
        if (closer)
            closer([port] { delete port; });
        else
            delete port;
    }
};

/// Delivers everything an open RtMidi input gets, system-exclusive messages whole and only whole.
class RtMidiInput : public MidiInput {
public:
    RtMidiInput(std::unique_ptr<RtMidiIn> port, MidiReceiver receiver, PortCloser closer = {});
    ~RtMidiInput() override;

private:
    /// What the port's thread uses; it goes with the port, which may be closed after the input.
    struct Open {
        std::mutex mutex;
        bool silenced = false;
        MessageAssembler assembler;
        std::unique_ptr<RtMidiIn> port;
    };

    std::unique_ptr<Open, ClosePort> m_open;
};

/// Feeds an open RtMidi output from a queue, no faster than a byte every `byteTime`.
class RtMidiOutput : public MidiOutput {
public:
    /// `usable` is asked before each message, on the queue's thread.
    RtMidiOutput(std::unique_ptr<RtMidiOut> port, std::chrono::microseconds byteTime,
                 std::function<bool()> usable, PortCloser closer = {});

    void send(MidiMessage message) override;
    void abandon() override { m_abandoned = true; }
    void discard() override { ++m_generation; }
    HXOutputState state() const override;
    void forgetLosses() override;

private:
    void transmit(const MidiMessage& message);

    std::unique_ptr<RtMidiOut, ClosePort> m_port; ///< Closed after the queue has ended.
    std::chrono::microseconds m_byteTime;
    std::function<bool()> m_usable;
    std::chrono::steady_clock::time_point m_freeAt;
    std::atomic<bool> m_abandoned = false;
    /// A message was dropped since the last send.
    std::atomic<bool> m_lost = false;
    /// Counts the discards; a message queued before the last one is not sent.
    std::atomic<unsigned> m_generation = 0;
    Worker m_queue;
};
