#pragma once

#include "host/midi/message_assembler.h"
#include "host/midi/paced_output.h"

#include <RtMidi.h>

#include <memory>
#include <mutex>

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

/// An RtMidi output, for the services whose ports are not our own.
class RtMidiOutputPort : public OutputPort {
public:
    explicit RtMidiOutputPort(std::unique_ptr<RtMidiOut> port, PortCloser closer = {})
        : m_port(port.release(), ClosePort{std::move(closer)})
    {}
    bool take(const MidiMessage& message) override;

private:
    std::unique_ptr<RtMidiOut, ClosePort> m_port;
};
