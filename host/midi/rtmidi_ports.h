#pragma once

#include "host/midi/message_assembler.h"
#include "host/midi/midi_backend.h"
#include "platform/utilities/worker.h"

#include <RtMidi.h>

#include <atomic>
#include <chrono>

/// The time a byte takes on a MIDI cable, which is all that a hardware port is sure to take.
constexpr std::chrono::microseconds kCableByteTime{320};

/// JACK drops what does not fit into a period's buffer; this rate stays well below that.
constexpr std::chrono::microseconds kJackByteTime{10};

/// Delivers everything an open RtMidi input gets, system-exclusive messages whole and only whole.
class RtMidiInput : public MidiInput {
public:
    RtMidiInput(std::unique_ptr<RtMidiIn> port, MidiReceiver receiver);

private:
    MessageAssembler m_assembler; ///< Only the port's own thread uses it.
    std::unique_ptr<RtMidiIn> m_port;
};

/// Feeds an open RtMidi output from a queue, no faster than a byte every `byteTime`.
class RtMidiOutput : public MidiOutput {
public:
    /// `usable` is asked before each message, on the queue's thread.
    RtMidiOutput(std::unique_ptr<RtMidiOut> port, std::chrono::microseconds byteTime,
                 std::function<bool()> usable);

    void send(MidiMessage message) override;
    void abandon() override { m_abandoned = true; }
    void discard() override { ++m_generation; }
    HXOutputState state() const override;

private:
    void transmit(const MidiMessage& message);

    std::unique_ptr<RtMidiOut> m_port;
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
