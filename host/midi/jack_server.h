#pragma once

#include <jack/types.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>

/// Tells whether a JACK server is running, which RtMidi cannot do quietly. It never starts one.
class JackServer {
public:
    explicit JackServer(std::string clientName);
    ~JackServer();

    /// Joins the server if one is running and we have not joined yet.
    void connect();
    void disconnect();

    /// False from the moment the server that we joined goes away. Any thread.
    bool running() const { return m_running; }

    bool isHardwarePort(const std::string& name) const;

    /// The names of the ports that came into being since the last call. Any thread.
    std::set<std::string> takeRegisteredPorts();

private:
    void onRegistered(jack_port_id_t port);

    std::string m_clientName;
    jack_client_t* m_client = nullptr;
    std::atomic<bool> m_running = false;
    std::mutex m_registeredMutex;
    std::set<std::string> m_registered;
};
