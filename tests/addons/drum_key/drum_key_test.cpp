/*
 * Drives the drum key window with simulated clicks and key presses and checks its labels, its MIDI
 * output and the parameters that reach the module. The fixture loads a kit in which one key plays
 * a voice, so a test moves the window between its wave and its voice display by choosing a key.
 * Edits are read back from the rig's module, while takeSent() hands over the messages sent so far
 * and starts the record anew. A test that compares exact messages therefore has to empty that
 * record before the step it looks at.
 */
#include "contracts/add_on.h"
#include "platform/widgets/widgets.h"
#include "tests/support/editor_rig.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The middle byte of a drum key's address lies 0x18 below the note number: 0x24 + 0x18 = 0x3C, the
// note this key sends. 0x18 is the note of the key the window starts on.
constexpr int kMiddleCKey = 0x24;
// Both points are in the keyboard widget's own coordinates, which is how QTest takes a position.
constexpr QPoint kMiddleC{235, 28};
constexpr QPoint kLowestC{25, 28};

constexpr char kWaveLabel[] = "cHotspotLabelDrumKeyWave";
constexpr char kVoiceLabel[] = "cHotspotLabelDrumKeyVoiceType";

class DrumKeyWindow : public testing::Test {
protected:
    /// Middle C plays a voice, every other key a wave.
    DrumKeyWindow()
    {
        zeph::Voice kit(zeph::Kind::Drum);
        // The value at 0x01 picks the source: 1 for a voice, 0 for a wave. The three bytes from
        // 0x08 name the voice, the last two counting from 0, so 3F 02 04 reads as "Preset 3 005".
        kit.setValue({0x47, kMiddleCKey, 0x01}, 1);
        kit.applyChange({0x47, kMiddleCKey, 0x08}, Bytes{0x3F, 0x02, 0x04});
        rig.editVoice(kit);
        window = rig.open(DrumKeyEditor::DrumKey);
    }

    void click(const QString& name, QPoint at)
    {
        QTest::mouseClick(&child(window, name), Qt::LeftButton, {}, at);
        settle();
    }

    QString text(const QString& label) const { return child<QLabel>(window, label).text(); }

    // The channel counts from 0 and fills the low half of the status byte, so a note on begins
    // with 99 and a note off with 89.
    EditorRig rig{{.midiChannel = 9}};
    QWidget* window = nullptr;
};

} // namespace

TEST_F(DrumKeyWindow, TheKeyboardPlaysAKeyAndEveryWindowFollows)
{
    EXPECT_EQ(window->size(), QSize(638, 372));
    EXPECT_EQ(text("DrumKeyNoteLabel"), "C 0");
    click("cOnOffButtonDrumKeyDetail", {5, 5});
    ASSERT_TRUE(rig.find(DetailEditor::DrumKey));
    // Opening the detail window must send nothing. The check also leaves the record empty for the
    // notes compared below.
    EXPECT_THAT(rig.takeSent(), testing::IsEmpty());

    QWidget& keyboard = child(window, "DrumKeyKeyboard");
    QTest::mousePress(&keyboard, Qt::LeftButton, {}, kMiddleC);
    // The release falls lower down than the press, and the note off must still name the key that
    // was pressed.
    QTest::mouseRelease(&keyboard, Qt::LeftButton, {}, {235, 90});
    // Choosing a key first ends the note of the key shown before, 0x18, then plays and releases
    // the new one, 0x3C. The velocity is 0x64, or 100, throughout.
    EXPECT_THAT(rig.takeSent(), ElementsAre("89 18 64", "99 3C 64", "89 3C 64"));
    EXPECT_FALSE(rig.voices().isEditBufferDirty());

    // The edit must land on the key just chosen: the middle byte of the address is that key, and
    // the open detail window has to have moved to it too.
    child<CDial>(window, "DrumKeyLevel").setValue(33);
    EXPECT_EQ(rig.module().value({0x47, kMiddleCKey, 0x20}), 33);
    EXPECT_EQ(rig.find(DetailEditor::DrumKey)->findChild<CFader*>()->address().mid, kMiddleCKey);

    // Closing only hides the window. Opening it gives back the same widget, still on the key
    // chosen last, three octaves above the initial C 0.
    rig.services().closeEditor(window);
    EXPECT_EQ(rig.open(DrumKeyEditor::DrumKey), window);
    EXPECT_EQ(text("DrumKeyNoteLabel"), "C 3");
}

