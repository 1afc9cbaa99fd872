/*
 * Walks the editor through receiving a bank, then opening, changing, storing, saving and
 * transmitting one voice, and checks the result in the rig's module, the editor and the saved
 * file. The order matters, since each step works on what the one before it left behind. A second
 * test turns the wheel over one knob and counts the changes that come of it.
 */
#include "tests/main_road/real_input.h"
#include "tests/support/editor_rig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Counts from zero, so 4 is the fifth row of the list.
constexpr int kVoice = 4;
constexpr zeph::Address kVolume{0x40, 0x00, 0x01};

/// Waits until a dialog that `act` operates has come and gone.
void throughDialog(EditorRig& rig, const QString& mark, const std::function<void()>& open,
                   const std::function<void(QDialog&)>& act)
{
    bool closed = false;
    // The handler has to be in place before open() makes the dialog appear.
    rig.dialogs().expect(mark, [&](QDialog& dialog) {
        act(dialog);
        // A dialog may be deleted as it closes, so a QPointer gone null counts as closed, just as
        // a hidden dialog does.
        closed = waitUntil([dialog = QPointer(&dialog)] { return !dialog || dialog->isHidden(); });
    });
    open();
    ASSERT_TRUE(waitUntil([&] { return closed; })) << mark.toStdString();
}

void transferFirstBank(EditorRig& rig, const QString& shortcut, const QString& verb)
{
    throughDialog(
        rig, verb, [&] { input::press(rig.window(), shortcut); },
        [&](QDialog& dialog) {
            input::clickButton(dialog, "Start");
            // A failed EXPECT doesn't return, so Close is still clicked and the dialog doesn't
            // stay in the way.
            EXPECT_TRUE(waitUntil([&] {
                return child<QGroupBox>(&dialog, "GroupBox").title() == verb + " completed successfully";
            }));
            input::clickButton(dialog, "Close");
        });
}

void openVoice(EditorRig& rig)
{
    const QTreeWidget* list = nullptr;
    // Hidden trees are passed over; if several are visible, the last one found wins.
    for (const auto* candidate : rig.find(LibraryCommand::Library)->findChildren<QTreeWidget*>())
        list = candidate->isVisible() ? candidate : list;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->topLevelItem(kVoice)->text(0).trimmed().toStdString(),
              rig.module().storedVoice(0, kVoice).name());

    // Item rectangles are in viewport coordinates, so the double click goes to the viewport and
    // not to the tree itself.
    input::click(*list->viewport(), list->visualItemRect(list->topLevelItem(kVoice)).center(), 2);
    ASSERT_TRUE(waitUntil(
        [&] { return rig.find(VoiceEditEditor::VoiceEdit) && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(rig.module().editBuffer(zeph::Kind::Normal).record(),
              rig.module().storedVoice(0, kVoice).record());
}

void turnVolumeDown(EditorRig& rig)
{
    const int before = rig.value(kVolume);
    const QWidget& knob = child(rig.find(VoiceEditEditor::VoiceEdit), "AmpVolumeNormal");
    // Drags from the middle of the right edge to the middle of the top, anticlockwise about the
    // knob's centre, which has to lower the value.
    input::drag(knob, {knob.width() - 3, knob.height() / 2}, {knob.width() / 2, 2});
    ASSERT_TRUE(waitUntil([&] { return rig.module().value(kVolume) < before; }));
    EXPECT_EQ(rig.module().value(kVolume), rig.value(kVolume));
}

void store(EditorRig& rig)
{
    const QWidget& button = child(&rig.window(), "StoreButton");
    throughDialog(
        rig, "Store Voice", [&] { input::click(button, button.rect().center()); },
        [](QDialog& dialog) { input::clickButton(dialog, "Store"); });
    EXPECT_FALSE(rig.voices().isEditBufferDirty());
}

void save(EditorRig& rig, const QString& fileName)
{
    throughDialog(
        rig, "QFileDialog", [&] { input::press(rig.window(), "ctrl+s"); },
        [&](QDialog& dialog) {
            // Selects the name already in the field, so that the typed one replaces it.
            input::press(dialog, "ctrl+a");
            input::type(dialog, fileName);
            input::press(dialog, "Return");
        });
    ASSERT_TRUE(waitUntil([&] { return !rig.voices().isVoiceLibraryDirty(); }));
}

} // namespace

TEST(MainRoad, WithRealMouseAndKeys)
{
    EditorRig rig;
    const QString library = scratchPath("mine.w9e");

    // A failed ASSERT returns only from the helper it stands in; this wrapper then ends the test,
    // so no later step runs on a broken state.
    ASSERT_NO_FATAL_FAILURE(transferFirstBank(rig, "ctrl+r", "Receive"));
    ASSERT_NO_FATAL_FAILURE(openVoice(rig));
    ASSERT_NO_FATAL_FAILURE(turnVolumeDown(rig));
    ASSERT_NO_FATAL_FAILURE(store(rig));
    ASSERT_NO_FATAL_FAILURE(save(rig, library));
    ASSERT_NO_FATAL_FAILURE(transferFirstBank(rig, "ctrl+t", "Transmit"));

    const zeph::Voice inModule = rig.module().storedVoice(0, kVoice);
    EXPECT_EQ(inModule.value(kVolume), rig.value(kVolume));
    EXPECT_EQ(inModule.record(), rig.storedRecord(0, kVoice));
    // The file has to hold the voice's record byte for byte, at whatever offset.
    EXPECT_TRUE(readFile(library).contains(QByteArrayView(inModule.record())));
}

// The wheel as the X server turns it: up and down, tilted to either side, and with Alt held, which the
// toolkit would turn sideways. Each notch is one change, in the direction the wheel turned.
TEST(MainRoad, AKnobFollowsEveryWayTheWheelTurns)
{
    EditorRig rig;
    rig.editVoice(zeph::Voice(zeph::Kind::Normal));
    rig.setValue(kVolume, 64);
    QWidget* window = rig.open(VoiceEditEditor::VoiceEdit);
    ASSERT_TRUE(window);
    // Drops what was sent while setting up, so that the count below covers the wheel alone.
    rig.takeSent();
    const QWidget& knob = child(window, "AmpVolumeNormal");
    const QPoint centre = knob.rect().center();
    // Up and right add one, down and left take one away: 64 rises to 67, then goes 66, 67, 66, 65.
    // The three notches with Alt lead to 68.
    input::turnWheel(knob, centre, {"4", "4", "4", "5", "7", "6", "6"});
    input::turnWheel(knob, centre, {"4", "4", "4"}, "alt");
    // 68 is first reached at the tenth notch, so this wait can't end early.
    ASSERT_TRUE(waitUntil([&] { return rig.value(kVolume) == 68; }));
    EXPECT_EQ(rig.takeParameterChanges(), std::vector<zeph::Address>(10, kVolume));
    EXPECT_TRUE(waitUntil([&] { return rig.module().value(kVolume) == 68; }));
}
