#include "host/component_server.h"
#include "host/host_window.h"
#include "platform/component/registry.h"
#include "tests/support/background_process.h"
#include "tests/support/editor_rig.h"
#include "tests/support/test_support.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

using testing::HasSubstr;

namespace {

struct Outcome {
    int status;
    std::string output;
};

Outcome runEditor(const QStringList& arguments, bool withDisplay = false,
                  const std::map<QString, QString>& variables = {}, const QString& folder = {},
                  int waitMs = 120000)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    if (!withDisplay) {
        for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(variable);
    }
    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.setWorkingDirectory(folder);
    editor.setProcessChannelMode(QProcess::MergedChannels);
    QFile::link(buildPath("bin/vanto-editor"), scratchPath("link-to-editor"));
    editor.start(scratchPath("link-to-editor"), arguments);
    EXPECT_TRUE(editor.waitForFinished(waitMs));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    return {editor.exitCode(), editor.readAll().toStdString()};
}

/// Listens at `path` and never accepts: the system takes each connection, and nothing is ever said on it.
class SilentBus {
public:
    explicit SilentBus(const QString& path) : m_socket(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::min<std::size_t>(name.size(), 100));
        m_listening = bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      listen(m_socket, 16) == 0;
    }
    ~SilentBus() { close(m_socket); }
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    bool listening() const { return m_listening; }

private:
    int m_socket;
    bool m_listening = false;
};

/// Names `address` on the display's root window as the accessibility bus, as a desktop's launcher does; an
/// empty one takes the name away.
void nameAccessibilityBusOnDisplay(const QByteArray& address)
{
    xcb_connection_t* display = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(display), 0);
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(display, xcb_intern_atom(display, false, 10, "AT_SPI_BUS"), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    if (address.isEmpty())
        xcb_delete_property(display, root, atom->atom);
    else
        xcb_change_property(display, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(address.size()), address.constData());
    std::free(xcb_get_input_focus_reply(display, xcb_get_input_focus(display), nullptr));
    std::free(atom);
    xcb_disconnect(display);
}

/// The editor with a project that it refuses, and the standard streams that `arrange` leaves it, in a child
/// of the test's whose channels are its own.
class EditorOnStreams : public QProcess {
public:
    explicit EditorOnStreams(std::function<void()> arrange, const QStringList& arguments)
    {
        setProcessChannelMode(QProcess::ForwardedChannels);
        setInputChannelMode(QProcess::ForwardedInputChannel);
        setChildProcessModifier(std::move(arrange));
        start(buildPath("bin/vanto-editor"), arguments);
        EXPECT_TRUE(waitForStarted());
    }
    ~EditorOnStreams() override
    {
        if (state() != NotRunning) {
            kill();
            waitForFinished();
        }
    }
    EditorOnStreams(const EditorOnStreams&) = delete;
    EditorOnStreams& operator=(const EditorOnStreams&) = delete;

    /// What the descriptor `number` of the running editor names.
    QString streamTarget(int number) const
    {
        return QFile::symLinkTarget(QString("/proc/%1/fd/%2").arg(processId()).arg(number));
    }
};

} // namespace

TEST(CommandLine, RegistersAndUnregistersWithoutADisplay)
{
    EXPECT_EQ(runEditor({"--register"}).status, 0);
    EXPECT_TRUE(QFile::exists(registeredServerFile(registeredEditorClass())));
    EXPECT_EQ(runEditor({"--unregister"}).status, 0);
    EXPECT_TRUE(registeredEditorClass().isNull());
    EXPECT_EQ(runEditor({"--unregister"}).status, 1);
}

// The registry may list the plug-ins of other programs, and each value read alone opens and reads the whole
// file, so that finding this one among thousands took minutes at each start.
TEST(CommandLine, FindsItsRegistrationAmongManyPlugInsInOneReading)
{
    ASSERT_EQ(runEditor({"--register"}).status, 0);
    const QUuid registered = registeredEditorClass();
    constexpr int kOthers = 300;
    for (int i = 0; i < kOthers; ++i) {
        // Numbered so that they all come before this editor's.
        const QUuid other(QString("{%1-0000-4000-8000-000000000000}").arg(i, 8, 16, QChar('0')));
        Registry::setValue(Registry::pluginKey(other), Registry::kPluginTypeValue, 7);
    }
    ASSERT_EQ(Registry::subKeys(Registry::kPluginsKey).size(), kOthers + 1);
    ASSERT_EQ(Registry::subKeys(Registry::kPluginsKey).back(),
              Registry::pluginKey(registered).section('/', -1));

    FileOpenings openings(Registry::fileName());
    ASSERT_TRUE(openings.watching());
    EXPECT_EQ(registeredEditorClass(), registered);
    EXPECT_LE(openings.count(), 6);
}

