// What the user waits for, against the frames of a 60 Hz screen. Every time includes the repaint.

#include "bench/figure.h"
#include "bench/working_editor.h"
#include "tests/tour/window_tour.h"

#include <QDialog>

#include <map>

namespace {

constexpr double kFrameMs = 1000.0 / 60;

/// The times of several cases, of which the slowest is the figure.
class Cases {
public:
    void add(const std::string& name, double time) { m_times[name].push_back(time); }

    Figure slowest(double allowedFrames) const
    {
        require(!m_times.empty(), "nothing was measured");
        const auto& [name, times] =
            *std::ranges::max_element(m_times, {}, [](const auto& entry) { return median(entry.second); });
        return {.measured = median(times),
                .reference = kFrameMs,
                .most = allowedFrames * kFrameMs,
                .remark = "slowest of " + std::to_string(m_times.size()) + ": " + name};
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
            // It offers itself only while there is no preset store.
            if (stop.editor != EditorRef(DialogsCommand::PresetReceive))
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
        for (const TourStop& stop : parameterWindows()) {
            if (stop.editor != EditorRef(VoiceEditEditor::VoiceEdit))
                continue;
            WorkingEditor editor;
            editor.openAllWindows(stop.bank);
            for (short voice = 1; voice <= kVoices; ++voice) {
                cases.add(stop.name, millisecondsOf([&] {
                    require(editor.voices().loadToEditBuffer(short(stop.bank), voice, false), "no voice was loaded");
                    settle();
                }));
            }
        }
    }
    return cases.slowest(2);
}

const bool registered = addFigure("open_window", 5, openWindow) && addFigure("load_voice", 1, loadVoice);

} // namespace
