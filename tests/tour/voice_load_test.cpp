// A voice loaded into open windows looks as it does in windows opened on it.

#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

/// The windows of the voice window's kind that show a voice of the bank as it is.
std::vector<EditorRef> windowsOf(int bank)
{
    std::vector<EditorRef> editors;
    for (const TourStop& stop : parameterWindows()) {
        if (stop.bank == bank && stop.voice == 0)
            editors.push_back(stop.editor);
    }
    return editors;
}

/// What the host window shows on the screen now, as the editor last painted it.
QImage onScreen(EditorRig& rig)
{
    return QGuiApplication::primaryScreen()->grabWindow(rig.window().winId()).toImage();
}

/// Each window drawn anew from what its controls hold, with the keys nowhere, since which window has them
/// is not what a load changes.
std::vector<QImage> drawnAnew(const std::vector<QPointer<QWidget>>& windows)
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    std::vector<QImage> pictures;
    for (QWidget* window : windows)
        pictures.push_back(window ? window->grab().toImage() : QImage());
    return pictures;
}

class VoiceLoad : public testing::TestWithParam<int> {};

} // namespace

// A control that a load leaves showing the old voice shows in the first comparison; one that took the new
// value but was not repainted shows in the second.
TEST_P(VoiceLoad, ShowsWhatWindowsOpenedOnTheVoiceShow)
{
    const int bank = GetParam();
    EditorRig rig;
    // Room for the windows side by side, and the module's voices, which differ from each other.
    rig.window().resize(1920, 1080);
    rig.receiveBank(bank);
    rig.editVoice(bank, 0);
    std::vector<QPointer<QWidget>> windows;
    for (const EditorRef& editor : windowsOf(bank))
        windows.emplace_back(rig.open(editor));
    ASSERT_FALSE(windows.empty());

    for (const short voice : {1, 2}) {
        SCOPED_TRACE(voice);
        ASSERT_TRUE(rig.voices().loadToEditBuffer(short(bank), voice, false));
        settle();
        const QImage loaded = onScreen(rig);
        ASSERT_FALSE(loaded.isNull());
        for (QWidget* window : windows) {
            ASSERT_TRUE(window);
            window->update();
        }
        settle();
        EXPECT_TRUE(loaded == onScreen(rig)) << "a load left part of a window unpainted";
    }

    const std::vector<QImage> afterLoad = drawnAnew(windows);
    for (QWidget* window : windows)
        rig.services().closeEditor(window);
    settle();
    windows.clear();
    for (const EditorRef& editor : windowsOf(bank))
        windows.emplace_back(rig.open(editor));
    const std::vector<QImage> opened = drawnAnew(windows);
    ASSERT_EQ(afterLoad.size(), opened.size());
    for (std::size_t index = 0; index < opened.size(); ++index) {
        SCOPED_TRACE(windows[index] ? windows[index]->objectName().toStdString() : "gone");
        EXPECT_FALSE(opened[index].isNull());
        EXPECT_TRUE(afterLoad[index] == opened[index]) << "a load left a control showing the old voice";
    }
}

INSTANTIATE_TEST_SUITE_P(, VoiceLoad, testing::Values(0, 3, 4),
                         [](const auto& bank) { return "bank" + std::to_string(bank.param); });
