// What the user waits for, against the frames of a 60 Hz screen. Every time includes the repaint.

#include "addons/common/graphs/graph_edit.h"
#include "bench/figure.h"
#include "bench/working_editor.h"
#include "contracts/iprefs_query.h"
#include "platform/appserver/workspace.h"
#include "tests/tour/window_tour.h"

#include <QDialog>
#include <QMouseEvent>

#include <malloc.h>
#include <map>
#include <ranges>

namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr int kNamedCases = 3;

/// The times of several cases, of which the slowest is the figure.
class Cases {
public:
    void add(const std::string& name, double time) { m_times[name].push_back(time); }

    Figure slowest(double allowedFrames) const
    {
        require(!m_times.empty(), "nothing was measured");
        std::multimap<double, std::string, std::greater<>> ranking;
        for (const auto& [name, times] : m_times)
            ranking.emplace(median(times), name);

        std::string remark = "slowest of " + std::to_string(ranking.size()) + ":";
        for (const auto& [time, name] : ranking | std::views::take(kNamedCases))
            remark += " [" + name + QString::asprintf(" %.1f]", time).toStdString();
        return {.measured = ranking.begin()->first,
                .reference = kFrameMs,
                .most = allowedFrames * kFrameMs,
                .remark = remark};
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

double timeWindow(WorkingEditor& editor, const EditorRef& which)
{
    QWidget* window = nullptr;
    const double time = millisecondsOf([&] { window = &editor.show(which); });
    editor.services().closeEditor(window);
    settle();
    return time;
}

double timeDialog(WorkingEditor& editor, const EditorRef& which)
{
    std::optional<Clock::time_point> painted;
    editor.dialogs().expect({}, [&](QDialog& dialog) {
        settle();
        painted = Clock::now();
        dialog.reject();
    });
    const Clock::time_point start = Clock::now();
    editor.open(which);
    require(waitUntil([&] { return painted.has_value(); }), "a dialog did not open");
    return milliseconds(*painted - start);
}

/// Each round has an editor of its own, since a closed window may only be hidden.
Figure openWindow(benchmark::State& state)
{
    Cases cases;
    while (state.KeepRunning()) {
        WorkingEditor editor;
        for (const TourStop& stop : parameterWindows()) {
            editor.editVoice(stop.bank, stop.voice);
            cases.add(stop.name, timeWindow(editor, stop.editor));
        }
        for (const TourStop& stop : formDialogs()) {
            editor.editVoice(stop.bank, stop.voice);
            // The offer to receive the presets stays away while the editor has them.
            editor.api().MAPI_prefs()->setValue(PrefReceivedFlag,
                                                stop.editor != DialogsCommand::PresetReceive);
            cases.add(stop.name, timeDialog(editor, stop.editor));
        }
        editor.services().closeEditor(&editor.show(LibraryCommand::Library));
        settle();
        cases.add("library", timeWindow(editor, LibraryCommand::Library));
    }
    return cases.slowest(1);
}

/// The windows of the workspace that are open.
std::vector<QWidget*> openWindows(WorkingEditor& editor)
{
    std::vector<QWidget*> windows;
    for (QWidget* window : editor.workspace().windowList()) {
        if (!CWorkspace::isWindowHidden(window))
            windows.push_back(window);
    }
    return windows;
}

/// Loads voices into the edit buffer in turn; the median time of one load with its repaint.
double timeLoads(WorkingEditor& editor, int bank)
{
    constexpr short kVoices = 15;
    std::vector<double> times;
    for (short voice = 1; voice <= kVoices; ++voice) {
        times.push_back(millisecondsOf([&] {
            require(editor.voices().loadToEditBuffer(short(bank), voice, false), "no voice was loaded");
            settle();
        }));
    }
    return median(times);
}

/// What showing the open windows again costs, with nothing changed: the least that a load could take.
double timeRepaints(WorkingEditor& editor)
{
    constexpr int kRepaints = 15;
    std::vector<double> times;
    for (int repaint = 0; repaint < kRepaints; ++repaint) {
        const std::vector<QWidget*> windows = openWindows(editor);
        times.push_back(millisecondsOf([&] {
            for (QWidget* window : windows)
                window->update();
            settle();
        }));
    }
    return median(times);
}

/// Every window of a kind of voice open. Each kind is held to a frame, and to a little more than a plain
/// repaint of its windows; the figure is the kind that comes nearest its limit.
Figure loadVoice(benchmark::State& state)
{
    constexpr double kOverRepaint = 1.25;
    struct Kind {
        std::string name;
        double load = 0;
        double repaint = 0;
        double limit() const { return std::min(kFrameMs, kOverRepaint * repaint); }
    };
    std::vector<Kind> kinds;
    while (state.KeepRunning()) {
        for (const int bank : firstBankOfEachKind()) {
            WorkingEditor editor;
            editor.openAllWindows(bank);
            settle();
            const double repaint = timeRepaints(editor);
            kinds.push_back({zeph::theModule().banks[bank].name, timeLoads(editor, bank), repaint});
        }
    }
    require(!kinds.empty(), "nothing was measured");
    const Kind& worst = *std::ranges::max_element(kinds, std::less<>(),
                                                  [](const Kind& kind) { return kind.load / kind.limit(); });
    std::string remark = "against a repaint of the same windows:";
    for (const Kind& kind : kinds)
        remark +=
            QString::asprintf(" [%s %.1f / %.1f]", kind.name.c_str(), kind.load, kind.repaint).toStdString();
    return {.measured = worst.load, .reference = worst.repaint, .most = worst.limit(), .remark = remark};
}

/// The time of a load for each window open, the library's among them, should not grow with their number.
Figure loadGrowth(benchmark::State& state)
{
    constexpr int kCounts[] = {1, 5, 10, 20};
    std::map<int, double> perWindow;
    std::vector<std::string> table{"windows   load ms   per window ms"};
    while (state.KeepRunning()) {
        WorkingEditor editor;
        const int bank = WorkingEditor::kNormalBank;
        editor.editVoice(bank);
        const std::vector<TourStop> stops = windowsOfBank(bank);
        auto next = stops.begin();
        for (const int count : kCounts) {
            while (std::ssize(openWindows(editor)) < count) {
                require(next != stops.end(), "a voice has too few windows");
                editor.show((next++)->editor);
            }
            settle();
            const double load = timeLoads(editor, bank);
            perWindow[count] = load / count;
            table.push_back(QString::asprintf("%7d %9.2f %15.3f", count, load, load / count).toStdString());
        }
    }
    // A single window carries the whole fixed cost of a load; the growth shows from five on.
    return {.unit = "x",
            .measured = perWindow.at(20) / perWindow.at(5),
            .reference = 1,
            .most = 1.25,
            .remark = "time per window with 20 open against 5",
            .table = table};
}

double heapMebibytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

/// Opens and closes every window many times; what stays in use must not grow.
Figure windowChurn(benchmark::State& state)
{
    constexpr int kRounds = 100;
    constexpr int kReported[] = {1, 2, 10, 25, 50, 100};
    std::vector<TourStop> stops = parameterWindows();
    std::ranges::stable_sort(stops, std::less<>(),
                             [](const TourStop& stop) { return std::pair(stop.bank, stop.voice); });
    std::vector<std::string> table{"round   heap MiB"};
    double first = 0;
    double last = 0;
    while (state.KeepRunning()) {
        WorkingEditor editor;
        for (int round = 1; round <= kRounds; ++round) {
            for (const TourStop& stop : stops) {
                editor.editVoice(stop.bank, stop.voice);
                editor.services().closeEditor(&editor.show(stop.editor));
                settle();
            }
            editor.services().closeEditor(&editor.show(LibraryCommand::Library));
            settle();
            last = heapMebibytes();
            if (round == 1)
                first = last;
            if (std::ranges::find(kReported, round) != std::end(kReported))
                table.push_back(QString::asprintf("%5d %10.2f", round, last).toStdString());
        }
    }
    return {.unit = "MiB",
            .measured = last,
            .reference = first,
            .most = 1.05 * first,
            .remark = "heap in use after " + std::to_string(kRounds) + " rounds of " +
                      std::to_string(stops.size() + 1) + " windows, against the first round",
            .table = table};
}

void sendMouse(QWidget& widget, QEvent::Type type, QPoint position)
{
    QMouseEvent event(type, position, widget.mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
    settle();
}

/// Drags each handle to and fro. Only the steps that change a parameter count.
void dragHandles(WorkingEditor& editor, CGraphEdit& graph, const std::string& name, Cases& cases)
{
    constexpr int kSteps = 8;
    for (int handle = 0; handle < graph.pointCount(); ++handle) {
        const QPoint home = graph.points()[handle].position();
        sendMouse(graph, QEvent::MouseButtonPress, home);
        for (int step = 1; step <= kSteps; ++step) {
            editor.takeSent();
            const QPoint position = home + QPoint(1, 1) * (step % 2);
            const double time = millisecondsOf([&] { sendMouse(graph, QEvent::MouseMove, position); });
            if (!editor.takeSent().empty())
                cases.add(name, time);
        }
        sendMouse(graph, QEvent::MouseButtonRelease, home);
    }
}

void dragGraphs(WorkingEditor& editor, const TourStop& stop, Cases& cases)
{
    QWidget& window = editor.show(stop.editor);
    forEachTab(window, [&](const QString&) {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // By name, since each add-on has a copy of the class that the others cannot see.
            if (widget->inherits("CGraphEdit") && widget->isVisible())
                dragHandles(editor, static_cast<CGraphEdit&>(*widget),
                            stop.name + ' ' + widget->objectName().toStdString(), cases);
        }
    });
}

/// Every graph, with all the windows of its voice open.
Figure dragGraph(benchmark::State& state)
{
    Cases cases;
    while (state.KeepRunning()) {
        for (const int bank : firstBankOfEachKind()) {
            WorkingEditor editor;
            editor.openAllWindows(bank);
            for (const TourStop& stop : windowsOfBank(bank))
                dragGraphs(editor, stop, cases);
        }
    }
    return cases.slowest(0.25);
}

const bool registered = addFigure("open_window", 5, openWindow) && addFigure("load_voice", 1, loadVoice) &&
                        addFigure("load_growth", 1, loadGrowth) &&
                        addFigure("window_churn", 1, windowChurn) && addFigure("graph_drag", 1, dragGraph);

} // namespace
