#pragma once

#include "host/midi/paced_output.h"

#include <jack/ringbuffer.h>
#include <jack/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

/// A port of our own on a JACK server, connected to a port of another client, which sends what it is
/// handed in the server's next cycle. Each message goes at the frame of that cycle that lies as far into it
/// as the message was handed into the cycle before, so that cycles longer than the pace of a transfer keep
/// its messages as far apart as they were handed.
///
/// RtMidi's output takes its port away before it closes its client, while that client still runs. The JACK
/// library's own thread may then be going through the client's ports, for a change of latency that another
/// client's connections bring, and read what the taking away has just freed. This port goes only with its
/// client, and what it still holds is sent before.
class JackOutput : public OutputPort {
public:
    /// What the port holds for its next cycles.
    static constexpr std::size_t kBufferBytes = 16384;

    /// Joins the server as `clientName` and connects a port of its own to the port named `target`. Null when
    /// the server takes no client or port, or has no such target.
    static std::unique_ptr<JackOutput> open(const std::string& clientName, const std::string& target,
                                            PortCloser closer);
    ~JackOutput() override;

    /// False when the port has no room for the message, nor makes any.
    bool take(const MidiMessage& message) override;

private:
    /// What the server's thread uses; it goes with the client, which may be closed after the output.
    struct Open {
        ~Open();
        jack_client_t* client = nullptr;
        jack_port_t* port = nullptr;
        jack_ringbuffer_t* buffer = nullptr;
        /// Counts the server's cycles.
        std::atomic<std::uint64_t> cycles = 0;
        std::atomic<jack_nframes_t> rate = 0;
        /// When the server's thread began the last cycle, on the steady clock; 0 before the first.
        std::int64_t cycleBegan = 0;
        std::atomic<bool> shutDown = false;
    };

    JackOutput(std::shared_ptr<Open> open, PortCloser closer);
    static int process(jack_nframes_t frames, void* data);
    /// The frame of this cycle for a message handed at `handed`, not before `earliest`.
    static jack_nframes_t frameOf(const Open& open, std::int64_t handed, std::int64_t began,
                                  jack_nframes_t frames, jack_nframes_t earliest);
    /// Waits while `waiting` holds and the server goes through its cycles; false when it gave up because
    /// the server has made none for the patience, or has gone.
    static bool waitWhileCycling(const Open& open, const std::function<bool()>& waiting);
    /// Waits while the server still takes what the port holds.
    static void drain(const Open& open);
    static void close(const std::shared_ptr<Open>& open, const PortCloser& closer);

    std::shared_ptr<Open> m_open;
    PortCloser m_closer;
};
