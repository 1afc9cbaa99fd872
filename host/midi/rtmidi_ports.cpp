/*
 * Wraps RtMidi's ports. Bytes that arrive go from RtMidi's callback through the message assembler
 * to the receiver, and outgoing messages go straight to the port, whose exceptions become a logged
 * warning and a false result.
 */
#include "host/midi/rtmidi_ports.h"

#include <QtGlobal>

RtMidiInput::RtMidiInput(std::unique_ptr<RtMidiIn> port, MidiReceiver receiver, PortCloser closer)
    : m_open(new Open{.assembler = MessageAssembler(std::move(receiver)), .port = std::move(port)},
             ClosePort{std::move(closer)})
{
    m_open->port->ignoreTypes(/*system exclusive*/ false, /*clock*/ true, /*active sensing*/ true);
    m_open->port->setCallback(
        [](double, MidiMessage* message, void* data) {
            auto* const open = static_cast<Open*>(data);
            const std::scoped_lock lock(open->mutex);
            if (!open->silenced)
                open->assembler.take(*message);
        },
        m_open.get());
}

RtMidiInput::~RtMidiInput()
{
    // Waits for a callback in progress, so the receiver is not called after this, even if the
    // closer deletes the port later.
    const std::scoped_lock lock(m_open->mutex);
    m_open->silenced = true;
}

bool RtMidiOutputPort::take(const MidiMessage& message)
{
    try {
        m_port->sendMessage(&message);
        return true;
    } catch (const RtMidiError& error) {
        qWarning("A MIDI message could not be sent: %s", error.what());
        return false;
    }
}