TEST(CommandLine, RegistersOverARegistryThatAPowerLossDamaged)
{
    for (const QByteArray& damaged : {QByteArray(4096, '\0'), QByteArray(1, '\0')}) {
        writeFile(Registry::fileName(), damaged);
        EXPECT_EQ(runEditor({"--register"}).status, 0);
        EXPECT_FALSE(registeredEditorClass().isNull());
    }
}

// Another build of the editor that starts at the same moment registers its shell between this host's
// registration and its loading of the editor. The host must still run the editor it registered: the other
// build's code does not fit it, and loading it ended the program.
TEST(Registration, TheHostRunsTheEditorItRegisteredThoughAnotherBuildRegistersMeanwhile)
{
    const QString other = scratchPath("other-build/zeph_qz_vid21_genericeditor.so");
    writeFile(other, QByteArray(8192, '\x7f'));
    const auto registerOther = [&other] {
        for (const QString& name : Registry::subKeys(Registry::kClassesKey))
            Registry::setValue(Registry::serverKey(QUuid(name)), Registry::kDefaultValue, other);
    };

    EditorRig rig({.beforeSession = registerOther});
    EXPECT_FALSE(rig.session().pageTitle().isEmpty());
    EXPECT_THAT(rig.voices().voiceName(0, 0).toStdString(), HasSubstr("Init Voice"));
}

TEST(CommandLine, SaysThatItNeedsADisplay)
{
    const Outcome outcome = runEditor({});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "vanto-editor: The editor needs a display, and none could be opened.\n");
}

TEST(CommandLine, MendsAStaleRegistrationAndRefusesABadProject)
{
    ASSERT_EQ(runEditor({"--register"}).status, 0);
    Registry::setValue(Registry::serverKey(registeredEditorClass()), Registry::kDefaultValue,
                       "/moved/away.so");
    writeFile(scratchPath("notes.txt"), QByteArray(4000, 'x'));

    const Outcome outcome = runEditor({scratchPath("notes.txt")}, true);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "vanto-editor: " + scratchPath("notes.txt").toStdString() +
                                  " is not a project of this editor, or it is damaged.\n");
    EXPECT_THAT(runEditor({scratchPath("missing.vproj")}, true).output, HasSubstr("could not be read"));
    makeNoPlainFile(scratchPath("pipe.vproj"), NoPlainFile::Pipe);
    EXPECT_THAT(runEditor({scratchPath("pipe.vproj")}, true).output,
                HasSubstr("could not be read: It is not a regular file."));
}

// What the editor says on its way out must not hold it: output that nobody reads waited for room without end,
// and a pipe whose reader had gone ended the editor by a signal instead of the error it said.
TEST(CommandLine, SaysWhatItMustThroughOutputThatNobodyReads)
{
    writeFile(scratchPath("notes.txt"), "no project");
    for (const bool readerGone : {false, true}) {
        SCOPED_TRACE(readerGone ? "reader gone" : "full pipe");
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        if (readerGone) {
            close(ends[0]);
        } else {
            fcntl(ends[1], F_SETFL, O_NONBLOCK);
            const QByteArray block(4096, 'x');
            while (write(ends[1], block.constData(), block.size()) > 0) {
            }
            fcntl(ends[1], F_SETFL, 0);
        }
        const int output = ends[1];
        EditorOnStreams editor(
            [output] {
                dup2(output, STDOUT_FILENO);
                dup2(output, STDERR_FILENO);
            },
            {scratchPath("notes.txt")});
        EXPECT_TRUE(editor.waitForFinished(30000));
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(editor.exitCode(), 1);
        close(ends[1]);
        if (!readerGone)
            close(ends[0]);
    }
}

