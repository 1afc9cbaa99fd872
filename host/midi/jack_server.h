#pragma once

#include <jack/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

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

    /// True once when a request that answers() gave up on has been answered since.
    bool takeAnswersAgain();

    /// Runs `closing`, a call that closes something of ours on the server, and waits for it for at most the
    /// patience. One that the server does not answer within that ends on its own thread when the server
    /// goes on or goes away, and while it waits, the next closings are not waited for. Any thread.
    void close(std::function<void()> closing);

    /// Whether the server goes through its cycles, in which it takes what our ports send. A stopped server
    /// still counts as running, but its cycles have stopped. Any thread; asks nothing of the server.
    bool cycling() const;

    bool isHardwarePort(const std::string& name) const;

    /// The names of the ports that came into being since the last call. Any thread.
    std::set<std::string> takeRegisteredPorts();

private:
    struct Request;

    /// What the server tells our client, on its thread. It stays until a closing of the client that still
    /// waits has ended, since the server may still tell it something meanwhile.
    struct Notices {
        std::atomic<jack_client_t*> client = nullptr;
        std::atomic<bool> running = false;
        std::mutex mutex;
        std::set<std::string> registered;
    };

    static void onRegistered(Notices& notices, jack_port_id_t port);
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
};
