#include "host/component_server.h"
#include "host/desktop_buses.h"
#include "host/editor_session.h"
#include "host/host_error.h"
#include "host/host_window.h"
#include "host/midi/simulated_backend.h"
#include "host/midi/system_backends.h"
#include "host/standard_streams.h"
#include "platform/widgets/images.h"
#include "platform/widgets/theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImageReader>
#include <QScopeGuard>

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <cstdio>
#include <latch>
#include <thread>
#include <utility>

namespace {

constexpr char kProgramName[] = "vanto-editor";
/// How much more than it needs a heap takes each time it grows, and keeps as it shrinks. The start reads its
/// tables on several threads, and each grows a heap of its own; in small steps every growth is one more
/// change of the address space, which the page faults of every other thread wait for, the GUI thread's too.
constexpr int kHeapPadding = 4 << 20;

struct Request {
    bool registerServer = false;
    bool unregisterServer = false;
    QString project;
    QString display; ///< Where the toolkit was asked to show the editor; empty for the environment's display.
};

QString shellFile()
{
    // The name that the program was started by may be a link, or have no folder at all.
    return QDir::cleanPath(QFileInfo("/proc/self/exe").canonicalPath() + '/' + VANTO_SHELL_FROM_PROGRAM);
}

/// The options that the toolkit takes from every program's command line, and whether a value follows. A
/// desktop passes them: its session manager starts a program of a kept session again with -session.
constexpr std::pair<const char*, bool> kToolkitOptions[] = {
    {"session", true},      {"reverse", false},        {"style", true},         {"stylesheet", true},
    {"widgetcount", false}, {"platform", true},        {"platformtheme", true}, {"platformpluginpath", true},
    {"plugin", true},       {"qwindowgeometry", true}, {"qwindowicon", true},   {"qwindowtitle", true},
    {"display", true},      {"geometry", true},        {"qmljsdebugger", true},
};

/// Needs no display. Ends the process after --help, --version or a mistake. The toolkit's own options are
/// left to the application, which takes them as it starts.
Request parseCommandLine(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QCommandLineOption registerOption("register", "Register the editor for this user and exit.");
    const QCommandLineOption unregisterOption("unregister", "Remove that registration and exit.");

    QCommandLineParser parser;
    parser.setApplicationDescription("Voice editor and librarian for the VANTO-ZEPH QZ.");
    // The toolkit's options have one dash and a whole word: -session, -reverse.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({registerOption, unregisterOption});
    for (const auto& [name, takesValue] : kToolkitOptions) {
        QCommandLineOption toolkit(name, {}, takesValue ? "value" : QString());
        toolkit.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(toolkit);
    }
    parser.addPositionalArgument("project", "A project file to open.", "[project]");
    parser.process(application);
    if (parser.positionalArguments().size() > 1)
        throw HostError("Only one project can be opened.");
    return {parser.isSet(registerOption), parser.isSet(unregisterOption),
            parser.positionalArguments().value(0), parser.value("display")};
}

/// Qt aborts when it cannot reach a display; this ends the process with a plain message instead.
QApplication startApplication(int& argc, char** argv)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type != QtFatalMsg)
            return;
        std::fprintf(stderr, "%s: The editor needs a display, and none could be opened.\n", kProgramName);
        std::_Exit(EXIT_FAILURE);
    });
    const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(nullptr); });
    return {argc, argv};
}

/// Reads the system's font configuration and loads the image format plug-ins on a thread of its own while
/// the editor is being built, so that the first text and the first image file find them ready. The first
/// text waits for the configuration that the thread is reading, which takes less than reading all of it
/// again beside the thread; the copy read second would only be dropped. An image file that comes first
/// waits only for the plug-in being loaded, which it would otherwise load itself. Joined as the editor ends.
///
/// Loading libraries and reading the configuration slow each other down, so it starts once the editor's
/// libraries are loaded, beside the editor's initialisation, which reads its definitions.
class FontsAndImages {
public:
    void start()
    {
        m_thread = std::jthread([this] {
            FcInit();
            m_fontsRead.count_down();
            // Asking for the formats loads every plug-in; Qt hands each one to the GUI thread.
            QImageReader::supportedImageFormats();
        });
    }

    /// Before the first text; returns at once when the thread was never started.
    void waitForFonts()
    {
        if (m_thread.joinable())
            m_fontsRead.wait();
    }

private:
    std::latch m_fontsRead{1};
    std::jthread m_thread;
};

std::vector<std::unique_ptr<MidiBackend>> makeBackends(zeph::SimulatedModule& module)
{
    std::vector<std::unique_ptr<MidiBackend>> backends;
    backends.push_back(std::make_unique<SimulatedBackend>(module));
    backends.push_back(makeAlsaBackend());
    backends.push_back(makeJackBackend());
    return backends;
}

int runEditor(int& argc, char** argv, const Request& request, const QString& shell)
{
    DesktopBusCheck buses = setAsideSilentDesktopBuses(kDesktopBusBound, request.display.toStdString());
    for (const std::string& said : buses.said)
        std::fprintf(stderr, "%s: %s\n", kProgramName, said.c_str());
    const QApplication application = startApplication(argc, argv);
    buses.display.reset();
    theme::apply();
    QApplication::setWindowIcon(images::find(images::kProductIcon).icon());
    QApplication::setDesktopFileName(kProgramName);

    registerUnlessCurrent(shell);
    chooseSimulatedPortsIfUnset();

    zeph::SimulatedModule module;
    MidiSystem midi(makeBackends(module));
    FontsAndImages fontsAndImages;
    EditorSession session(midi, shell, [&] { fontsAndImages.start(); });
    fontsAndImages.waitForFonts();
    HostWindow window(session);
    if (request.project.isEmpty())
        window.reopenLastProject();
    else
        window.openProjectAtStart(request.project);
    window.open();
    return QApplication::exec();
}

int run(int& argc, char** argv)
{
    const Request request = parseCommandLine(argc, argv);
    // Found once: when an update replaces the program while it runs, its link in /proc names a deleted file.
    const QString shell = shellFile();
    if (request.registerServer)
        ComponentServer(shell).registerServer();
    if (request.unregisterServer)
        ComponentServer(shell).unregisterServer();
    if (request.registerServer || request.unregisterServer)
        return EXIT_SUCCESS;

    const int status = runEditor(argc, argv, request, shell);
    if (!ComponentServer(shell).canUnloadNow())
        qWarning("The editor did not release all of its objects.");
    return status;
}

} // namespace

#ifdef __SANITIZE_ADDRESS__
/// In a build with the leak check: the font configuration and the desktop bus keep their tables until the
/// process ends, which the check would take for leaks of the editor.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus-1\n";
}
#endif

int main(int argc, char** argv)
{
    settleStandardStreams();
    mallopt(M_TOP_PAD, kHeapPadding);
    settleUserFolders();
    QCoreApplication::setApplicationName(kProgramName);
    QCoreApplication::setApplicationVersion(VANTO_VERSION);
    try {
        return run(argc, argv);
    } catch (const HostError& error) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.what());
        return EXIT_FAILURE;
    }
}