// Started without them, the editor's next files took the numbers of the standard streams: on a display its
// connection took that of the errors, and the first warning broke the connection.
TEST(CommandLine, GivesTheStreamsItWasStartedWithoutToTheNullDevice)
{
    EditorOnStreams editor(
        [] {
            for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
                close(stream);
        },
        {});
    // Checked once the editor has made its event loop, whose descriptor took a stream's number.
    const QString descriptors = QString("/proc/%1/fd").arg(editor.processId());
    const auto hasEventLoop = [&] {
        const QDir now(descriptors, {}, QDir::NoSort, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        return std::ranges::any_of(now.entryInfoList(), [](const QFileInfo& descriptor) {
            return descriptor.symLinkTarget().contains("eventfd");
        });
    };
    const QDeadlineTimer deadline(60000);
    while (!hasEventLoop() && !deadline.hasExpired() && editor.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_EQ(editor.state(), QProcess::Running);
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
        EXPECT_EQ(editor.streamTarget(stream), "/dev/null") << stream;
}

// The toolkit takes options of its own from every program's command line, and a desktop passes them: its
// session manager starts each program of a kept session again with -session and the name it was given.
TEST(CommandLine, LeavesTheToolkitItsOwnOptions)
{
    writeFile(scratchPath("notes.txt"), "no project");
    const QStringList options[] = {{"-session", "10d2c3e4f5_1767114000"},
                                   {"-reverse"},
                                   {"-style", "Windows"},
                                   {"-style=Fusion"},
                                   {"--stylesheet", scratchPath("none.qss")},
                                   {"-platformtheme", "none"}};
    for (const QStringList& toolkit : options) {
        SCOPED_TRACE(toolkit.join(' ').toStdString());
        const Outcome outcome = runEditor(toolkit + QStringList{scratchPath("notes.txt")}, true);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, HasSubstr("is not a project of this editor"));
    }
    EXPECT_THAT(runEditor({"-sessions"}).output, HasSubstr("Unknown option"));
}

TEST(CommandLine, StartsWhereTheSettingsCannotBeKeptAndSaysWhere)
{
    writeFile(scratchPath("plain"), "not a folder");
    writeFile(scratchPath("notes.txt"), "no project");
    const QString below = scratchPath("plain/config");
    // Past the registration, which is held for the run, to the project.
    EXPECT_THAT(runEditor({scratchPath("notes.txt")}, true, {{"XDG_CONFIG_HOME", below}}).output,
                HasSubstr("is not a project of this editor"));

    EXPECT_EQ(settingsThatCannotBeKept(), std::nullopt);
    const QByteArray kept = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", below.toLocal8Bit());
    EXPECT_EQ(settingsThatCannotBeKept(), below + "/Orvane");
    qputenv("XDG_CONFIG_HOME", kept);
}

TEST(CommandLine, KeepsItsSettingsInTheHomeWhenAnXdgFolderIsRelative)
{
    QDir().mkpath(scratchPath("start"));
    ASSERT_EQ(runEditor({"--register"}, false, {{"XDG_CONFIG_HOME", "relative/config"}}, scratchPath("start"))
                  .status,
              0);
    EXPECT_TRUE(QFile::exists(scratchPath(".config/Orvane/registry.ini")));
    EXPECT_FALSE(QFile::exists(scratchPath("start/relative")));
}

TEST(CommandLine, TakesAnUnsetHomeFromTheUsersRecord)
{
    const QByteArray kept = qgetenv("HOME");
    const QString recorded = QFile::decodeName(getpwuid(getuid())->pw_dir);
    for (const bool unset : {true, false}) {
        unset ? qunsetenv("HOME") : qputenv("HOME", "");
        settleUserFolders();
        EXPECT_EQ(QDir::homePath(), recorded);
    }
    qputenv("HOME", kept);
}

// Run on a real display only (see the CMake file): there the editor reaches the desktop bus, whose tables the
// sanitizers' leak check would report when the program ends.
TEST(CommandLineOnADisplay, EndsWithoutALeakReport)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    writeFile(scratchPath("notes.txt"), "no project");
    const Outcome outcome = runEditor({scratchPath("notes.txt")}, true);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.output, HasSubstr("is not a project of this editor"));
    EXPECT_THAT(outcome.output, testing::Not(HasSubstr("LeakSanitizer")));
}

