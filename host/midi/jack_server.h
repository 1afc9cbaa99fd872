#pragma once

#include <jack/types.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

/// Tells whether a JACK server is running, which RtMidi cannot do quietly. It never starts one.
///
/// A server that has been stopped (as by SIGSTOP) still takes connections but never answers, and every
/// call that asks it waits as long. So the calls of this class that ask the server run on a thread of
/// their own, and the caller waits for them for at most kPatience: a server that answers none within it
/// counts as not answering. A call that is still waiting is not made again, and its answer is taken when it
/// comes.
class JackServer {
public:
    /// Nominal milliseconds; tests scale them.
    static constexpr int kPatience = 2000;

    explicit JackServer(std::string clientName);
    ~JackServer();

    /// Joins the server if one is running, answers and we have not joined yet.
    void connect();
    void disconnect();

    /// False from the moment the server that we joined goes away. Any thread.
    bool running() const { return m_notices->running; }

    /// Whether the server that we joined answers a request. Asked before a call that would wait for it
    /// without end; one caller at a time.
    bool answers();

    /// True once when a request that answers() gave up on has been answered since. Starts the closings that
    /// could not start before.
    bool takeAnswersAgain();

    /// Runs `closing`, a call that closes something of ours on the server, and waits for it for at most the
    /// patience. One that the server does not answer within that ends on its own thread when the server
    /// goes on or goes away, and while it waits, the next closings are not waited for. Any thread.
    void close(std::function<void()> closing);

    /// Whether the server goes through its cycles, in which it takes what our ports send. A stopped server
    /// still counts as running, but its cycles have stopped. Any thread; asks nothing of the server.
    bool cycling() const;

    /// The cycle that the server is in: when it started, in JACK's microseconds, and how long a cycle lasts.
    /// None before the first cycle or where the library does not tell. Any thread; asks nothing of the
    /// server.
    struct Cycle {
        jack_time_t start = 0;
        float period = 0;
    };
    std::optional<Cycle> cycle() const;

    bool isHardwarePort(const std::string& name) const;

    /// The full names of the MIDI ports that send (`sources`) or take what is sent, in the server's order,
    /// read in one request however many there are; none while we have not joined.
    std::vector<std::string> midiPortNames(bool sources) const;

    /// The names of the ports that came into being since the last call. Any thread.
    std::set<std::string> takeRegisteredPorts();

private:
    struct Request;

    /// What the server tells our client, on its thread. It stays until a closing of the client that still
    /// waits has ended, since the server may still tell it something meanwhile.
    struct Notices {
        std::atomic<jack_client_t*> client = nullptr;
        std::atomic<bool> running = false;
        /// How far our clock runs ahead of the server's, in JACK's microseconds; 0 where they agree.
        std::atomic<std::int64_t> clockLead = 0;
        /// Where the clocks differ: the start of the last cycle seen, and when we saw it on our clock.
        std::atomic<jack_time_t> cycleSeen = 0;
        std::atomic<std::int64_t> cycleSeenAt = 0;
        std::mutex mutex;
        std::set<std::string> registered;
    };

    static void onRegistered(Notices& notices, jack_port_id_t port);
    /// Reads how far our clock is from the server's, which has just answered us.
    void measureClockLead();
    /// Running, but its cycles have stopped, as those of a server that has been stopped.
    bool stalled() const;
    /// Where a closing that a stalled server is sure not to answer is not waited for at all.
    void close(std::function<void()> closing, bool stalled);

    std::string m_clientName;
    jack_client_t* m_client = nullptr;
    std::shared_ptr<Notices> m_notices = std::make_shared<Notices>();
    std::shared_ptr<Request> m_opening; ///< A join that still waits for the server
    std::shared_ptr<Request> m_asking;  ///< A request of answers() that still waits
    std::mutex m_closingMutex;
    std::shared_ptr<Request> m_closing; ///< A closing that the server did not answer in time
    /// Closings for which no thread could start; they run with the next one, at the latest at the next look.
    std::vector<std::function<void()>> m_unstarted;
};

/// Counts what one of our output ports has been handed in the last cycles of the server.
///
/// A port keeps what it is given in a buffer of its own until its next cycle, and takes nothing more once
/// that buffer is full. A server whose cycles are long, or that has just stopped, would let a queue fill it
/// before anything could tell. So a port is handed no more over the cycles in which it may not have emptied
/// its buffer yet than a fraction of it, and always has room.
class JackSendBudget {
public:
    /// What a port may have been handed over the last kCycles cycles, with what it keeps for each message:
    /// half of the 16 KiB that it buffers.
    static constexpr std::size_t kBytes = 8192;
    /// What a port keeps for each message besides its bytes, counted generously.
    static constexpr std::size_t kPerMessage = 8;

    explicit JackSendBudget(const JackServer& server) : m_server(server) {}

    /// Whether a message of `bytes` can be handed now; one that can is counted as handed. The port's queue
    /// only.
    bool take(std::size_t bytes);

private:
    /// The cycles in which a message handed may still wait in the port's buffer: the current one and the
    /// one before, whose processing may not have reached the port yet, and one more for a late client.
    static constexpr int kCycles = 3;

    struct Handed {
        jack_time_t cycle = 0;
        std::size_t bytes = 0;
    };

    const JackServer& m_server;
    std::array<Handed, kCycles> m_handed{};
};