TEST_F(DrumKeyWindow, ShowsAndPicksTheWaveOrTheVoice)
{
    const auto expectPicker = [this](const char* shown, const char* hidden, const char* title) {
        EXPECT_TRUE(child(window, shown).isVisible());
        EXPECT_FALSE(child(window, hidden).isVisible());
        // The answer is set up before the click, since the click is what brings up the dialog.
        // Rejecting it leaves the key's wave or voice as it was, so the later steps still find the
        // kit from the constructor.
        rig.dialogs().expect(title, [](QDialog& dialog) { dialog.reject(); });
        click(shown, {10, 5});
        EXPECT_TRUE(waitUntil([this] { return rig.dialogs().finished(); }));
    };
    // No key has been clicked yet, so this is the starting key, which plays a wave.
    expectPicker(kWaveLabel, kVoiceLabel, "Wave");

    click("DrumKeyKeyboard", kMiddleC);
    EXPECT_TRUE(text(kVoiceLabel).startsWith("Preset 3 005 "));
    expectPicker(kVoiceLabel, kWaveLabel, "Voice");

    // The source changes in the core here, not by a click in the window, and the labels must still
    // swap.
    rig.setValue({0x47, kMiddleCKey, 0x01}, 0);
    EXPECT_TRUE(child(window, kWaveLabel).isVisible());
}

// The library window renames, moves and pastes voices without a word to the key windows, which take the names
// anew as voices arrive and whenever another window is chosen.
TEST_F(DrumKeyWindow, AKeyNamesTheVoiceItPlaysAsTheLibraryNamesItNow)
{
    // The same three bytes packed into one number: 3F 08 00 is bank "User 1", voice 001.
    constexpr int kFirstUserVoice = 0x3F0800;
    rig.setValue({0x47, kMiddleCKey, 0x08}, kFirstUserVoice);
    click("DrumKeyKeyboard", kMiddleC);
    click("cOnOffButtonDrumKeyDetail", {5, 5});
    QWidget* detail = rig.find(DetailEditor::DrumKey);
    ASSERT_TRUE(detail);
    const auto expectName = [&](const QString& name) {
        EXPECT_TRUE(text(kVoiceLabel).startsWith("User 1 001 ")) << text(kVoiceLabel).toStdString();
        // The label holds bank and number on its first line and the name after the line break.
        // section('\n', 1) takes what follows the break, and trimmed() drops padding around the
        // name.
        for (const QLabel* label :
             {&child<QLabel>(window, kVoiceLabel), &child<QLabel>(detail, "cDrumVoiceSelect2253")})
            EXPECT_EQ(label->text().section('\n', 1).trimmed(), name) << label->text().toStdString();
    };
    expectName("Init Voice");

    zeph::Voice arrived = rig.module().storedVoice(0, 0);
    arrived.setName("Tom Low");
    // This changes the module's memory only. The editor learns of the new name when receiveBank()
    // brings the bank over, and both windows must then show it.
    rig.module().setStoredVoice(0, 0, arrived);
    rig.receiveBank(0);
    expectName("Tom Low");

    QWidget* library = rig.open(LibraryCommand::Library);
    auto& list =
        *qobject_cast<QAbstractItemView*>(child<QTabWidget>(library, "voiceBankTabWidget").currentWidget());
    list.setCurrentIndex(list.model()->index(0, 2));
    // F2 opens a line editor inside the list. It exists only while the item is being edited, so it
    // is looked up after the key press, and Return commits the text.
    QTest::keyClick(&list, Qt::Key_F2);
    auto* field = list.findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    field->setText("Tom High");
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    // Going back to the key window is the change of window that makes it read the names again
    // after the rename.
    rig.open(DrumKeyEditor::DrumKey);
    expectName("Tom High");
}

TEST_F(DrumKeyWindow, TheSendsShowOnlyWithoutAnInsertionEffect)
{
    const auto& path = child<CPixmapSwitcher>(window, "cPixmapSwitcherOutput");
    child<CPopup>(window, "CPullDownMenuDrumKeyOutput").pick(1);
    EXPECT_EQ(path.currentImage(), 0);
    EXPECT_TRUE(child(window, "DrumKeyReverb").isVisible());

    // The same output setting stays in force. Only the insertion effect button changes, which
    // switches the path picture from image 0 to 1 and hides the reverb send.
    click("InsEffB", {5, 5});
    EXPECT_EQ(path.currentImage(), 1);
    EXPECT_FALSE(child(window, "DrumKeyReverb").isVisible());
}

