// What the user waits for, against the frames of a 60 Hz screen. Every time includes the repaint.

#include "addons/common/graphs/graph_edit.h"
#include "bench/figure.h"
#include "bench/working_editor.h"
#include "contracts/iprefs_query.h"
#include "tests/tour/window_tour.h"

#include <QDialog>
#include <QMouseEvent>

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
    return cases.slowest(2);
}

Figure loadVoice(benchmark::State& state)
{
    constexpr short kVoices = 15;
    Cases cases;
    while (state.KeepRunning()) {
        for (const int bank : firstBankOfEachKind()) {
            WorkingEditor editor;
            editor.openAllWindows(bank);
            for (short voice = 1; voice <= kVoices; ++voice) {
                cases.add(zeph::theModule().banks[bank].name, millisecondsOf([&] {
                              require(editor.voices().loadToEditBuffer(short(bank), voice, false),
                                      "no voice was loaded");
                              settle();
                          }));
            }
        }
    }
    return cases.slowest(2);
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
                        addFigure("graph_drag", 1, dragGraph);

} // namespace
