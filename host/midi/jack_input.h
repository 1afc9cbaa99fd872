#pragma once

#include "host/midi/message_assembler.h"
#include "host/midi/rtmidi_ports.h"

#include <jack/types.h>

#include <memory>
#include <mutex>
#include <string>

/// Delivers everything that a port of a JACK server sends, system-exclusive messages whole and only whole.
///
/// It reads the port's events itself rather than through RtMidi, which joins every event after a
/// system-exclusive start that an event does not end to the next, up to one that ends in F7, without any
/// limit: a sender that never ends such a message would have the editor's memory grow as long as it
/// sends, and everything after it held back. Here each event goes to the assembler as it comes, which
/// drops what is too long.
class JackInput : public MidiInput {
public:
    /// Joins the server as `clientName` and connects the port named `source` to a port of its own. Null when
    /// the server takes no client or port.
    static std::unique_ptr<JackInput> open(const std::string& clientName, const std::string& source,
                                           MidiReceiver receiver, PortCloser closer);
    ~JackInput() override;

private:
    /// What the server's thread uses; it goes with the client, which may be closed after the input.
    struct Open {
        explicit Open(MidiReceiver receiver) : assembler(std::move(receiver)) {}
        std::mutex mutex;
        bool silenced = false;
        MessageAssembler assembler;
        jack_client_t* client = nullptr;
        jack_port_t* port = nullptr;
    };

    JackInput(std::shared_ptr<Open> open, PortCloser closer);
    static int process(jack_nframes_t frames, void* data);
    static void close(const std::shared_ptr<Open>& open, const PortCloser& closer);

    std::shared_ptr<Open> m_open;
    PortCloser m_closer;
};