TEST_F(DrumKeyWindow, TheGraphsComeBackAfterComparingAVoiceKey)
{
    const QWidget& envelope = child(window, "drumkey_amplitudeEG_edit");
    click("DrumKeyKeyboard", kMiddleC);
    rig.voices().setCompareMode(true);
    EXPECT_FALSE(envelope.isEnabled());
    EXPECT_FALSE(child(window, kVoiceLabel).isEnabled());

    rig.voices().setCompareMode(false);
    EXPECT_TRUE(envelope.isEnabled());
    // The order matters: compare mode is entered and left on a key that plays a voice, then a wave
    // key is chosen. The envelope and the wave label must not stay disabled from the comparison.
    click("DrumKeyKeyboard", kLowestC);
    EXPECT_TRUE(envelope.isEnabled());
    EXPECT_TRUE(child(window, kWaveLabel).isEnabled());
}

namespace {

TEST_F(DrumKeyWindow, EveryNumberGivesADrumKeyWindow)
{
    IGenericEditorPluginInterface* addOn = nullptr;
    ASSERT_EQ(rig.services().findAddOn(DrumKeyAddOnId, &addOn), S_OK);
    for (const int id : {0, 1, 7}) {
        // Starts as a failure, so that S_OK can only come from the call. The caller owns the
        // widget returned, hence the unique_ptr.
        HRESULT result = E_FAIL;
        const std::unique_ptr<QWidget> other(addOn->createEditor(id, &result));
        EXPECT_EQ(result, S_OK) << id;
        ASSERT_NE(other, nullptr) << id;
        // Equal meta objects mean the very same class, not merely a common base.
        EXPECT_EQ(other->metaObject(), window->metaObject()) << id;
    }
}

// Controls and graphs stand where the form's table puts them; a place without a size checks the position.
TEST_F(DrumKeyWindow, ControlsStandAtTheirPlaces)
{
    const std::pair<const char*, QRect> places[] = {
        {"DrumKeyPitchFine", {237, 88, 26, 26}},
        {"DrumKeyFilterHPF", {357, 125, 26, 26}},
        {"DrumKeyLevel", {37, 318, 26, 26}},
        {"cOnOffButtonDrumKeyDetail", {586, 150, 40, 11}},
        {"CPullDownMenuDrumKeyWaveType", {44, 96, 107, 15}},
        {"cHotspotLabelDrumKeyWave", {44, 115, 107, 15}},
        {"cHotspotLabelDrumKeyVoiceType", {44, 135, 107, 25}},
        {"CPullDownMenuDrumKeyRcvNote", {92, 203, 40, 14}},
        {"cTextSliderDrumKeyAlternateGroup", {95, 248, 33, 15}},
        {"CPullDownMenuDrumEQType", {562, 177, 60, 15}},
        {"cOnOffButtonDrumKeySw", {131, 80, 22, 11}},
        {"CPullDownMenuDrumKeyOutput", {213, 324, 42, 14}},
        {"cPixmapSwitcherOutput", {260, 320, 26, 39}},
        {"drumkey_amplitudeEG_edit", {324, 200, 0, 0}},
    };
    // QRect counts as empty when its width or height is 0, so the envelope's {324, 200, 0, 0} is
    // compared by position alone.
    for (const auto& [name, rect] : places) {
        const QWidget& widget = child(window, name);
        EXPECT_EQ(rect.isEmpty() ? widget.pos() : widget.geometry().topLeft(), rect.topLeft()) << name;
        if (!rect.isEmpty()) {
            EXPECT_EQ(widget.size(), rect.size()) << name;
        }
    }
}

} // namespace
// The voice edit window takes the key's flush for other content, which must not reach the module.
TEST_F(DrumKeyWindow, AKeyPressWithTheVoiceWindowOpenSendsOnlyTheNotes)
{
    rig.open(VoiceEditEditor::VoiceEdit);
    settle();
    // Throws away what opening the voice window sent, so that the comparison below sees the key
    // press alone.
    rig.takeSent();
    QWidget& keyboard = child(window, "DrumKeyKeyboard");
    QTest::mousePress(&keyboard, Qt::LeftButton, {}, kMiddleC);
    QTest::mouseRelease(&keyboard, Qt::LeftButton, {}, {235, 90});
    EXPECT_THAT(rig.takeSent(), ElementsAre("89 18 64", "99 3C 64", "89 3C 64"));
    EXPECT_FALSE(rig.voices().isEditBufferDirty());
    EXPECT_FALSE(rig.voices().isVoiceLibraryDirty());
}
