#include "host/desktop_buses.h"

#include <QScopeGuard>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <future>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

/// An address that no bus library can reach, so that joining the bus fails at once.
constexpr char kNoBus[] = "disabled:";

struct Bus {
    const char* variable;
    const char* name;
};

constexpr char kSessionBus[] = "DBUS_SESSION_BUS_ADDRESS";

constexpr Bus kBuses[] = {
    {kSessionBus, "The desktop session bus"},
    {"AT_SPI_BUS_ADDRESS", "The accessibility bus"},
};

enum class Verdict { Answered, Refused, Silent, Unknown };

class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

std::string unescaped(const std::string& value)
{
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            plain += static_cast<char>(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            plain += value[i];
        }
    }
    return plain;
}

/// The socket address of one entry of a bus address, for the kinds a session runs on: a named socket or
/// one in the abstract space. Nothing for any other kind.
std::optional<sockaddr_un> socketAddress(const std::string& entry)
{
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos || entry.compare(0, colon, "unix") != 0)
        return std::nullopt;
    std::optional<std::string> path;
    bool abstract = false;
    std::size_t start = colon + 1;
    while (start <= entry.size()) {
        std::size_t end = entry.find(',', start);
        if (end == std::string::npos)
            end = entry.size();
        const std::string pair = entry.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            const std::string key = pair.substr(0, equals);
            if (key == "path" || key == "abstract") {
                path = unescaped(pair.substr(equals + 1));
                abstract = key == "abstract";
            }
        }
        start = end + 1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (!path || path->empty() || path->size() + offset >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path + offset, path->data(), path->size());
    return address;
}

socklen_t addressLength(const sockaddr_un& address)
{
    if (address.sun_path[0] != '\0')
        return sizeof address;
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(address.sun_path + 1));
}

void appendNumber(std::string& bytes, std::uint32_t number)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((number >> shift) & 0xFF);
}

void padTo(std::string& bytes, std::size_t alignment)
{
    while (bytes.size() % alignment != 0)
        bytes += '\0';
}

/// The first call of every client of a bus, which the bus answers with the client's name.
std::string greetingCall()
{
    struct Field {
        char code;
        char type;
        const char* value;
    };
    const Field fields[] = {{1, 'o', "/org/freedesktop/DBus"},
                            {6, 's', "org.freedesktop.DBus"},
                            {2, 's', "org.freedesktop.DBus"},
                            {3, 's', "Hello"}};
    std::string bytes = std::string("l\1\0\1", 4);
    appendNumber(bytes, 0); // no body
    appendNumber(bytes, 1); // serial
    appendNumber(bytes, 0); // the length of the header fields, set below
    for (const Field& field : fields) {
        padTo(bytes, 8);
        bytes += field.code;
        bytes += std::string{'\1', field.type, '\0'};
        padTo(bytes, 4);
        appendNumber(bytes, static_cast<std::uint32_t>(std::strlen(field.value)));
        bytes += field.value;
        bytes += '\0';
    }
    std::string length;
    appendNumber(length, static_cast<std::uint32_t>(bytes.size() - 16));
    bytes.replace(12, 4, length);
    padTo(bytes, 8);
    return bytes;
}

/// Waits for the socket to become ready for `events` until `deadline`.
bool waitFor(const Socket& socket, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{socket.fd(), events, 0};
        const int count = poll(&ready, 1, static_cast<int>(left.count()));
        if (count > 0)
            return true;
        if (count < 0 && errno != EINTR)
            return false;
    }
}

bool sendAll(const Socket& socket, const std::string& bytes, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = send(socket.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count > 0)
            sent += static_cast<std::size_t>(count);
        else if (count < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else if (!waitFor(socket, POLLOUT, deadline))
            return false;
    }
    return true;
}

/// Reads until the bus has sent `wanted` (some bytes, or a line), the connection ends or the time is up.
/// Returns what came, and whether the connection is still there.
std::optional<std::string> receive(const Socket& socket, Clock::time_point deadline, bool wholeLine)
{
    std::string received;
    for (;;) {
        if (!received.empty() && (!wholeLine || received.find("\r\n") != std::string::npos))
            return received;
        char chunk[256];
        const ssize_t count = recv(socket.fd(), chunk, sizeof chunk, 0);
        if (count > 0)
            received.append(chunk, static_cast<std::size_t>(count));
        else if (count == 0)
            return received; // closed: it answered, if only by going
        else if (errno != EAGAIN && errno != EINTR)
            return received;
        else if (!waitFor(socket, POLLIN, deadline))
            return std::nullopt;
    }
}

std::string hexOf(const std::string& text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : text)
        hex += {kDigits[c >> 4], kDigits[c & 0xF]};
    return hex;
}

