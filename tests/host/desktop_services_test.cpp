#include "platform/appserver/foreign_window_wrapper.h"
#include "tests/support/background_process.h"
#include "tests/support/test_support.h"

#include <QMenuBar>
#include <QStandardPaths>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

QByteArray padded(QByteArray bytes, int alignment)
{
    while (bytes.size() % alignment != 0)
        bytes += '\0';
    return bytes;
}

QByteArray number(quint32 value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A call to the bus itself, with a body of one string and one number when `name` is given.
QByteArray busCall(quint32 serial, const QByteArray& member, const QByteArray& name = {})
{
    QByteArray fields;
    const auto field = [&](char code, char type, const QByteArray& value) {
        fields = padded(fields, 8) + code + '\1' + type + '\0';
        fields = padded(fields, 4) + number(value.size()) + value + '\0';
    };
    field(1, 'o', "/org/freedesktop/DBus");
    field(6, 's', "org.freedesktop.DBus");
    field(2, 's', "org.freedesktop.DBus");
    field(3, 's', member);
    QByteArray body;
    if (!name.isEmpty()) {
        fields = padded(fields, 8) + QByteArray("\x08\x01g\x00\x02su\x00", 8);
        body = padded(number(name.size()) + name + '\0', 4) + number(0);
    }
    return padded(QByteArray("l\1\0\1", 4) + number(body.size()) + number(serial) + number(fields.size()) +
                      fields,
                  8) +
           body;
}

/// A client of the bus that takes a well-known name and then never reads or answers anything.
class SilentNameOwner {
public:
    SilentNameOwner(const QString& busPath, const QByteArray& name)
        : m_socket(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(busPath);
        std::memcpy(address.sun_path, path.constData(), std::min<std::size_t>(path.size(), 100));
        if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
        const QByteArray uid = QByteArray::number(getuid()).toHex();
        send(QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\nBEGIN\r\n" + busCall(1, "Hello") +
             busCall(2, "RequestName", name));
    }
    ~SilentNameOwner() { close(m_socket); }
    SilentNameOwner(const SilentNameOwner&) = delete;
    SilentNameOwner& operator=(const SilentNameOwner&) = delete;

    /// Takes what the bus has sent so far, without answering it.
    QByteArray received()
    {
        QByteArray bytes;
        pollfd ready{m_socket, POLLIN, 0};
        while (poll(&ready, 1, 0) > 0) {
            char chunk[4096];
            const ssize_t count = recv(m_socket, chunk, sizeof chunk, 0);
            if (count <= 0)
                break;
            bytes.append(chunk, count);
        }
        return bytes;
    }

private:
    void send(const QByteArray& bytes) { ::send(m_socket, bytes.constData(), bytes.size(), MSG_NOSIGNAL); }

    int m_socket;
};

} // namespace

// A page's menu bar is the editor's own, in the window. The toolkit offered each new bar to the desktop's
// global menu registrar, and waited for its answer, before the page could say that it wants none: a
// registrar that never answered held the page for the bus's time-out of 25 s.
TEST(DesktopOnADisplay, APagesMenuBarAsksNoGlobalMenuRegistrar)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        GTEST_SKIP() << "needs a session bus";
    // The toolkit reads the session bus once in a process, so this test runs first and alone there.
    const QString busPath = scratchPath("session-bus");
    BackgroundProcess sessionBus(
        "dbus-daemon", {"--session", "--nofork", "--print-address", "--address=unix:path=" + busPath});
    ASSERT_TRUE(sessionBus.waitForReadyRead(10000));
    SilentNameOwner registrar(busPath, "com.canonical.AppMenu.Registrar");
    ASSERT_TRUE(
        waitUntil([&] { return registrar.received().contains("com.canonical.AppMenu.Registrar"); }, 10000));
    qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName("unix:path=" + busPath));

    QWidget host;
    CForeignWindowWrapper page(&host, {}, {400, 300}, {});
    EXPECT_FALSE(page.menuBar()->isNativeMenuBar());
    page.menuBar()->addMenu("File")->addAction("Open");
    host.show();
    settle();
    // Nothing was offered to the registrar: it hears of no window.
    EXPECT_FALSE(registrar.received().contains("RegisterWindow"));
}
