#include "host/midi/jack_output.h"

#include "platform/utilities/time_scale.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace {

/// Each message is kept as its size and the moment it was handed, and then its bytes.
using Size = std::uint32_t;
struct Header {
    Size size = 0;
    std::int64_t handed = 0; ///< Nanoseconds on the steady clock.
};

std::int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

JackOutput::Open::~Open()
{
    if (buffer)
        jack_ringbuffer_free(buffer);
}

std::unique_ptr<JackOutput> JackOutput::open(const std::string& clientName, const std::string& target,
                                             PortCloser closer)
{
    auto open = std::make_shared<Open>();
    open->buffer = jack_ringbuffer_create(kBufferBytes);
    if (!open->buffer)
        return nullptr;
    open->client = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
    if (!open->client)
        return nullptr;
    const auto fail = [&] {
        close(open, closer);
        return nullptr;
    };
    if (!jack_port_by_name(open->client, target.c_str()))
        return fail();
    open->port = jack_port_register(open->client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!open->port)
        return fail();
    jack_on_shutdown(
        open->client, [](void* data) { static_cast<Open*>(data)->shutDown = true; }, open.get());
    open->rate = jack_get_sample_rate(open->client);
    jack_set_sample_rate_callback(
        open->client,
        [](jack_nframes_t rate, void* data) {
            static_cast<Open*>(data)->rate = rate;
            return 0;
        },
        open.get());
    if (jack_set_process_callback(open->client, &JackOutput::process, open.get()) != 0 ||
        jack_activate(open->client) != 0)
        return fail();
    // As with RtMidi, a target that has gone meanwhile leaves the port open but unconnected.
    jack_connect(open->client, jack_port_name(open->port), target.c_str());
    return std::unique_ptr<JackOutput>(new JackOutput(std::move(open), std::move(closer)));
}

JackOutput::JackOutput(std::shared_ptr<Open> open, PortCloser closer)
    : m_open(std::move(open)), m_closer(std::move(closer))
{}

JackOutput::~JackOutput()
{
    closeThrough(m_closer, [open = m_open] {
        drain(*open);
        jack_client_close(open->client);
    });
}

void JackOutput::close(const std::shared_ptr<Open>& open, const PortCloser& closer)
{
    // The server may still call the client until the closing has ended, so what it uses stays until then.
    closeThrough(closer, [open] { jack_client_close(open->client); });
}

bool JackOutput::waitWhileCycling(const Open& open, const std::function<bool()>& waiting)
{
    const std::chrono::milliseconds patience(scaledTimeout(kEndPatience));
    std::uint64_t cycles = open.cycles;
    auto lastCycle = std::chrono::steady_clock::now();
    while (waiting()) {
        const auto now = std::chrono::steady_clock::now();
        if (const std::uint64_t seen = open.cycles; seen != cycles) {
            cycles = seen;
            lastCycle = now;
        } else if (open.shutDown || now - lastCycle >= patience) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void JackOutput::drain(const Open& open)
{
    waitWhileCycling(open, [&open] { return jack_ringbuffer_read_space(open.buffer) > 0; });
}

bool JackOutput::take(const MidiMessage& message)
{
    const auto size = static_cast<Size>(message.size());
    if (size == 0)
        return true;
    const std::size_t needed = sizeof(Header) + size;
    // The send budget keeps room for what it lets through; where the server tells no cycles to count by,
    // room is made by its next cycles, and a server that makes none gets no more.
    if (needed >= kBufferBytes ||
        !waitWhileCycling(*m_open, [&] { return jack_ringbuffer_write_space(m_open->buffer) < needed; }))
        return false;
    // The header goes first; the server's thread takes a message only once its bytes are there as well.
    const Header header{size, steadyNow()};
    jack_ringbuffer_write(m_open->buffer, reinterpret_cast<const char*>(&header), sizeof header);
    jack_ringbuffer_write(m_open->buffer, reinterpret_cast<const char*>(message.data()), size);
    return true;
}

jack_nframes_t JackOutput::frameOf(const Open& open, std::int64_t handed, std::int64_t began,
                                   jack_nframes_t frames, jack_nframes_t earliest)
{
    const jack_nframes_t last = frames > 0 ? frames - 1 : 0;
    if (handed <= began || earliest >= last)
        return std::min(earliest, last);
    const double into = static_cast<double>(handed - began) * 1e-9 * open.rate;
    if (into >= last)
        return last;
    return std::max(earliest, static_cast<jack_nframes_t>(into));
}

/// On the server's thread.
int JackOutput::process(jack_nframes_t frames, void* data)
{
    auto* const open = static_cast<Open*>(data);
    void* const events = jack_port_get_buffer(open->port, frames);
    jack_midi_clear_buffer(events);
    // Our own clock, as the moments the messages were handed: a server's may count from another moment.
    // What was handed before the last cycle, or more than a cycle ago, as before the first cycle or one
    // that came late, goes at the start of this one.
    const std::int64_t now = steadyNow();
    const std::int64_t length =
        open->rate > 0 ? static_cast<std::int64_t>(frames) * 1'000'000'000 / open->rate : 0;
    const std::int64_t began = std::max(std::exchange(open->cycleBegan, now), now - length);
    jack_nframes_t earliest = 0;
    Header header;
    while (jack_ringbuffer_peek(open->buffer, reinterpret_cast<char*>(&header), sizeof header) ==
               sizeof header &&
           jack_ringbuffer_read_space(open->buffer) >= sizeof header + header.size) {
        const jack_nframes_t frame = frameOf(*open, header.handed, began, frames, earliest);
        jack_midi_data_t* const bytes = jack_midi_event_reserve(events, frame, header.size);
        if (!bytes) {
            // What does not fit beside this cycle's messages waits for the next; what would not fit alone
            // never goes.
            if (jack_midi_get_event_count(events) > 0)
                break;
            jack_ringbuffer_read_advance(open->buffer, sizeof header + header.size);
            continue;
        }
        earliest = frame;
        jack_ringbuffer_read_advance(open->buffer, sizeof header);
        jack_ringbuffer_read(open->buffer, reinterpret_cast<char*>(bytes), header.size);
    }
    ++open->cycles;
    return 0;
}