// A desktop bus that takes the connection and never answers kept the editor from ever showing a window: the
// toolkit joins the buses as the first window is built, and waits for their greeting without end.
TEST(CommandLineOnADisplay, StartsPastDesktopBusesThatNeverAnswer)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    writeFile(scratchPath("notes.txt"), "no project");
    QDir().mkpath(scratchPath("runtime"));
    const SilentBus silentBus(scratchPath("silent-bus"));
    const SilentBus silentRuntimeBus(scratchPath("runtime/bus"));
    ASSERT_TRUE(silentBus.listening() && silentRuntimeBus.listening());
    const QString silent = "unix:path=" + scratchPath("silent-bus");
    const QString refusing = "unix:path=" + scratchPath("no-bus-here");

    const struct {
        const char* bus;
        std::map<QString, QString> variables;
    } cases[] = {
        {"desktop session bus", {{"DBUS_SESSION_BUS_ADDRESS", refusing + ";" + silent + ",guid=01"}}},
        {"accessibility bus",
         {{"DBUS_SESSION_BUS_ADDRESS", refusing},
          {"AT_SPI_BUS_ADDRESS", silent},
          {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}}},
    };
    for (const auto& [bus, variables] : cases) {
        const Outcome outcome = runEditor({scratchPath("notes.txt")}, true, variables, {}, 30000);
        EXPECT_EQ(outcome.status, 1) << bus;
        EXPECT_THAT(outcome.output, HasSubstr(std::string(bus) + " did not answer within 2000 ms"));
        EXPECT_THAT(outcome.output, HasSubstr("is not a project of this editor"));
    }

    // Where no address is named, the per-user bus in the runtime folder is the one the toolkit joins. An
    // empty variable names none either.
    const QByteArray kept = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty variable" : "no variable");
        std::map<QString, QString> variables{{"XDG_RUNTIME_DIR", scratchPath("runtime")}};
        if (empty)
            variables["DBUS_SESSION_BUS_ADDRESS"] = "";
        const Outcome outcome = runEditor({scratchPath("notes.txt")}, true, variables, {}, 30000);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, HasSubstr("desktop session bus did not answer"));
    }
    if (!kept.isNull())
        qputenv("DBUS_SESSION_BUS_ADDRESS", kept);
}

// A desktop names its accessibility bus on the display, where the toolkit looks when no variable names one: a
// bus there that has stopped held the start as well.
TEST(CommandLineOnADisplay, StartsPastAnAccessibilityBusOnTheDisplayThatNeverAnswers)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        GTEST_SKIP() << "needs a session bus";
    writeFile(scratchPath("notes.txt"), "no project");
    const QString session = "unix:path=" + scratchPath("session-bus");
    BackgroundProcess sessionBus("dbus-daemon",
                                 {"--session", "--nofork", "--print-address", "--address=" + session});
    ASSERT_TRUE(sessionBus.waitForReadyRead(10000));
    const SilentBus silentBus(scratchPath("bus-on-display"));
    ASSERT_TRUE(silentBus.listening());
    nameAccessibilityBusOnDisplay(QFile::encodeName("unix:path=" + scratchPath("bus-on-display")));

    const QByteArray kept = qgetenv("AT_SPI_BUS_ADDRESS");
    qunsetenv("AT_SPI_BUS_ADDRESS");
    // The display of the environment, one named on the command line in place of a display that is not there,
    // and an empty variable, which names no bus either.
    const QString display = qEnvironmentVariable("DISPLAY");
    for (const char* road : {"DISPLAY", "-display", "empty variable"}) {
        SCOPED_TRACE(road);
        std::map<QString, QString> variables{{"DBUS_SESSION_BUS_ADDRESS", session}};
        QStringList arguments{scratchPath("notes.txt")};
        if (road == std::string("-display")) {
            variables["DISPLAY"] = ":4711";
            arguments = QStringList{"-display", display} + arguments;
        } else if (road == std::string("empty variable")) {
            variables["AT_SPI_BUS_ADDRESS"] = "";
        }
        const Outcome outcome = runEditor(arguments, true, variables, {}, 30000);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, HasSubstr("accessibility bus did not answer within 2000 ms"));
        EXPECT_THAT(outcome.output, HasSubstr("is not a project of this editor"));
    }
    if (!kept.isNull())
        qputenv("AT_SPI_BUS_ADDRESS", kept);
    nameAccessibilityBusOnDisplay({});
}