/// Connects to one entry of a bus address and greets the bus as a client does: sign in, then the first call.
Verdict greet(const sockaddr_un& address, Clock::time_point deadline)
{
    const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd() < 0)
        return Verdict::Unknown;
    if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), addressLength(address)) != 0) {
        // A listener whose queue is full takes us later, or never.
        if (errno != EAGAIN && errno != EINPROGRESS)
            return Verdict::Refused;
        if (!waitFor(socket, POLLOUT, deadline))
            return Verdict::Silent;
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0)
            return Verdict::Refused;
    }
    const std::string signIn =
        std::string(1, '\0') + "AUTH EXTERNAL " + hexOf(std::to_string(getuid())) + "\r\n";
    if (!sendAll(socket, signIn, deadline))
        return Verdict::Answered; // it went away: the bus library fails as quickly
    const std::optional<std::string> answer = receive(socket, deadline, true);
    if (!answer)
        return Verdict::Silent;
    // A bus that wants another way of signing in has answered all the same.
    if (answer->rfind("OK ", 0) != 0)
        return Verdict::Answered;
    if (!sendAll(socket, "BEGIN\r\n" + greetingCall(), deadline))
        return Verdict::Answered;
    return receive(socket, deadline, false) ? Verdict::Answered : Verdict::Silent;
}

/// The bus library tries the entries of an address in turn and stays with the first that takes the
/// connection; so does this.
Verdict greetBus(const std::string& address, Clock::time_point deadline)
{
    std::size_t start = 0;
    while (start < address.size()) {
        std::size_t end = address.find(';', start);
        if (end == std::string::npos)
            end = address.size();
        const std::string entry = address.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;
        const std::optional<sockaddr_un> socketAt = socketAddress(entry);
        if (!socketAt)
            return Verdict::Unknown;
        const Verdict verdict = greet(*socketAt, deadline);
        if (verdict != Verdict::Refused)
            return verdict;
    }
    return Verdict::Refused;
}

/// The accessibility bus that the desktop names on the display's root window, which the toolkit joins where
/// no variable names one.
std::string accessibilityBusOnDisplay(xcb_connection_t* display)
{
    if (xcb_connection_has_error(display))
        return {};
    constexpr char kName[] = "AT_SPI_BUS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(display, xcb_intern_atom(display, true, sizeof kName - 1, kName), nullptr);
    const auto freeAtom = qScopeGuard([atom] { std::free(atom); });
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        display, xcb_get_property(display, false, root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr);
    const auto freeProperty = qScopeGuard([property] { std::free(property); });
    if (!property || property->format != 8)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(property)),
            static_cast<std::size_t>(xcb_get_property_value_length(property))};
}

/// Where the toolkit looks for the bus: the variable, or where none is named, for the session bus the socket
/// that a per-user bus keeps in the runtime folder, and for the accessibility bus the display's word. An
/// empty variable names none, for the bus library and the toolkit alike.
std::string addressOf(const Bus& bus, const std::string& displayName, std::shared_ptr<void>& display)
{
    if (const char* address = std::getenv(bus.variable); address != nullptr && *address != '\0')
        return address;
    if (std::strcmp(bus.variable, kSessionBus) != 0) {
        auto* connection = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), nullptr);
        display.reset(connection, [](void* held) { xcb_disconnect(static_cast<xcb_connection_t*>(held)); });
        return accessibilityBusOnDisplay(connection);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return {};
    // Only a socket of the user's own, as the bus library takes it.
    const std::string socket = std::string(runtime) + "/bus";
    struct stat found {};
    if (lstat(socket.c_str(), &found) != 0 || !S_ISSOCK(found.st_mode) || found.st_uid != getuid())
        return {};
    return "unix:path=" + socket;
}

} // namespace

DesktopBusCheck setAsideSilentDesktopBuses(std::chrono::milliseconds bound, const std::string& display)
{
    const Clock::time_point deadline = Clock::now() + bound;
    DesktopBusCheck check;
    std::vector<std::future<Verdict>> verdicts;
    for (const Bus& bus : kBuses) {
        verdicts.push_back(
            std::async(std::launch::async, [address = addressOf(bus, display, check.display), deadline] {
                return greetBus(address, deadline);
            }));
    }
    for (std::size_t i = 0; i < std::size(kBuses); ++i) {
        if (verdicts[i].get() != Verdict::Silent)
            continue;
        check.said.push_back(std::string(kBuses[i].name) + " did not answer within " +
                             std::to_string(bound.count()) + " ms; the editor goes on without it.");
        setenv(kBuses[i].variable, kNoBus, 1);
    }
    return check;
}
