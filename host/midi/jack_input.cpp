/*
 * Joins a JACK server as a client and passes the MIDI events of one source port to a receiver.
 * Opening builds a shared state, which the process callback then reads on the server's thread,
 * feeding each event to the assembler. Destruction first silences that state under its mutex and
 * then hands the client's closing to the closer, which shares ownership of the state.
 */
#include "host/midi/jack_input.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <span>

std::unique_ptr<JackInput> JackInput::open(const std::string& clientName, const std::string& source,
                                           MidiReceiver receiver, PortCloser closer)
{
    auto open = std::make_shared<Open>(std::move(receiver));
    open->client = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (!open->client)
        return nullptr;
    // A source already missing here fails the opening, unlike one that goes before the connection
    // below.
    if (!jack_port_by_name(open->client, source.c_str())) {
        close(open, closer);
        return nullptr;
    }
    open->port = jack_port_register(open->client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    // The callback reads the port as soon as the client is active, so registration and callback
    // come before activation.
    if (!open->port || jack_set_process_callback(open->client, &JackInput::process, open.get()) != 0 ||
        jack_activate(open->client) != 0) {
        close(open, closer);
        return nullptr;
    }
    // As with RtMidi, a source that has gone meanwhile leaves the port open but unconnected.
    jack_connect(open->client, source.c_str(), jack_port_name(open->port));
    return std::unique_ptr<JackInput>(new JackInput(std::move(open), std::move(closer)));
}

JackInput::JackInput(std::shared_ptr<Open> open, PortCloser closer)
    : m_open(std::move(open)), m_closer(std::move(closer))
{}

JackInput::~JackInput()
{
    {
        // Waits for a cycle being delivered to finish; later cycles see the flag and deliver
        // nothing, even if the client closes much later.
        const std::scoped_lock lock(m_open->mutex);
        m_open->silenced = true;
    }
    close(m_open, m_closer);
}

void JackInput::close(const std::shared_ptr<Open>& open, const PortCloser& closer)
{
    // The server may still call the client until the closing has ended, so what it uses stays until then.
    closeThrough(closer, [open] { jack_client_close(open->client); });
}

int JackInput::process(jack_nframes_t frames, void* data)
{
    auto* const open = static_cast<Open*>(data);
    void* const buffer = jack_port_get_buffer(open->port, frames);
    const std::scoped_lock lock(open->mutex);
    if (open->silenced)
        return 0;
    for (uint32_t index = 0, count = jack_midi_get_event_count(buffer); index < count; ++index) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, index) == 0)
            open->assembler.take(std::span<const uint8_t>(event.buffer, event.size));
    }
    return 0;
}
