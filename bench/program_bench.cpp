// The real program in a process of its own: its start, its memory and its rest.

#include "bench/figure.h"
#include "bench/working_editor.h"
#include "tests/support/background_process.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr char kEditor[] = "bin/vanto-editor";
constexpr char kBareWindow[] = "bench/bare_window";
/// Long enough for everything that a start puts off until later.
constexpr auto kSettlingTime = 1s;

/// A program from its launch until it has painted its workspace with these window classes in it.
class StartedProgram {
public:
    explicit StartedProgram(const char* program, const QByteArrayList& windows = {},
                            const QStringList& arguments = {})
    {
        qputenv("LD_PRELOAD", buildPath("bench/paint_reporter.so").toLocal8Bit());
        const auto restore = qScopeGuard([] { qunsetenv("LD_PRELOAD"); });
        m_startTime = millisecondsOf([&] {
            m_process.emplace(buildPath(program), arguments);
            while (!containsAll(nextReport(), windows)) {
            }
        });
    }

    double startTime() const { return m_startTime; }
    double processorTime() const { return processorMilliseconds(pid_t(m_process->processId())); }

    double peakMebibytes() const { return statusMebibytes("VmHWM"); }

    /// A memory figure of the process's status, such as VmHWM or RssAnon.
    double statusMebibytes(const char* key) const
    {
        const QString status = readFile(QString("/proc/%1/status").arg(m_process->processId()));
        const QRegularExpressionMatch found =
            QRegularExpression(QString(R"(%1:\s*(\d+) kB)").arg(key)).match(status);
        require(found.hasMatch(), "the program has ended");
        return found.captured(1).toDouble() / 1024;
    }

private:
    static bool containsAll(const QByteArrayList& shown, const QByteArrayList& wanted)
    {
        return std::ranges::all_of(wanted,
                                   [&](const auto& name) { return shown.count(name) >= wanted.count(name); });
    }

    QByteArrayList nextReport()
    {
        while (!m_process->canReadLine())
            require(m_process->waitForReadyRead(), "the program did not paint its windows");
        return m_process->readLine().trimmed().split(' ');
    }

    std::optional<BackgroundProcess> m_process;
    double m_startTime = 0;
};

/// Also leaves the settings and the preset store of an earlier session behind.
QByteArray libraryWindowClass()
{
    WorkingEditor editor;
    return editor.show(LibraryCommand::Library).metaObject()->className();
}

/// A project with a full library and every window of a normal voice open.
struct BusyProject {
    BusyProject()
    {
        WorkingEditor editor;
        editor.openAllWindows();
        for (const QWidget* window : editor.workspace().windowList()) {
            if (window->isVisible())
                windows.append(window->metaObject()->className());
        }
        editor.window().saveProject(file);
    }

    QString file = scratchPath("busy.project");
    QByteArrayList windows;
};

Figure start(benchmark::State& state)
{
    const QByteArrayList library{libraryWindowClass()};
    std::vector<double> editor;
    std::vector<double> working;
    std::vector<double> bare;
    while (state.KeepRunning()) {
        bare.push_back(StartedProgram(kBareWindow).startTime());
        const StartedProgram program(kEditor, library);
        editor.push_back(program.startTime());
        working.push_back(program.processorTime());
    }
    return {.measured = median(editor),
            .reference = median(bare),
            .most = 3 * median(bare),
            .remark = std::to_string(qRound(median(working))) + " ms of it in processor time"};
}

Figure peakMemory(benchmark::State& state)
{
    const BusyProject project;
    const StartedProgram bare(kBareWindow);
    const StartedProgram editor(kEditor, project.windows, {project.file});
    while (state.KeepRunning())
        std::this_thread::sleep_for(kSettlingTime);
    // Where the memory is once the start has settled, beside the peak: heap and stacks, the mapped libraries
    // and fonts, and shared images.
    std::vector<std::string> table{"MiB               editor   bare window"};
    for (const auto& [kind, label] : {std::pair{"VmHWM", "peak"}, std::pair{"RssAnon", "anonymous"},
                                      std::pair{"RssFile", "files"}, std::pair{"RssShmem", "shared"}}) {
        table.push_back(QString::asprintf("%-14s %9.2f %13.2f", label, editor.statusMebibytes(kind),
                                          bare.statusMebibytes(kind))
                            .toStdString());
    }
    return {.unit = "MiB",
            .measured = editor.peakMebibytes(),
            .reference = bare.peakMebibytes(),
            .most = 2 * bare.peakMebibytes(),
            .remark = std::to_string(project.windows.size()) + " windows",
            .table = table};
}

Figure idle(benchmark::State& state)
{
    constexpr auto kRest = 10s;
    const BusyProject project;
    const StartedProgram editor(kEditor, project.windows, {project.file});
    std::this_thread::sleep_for(kSettlingTime);
    const double before = editor.processorTime();
    while (state.KeepRunning())
        std::this_thread::sleep_for(kRest);
    return {.measured = editor.processorTime() - before,
            .most = 0.001 * milliseconds(kRest),
            .remark = "processor time in 10 s"};
}

const bool registered =
    addFigure("start", 9, start) && addFigure("peak_memory", 1, peakMemory) && addFigure("idle", 1, idle);

} // namespace
