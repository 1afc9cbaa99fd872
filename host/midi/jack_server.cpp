#include "host/midi/jack_server.h"

#include <jack/jack.h>

#include <glob.h>
#include <string_view>
#include <utility>

namespace {

/// JACK 2 spends milliseconds on its database before it finds that nobody answers, which is too much for
/// every port scan. Other implementations of the library keep their sockets elsewhere and are always asked.
bool serverMayRun()
{
    const char* version = jack_get_version_string();
    if (!version || !std::string_view(version).starts_with("1.9."))
        return true;
    glob_t sockets{};
    const int result = glob("/dev/shm/jack_*_0", GLOB_NOSORT, nullptr, &sockets);
    globfree(&sockets);
    return result != GLOB_NOMATCH;
}

} // namespace

JackServer::JackServer(std::string clientName) : m_clientName(std::move(clientName))
{
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
}

JackServer::~JackServer()
{
    disconnect();
}

void JackServer::connect()
{
    if (m_client || !serverMayRun())
        return;
    m_client = jack_client_open(m_clientName.c_str(), JackNoStartServer, nullptr);
    if (!m_client)
        return;
    m_running = true;
    jack_on_shutdown(
        m_client, [](void* self) { static_cast<JackServer*>(self)->m_running = false; }, this);
    jack_set_port_registration_callback(
        m_client,
        [](jack_port_id_t port, int registered, void* self) {
            if (registered)
                static_cast<JackServer*>(self)->onRegistered(port);
        },
        this);
    if (jack_activate(m_client) != 0)
        disconnect();
}

void JackServer::disconnect()
{
    m_running = false;
    if (m_client)
        jack_client_close(m_client);
    m_client = nullptr;
}

bool JackServer::isHardwarePort(const std::string& name) const
{
    const jack_port_t* port = running() ? jack_port_by_name(m_client, name.c_str()) : nullptr;
    return port && (jack_port_flags(port) & JackPortIsPhysical) != 0;
}

std::set<std::string> JackServer::takeRegisteredPorts()
{
    const std::scoped_lock lock(m_registeredMutex);
    return std::exchange(m_registered, {});
}

/// On the server's notification thread, which may ask the server.
void JackServer::onRegistered(jack_port_id_t port)
{
    const jack_port_t* const registered = jack_port_by_id(m_client, port);
    const char* const name = registered ? jack_port_name(registered) : nullptr;
    if (!name)
        return;
    const std::scoped_lock lock(m_registeredMutex);
    m_registered.insert(name);
}
