#include "host/midi/jack_server.h"

#include <jack/jack.h>

#include <glob.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

/// Whether something listens on the socket at `path`. A server that ended without tidying up leaves its
/// socket behind, and nobody answers there. Anything but a refusal or a missing socket counts as an answer.
bool answers(const char* path)
{
    sockaddr_un address{};
    if (std::strlen(path) >= sizeof address.sun_path)
        return true;
    std::strcpy(address.sun_path, path);
    address.sun_family = AF_UNIX;
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return true;
    const bool refused = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                         (errno == ECONNREFUSED || errno == ENOENT);
    close(probe);
    return !refused;
}

/// JACK 2 spends milliseconds on its database, and sleeps in its retries, before it finds that nobody
/// answers, which is too much for every port scan. So it is asked only when one of its servers' sockets is
/// there and answers, as its own check for a running server does. Other implementations of the library keep
/// their sockets elsewhere and are always asked.
bool serverMayRun()
{
    const char* version = jack_get_version_string();
    if (!version || !std::string_view(version).starts_with("1.9."))
        return true;
    glob_t sockets{};
    const int result = glob("/dev/shm/jack_*_0", GLOB_NOSORT, nullptr, &sockets);
    bool mayRun = result != 0 && result != GLOB_NOMATCH;
    for (std::size_t index = 0; result == 0 && index < sockets.gl_pathc && !mayRun; ++index)
        mayRun = answers(sockets.gl_pathv[index]);
    globfree(&sockets);
    return mayRun;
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
