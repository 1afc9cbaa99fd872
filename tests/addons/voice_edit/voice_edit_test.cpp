/*
 * Drives the voice window in the running editor with its three pages for normal, drum and plug-in
 * voices. A test puts a voice into the editor, works the controls of the page that comes up, and
 * checks three places: the window itself, the edited voice and the messages sent to the module.
 * Names, compare mode and board voices get close attention, since there a value passes through
 * several controls before it is stored. The final tests go through long tables and all child
 * widgets for places and pointers, so adding or moving a control usually means a change here as
 * well.
 */
#include "platform/widgets/widgets.h"
#include "tests/support/editor_rig.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zeph::Address;
using zeph::Kind;
using zeph::Voice;

constexpr Address kTuning{0x40, 0x00, 0x04};
constexpr Address kTuningRoot{0x40, 0x00, 0x0F};
constexpr Address kMainCategory{0x40, 0x70, 0x0C};

Voice named(Kind kind, std::string_view name)
{
    Voice voice(kind);
    voice.setName(name);
    return voice;
}

class VoiceEditWindow : public testing::Test {
protected:
    // The voice goes in before the window opens, so every test starts on the Normal page with a
    // known name.
    void SetUp() override
    {
        rig.editVoice(named(Kind::Normal, "Glass Harp"));
        window = rig.open(VoiceEditEditor::VoiceEdit);
        ASSERT_TRUE(window);
    }

    template <typename Widget = QWidget>
    Widget& control(const QString& name)
    {
        return child<Widget>(window, name);
    }

    /// Every parameter value of the edited voice as the editor holds it.
    Bytes editedRecord(Kind kind)
    {
        // The kind must have a bank, as the result of the search is used unchecked.
        const int bank = std::ranges::find(zeph::theModule().banks, kind, &zeph::Bank::kind)->category;
        // Storing is what gives access to the whole record. It overwrites voice 1 of that bank.
        rig.voices().storeEditBuffer(short(bank), 1);
        return rig.storedRecord(bank, 1);
    }

    // Replaces the whole text but does not finish the entry: the caller decides with Return,
    // Escape or a loss of focus what becomes of it.
    CNameEditor& typeName(const QString& text)
    {
        auto& editor = control<CNameEditor>("cNameEditorNormal");
        editor.selectAll();
        // Each character is sent as the text of an unknown key, so letters that have no key code
        // of their own can be typed too.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(character), {});
        return editor;
    }

    // The channel shows up as the low digit of the note messages, 95 and 85.
    EditorRig rig{{.midiChannel = 5}};
    QWidget* window = nullptr;
};

TEST_F(VoiceEditWindow, IsOneFixedWindowThatClosingOnlyHides)
{
    // Minimum and maximum are equal, so the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), QSize(653, 416));
    EXPECT_EQ(window->maximumSize(), QSize(653, 416));
    window->close();
    settle();
    EXPECT_TRUE(rig.workspace().isWindowHidden(window));
    // The same pointer shows that closing did not destroy the window.
    EXPECT_EQ(rig.open(VoiceEditEditor::VoiceEdit), window);
    EXPECT_FALSE(rig.workspace().isWindowHidden(window));
}

// The form's bank choice of the arpeggio and its second portamento mode are never shown or bound.
TEST_F(VoiceEditWindow, TheUnusedPopupsStayHiddenAndUnbound)
{
    for (const char* name : {"cPullDownMenuNrmComARPBank", "cPullDownMenuNrmComQEDPortamentoMode",
                             "cPullDownMenuDrmComARPBank", "cPullDownMenuPlgComARPBank"}) {
        SCOPED_TRACE(name);
        auto& popup = control<CPopup>(name);
        EXPECT_TRUE(popup.isHidden());
        EXPECT_TRUE(popup.namedAddress().isEmpty());
        EXPECT_FALSE(popup.isConnected());
    }
    // These two do not exist at all, unlike the hidden ones above. They are counted by a search,
    // which may find nothing.
    EXPECT_EQ(window->findChildren<QWidget*>("cPullDownMenuDrmComQEDPortamentoMode").size() +
                  window->findChildren<QWidget*>("cPullDownMenuPlgComQEDPortamentoMode").size(),
              0);
    EXPECT_EQ(control<CPopup>("PortaPullDownNormal").namedAddress(), "00kNormalCommon/kNrmComPortamentoMode");
    // A hidden popup still has its place from the form.
    EXPECT_EQ(control("cPullDownMenuPlgComARPBank").geometry(), QRect(520, 50, 91, 31));
}

// Walks over all three pages at once, raised or not, and applies one rule to bound controls and
// another to captions.
TEST_F(VoiceEditWindow, EveryControlIsNamedAndBoundAndNoCaptionIsCutOrCovered)
{
    int boundCount = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // The binding is a second base class beside QWidget, so only a dynamic_cast gets from one
        // to the other.
        if (const auto* proxy = dynamic_cast<TMemProxy*>(widget)) {
            EXPECT_FALSE(widget->accessibleName().isEmpty());
            // A control is connected exactly when it names an address; one without the other
            // fails.
            EXPECT_EQ(proxy->isConnected(), !proxy->namedAddress().isEmpty());
            boundCount += proxy->isConnected();
        } else if (const auto* caption = qobject_cast<CCaption*>(widget)) {
            EXPECT_TRUE(theme::textFits(caption->text(), caption->font(), caption->width()));
            // Only siblings are compared, because their geometries share one coordinate system.
            for (QWidget* other : caption->parent()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // The caption is taken one pixel smaller on each side, so a control that just
                // touches its edge does not count as covering it. Hidden controls do not count
                // either.
                const bool covers = dynamic_cast<TMemProxy*>(other) && !other->isHidden() &&
                                    other->geometry().intersects(caption->geometry().adjusted(1, 1, -1, -1));
                EXPECT_FALSE(covers) << other->objectName().toStdString();
            }
        }
    }
    // The total over all pages. It changes with each control that is bound or unbound, and catches
    // one that loses its address, which the rule above would let pass.
    EXPECT_EQ(boundCount, 153);
}

TEST_F(VoiceEditWindow, ALoadRaisesThePageSilentlyAndAnEditMarksTheCaption)
{
    // The title is made of the kind, the name and the page; a star follows once the voice is
    // edited.
    EXPECT_EQ(window->windowTitle(), "Normal - Glass Harp - Common");
    rig.editVoice(named(Kind::Drum, "Tin Cans 2"));
    // Asks whether the page would show if the window did, which does not depend on the window
    // being on the screen.
    EXPECT_TRUE(control("DrumVoice").isVisibleTo(window));
    EXPECT_FALSE(control("NormalVoice").isVisibleTo(window));
    EXPECT_EQ(control<QLineEdit>("cNameEditorDrum").text(), "Tin Cans 2");
    EXPECT_EQ(window->windowTitle(), "Drum - Tin Cans 2 - Common");
    // Filling the controls with the new values must not send those values back as edits.
    EXPECT_THAT(rig.takeParameterChanges(), IsEmpty());

    // A single turned knob is enough for the star, while the load before it left none.
    control<CDial>("AmpVolumeDrum").setValue(3);
    EXPECT_EQ(window->windowTitle(), "Drum - Tin Cans 2 - Common*");
}

TEST_F(VoiceEditWindow, ALoadChangesNoParameterAndTheDisplaysFollowIt)
{
    Voice voice(Kind::Normal);
    // setValue reports whether it took the value, so a wrong address fails here and not as a
    // puzzling difference later.
    ASSERT_TRUE(voice.setValue(kTuning, 5) && voice.setValue(kTuningRoot, 7) &&
                voice.setValue(kMainCategory, 3));
    ASSERT_TRUE(voice.setValue(Address{0x40, 0x00, 0x40}, 2));
    rig.editVoice(voice);

    // The record must be the same as the loaded one to the last byte. A popup that wrote its own
    // choice back while being filled would show here.
    EXPECT_EQ(editedRecord(Kind::Normal), voice.record());
    // The root counts semitones from C as 0, so 7 is G.
    EXPECT_EQ(control<CPopup>("cPullDownMenuMicroTuningRootNormal").currentText(), "G");
    EXPECT_EQ(control<CPixmapSwitcher>("cVoiceCategoryPixmapNormal").currentImage(), 3);
    EXPECT_EQ(control<CPixmapSwitcher>("routingDisplayNormal").currentImage(), 2);

    // The labels of the subcategory depend on the main category. They are kept for category 3, and
    // changing to 5 must give another list.
    const QStringList organs = control<CPopup>("CPullDownMenuNormalSubCat").labels();
    rig.setValue(kMainCategory, 5);
    EXPECT_NE(control<CPopup>("CPullDownMenuNormalSubCat").labels(), organs);
}

TEST_F(VoiceEditWindow, KnobsReachTheirAddressesInTheModule)
{
    const std::tuple<Kind, const char*, Address> cases[] = {
        {Kind::Normal, "AmpVolumeNormal", {0x40, 0x00, 0x01}},
        {Kind::Normal, "El3LevelNormal", {0x41, 0x02, 0x20}},
        {Kind::Normal, "ReverbSendNormal", {0x40, 0x00, 0x0B}},
        {Kind::Drum, "ReverbSendDrum", {0x46, 0x00, 0x04}},
        {Kind::PlugIn, "ReverbSendPlugin", {0x4C, 0x00, 0x0B}},
        {Kind::Normal, "cArpTempoNormal", {0x40, 0x70, 0x28}},
    };
    for (const auto& [kind, name, address] : cases) {
        // A fresh voice for each case also raises the page on which the control stands.
        rig.editVoice(Voice(kind));
        control<CDial>(name).setValue(77);
        // Exactly one address: the knob must not write a neighbouring parameter along with its
        // own. The middle byte counts elements from 0, so element 3 has 0x02.
        EXPECT_THAT(rig.takeParameterChanges(), ElementsAre(address)) << name;
        // The module gets the value later than the editor does, so this waits instead of looking
        // once.
        EXPECT_TRUE(waitUntil([this, at = address] { return rig.module().value(at) == 77; })) << name;
    }
    // The last case left the tempo at 77, and the field beside the knob shows the same parameter.
    EXPECT_EQ(control<CTextSlider>("cTextSliderArpTempoNormal").valueText(), "77");
}

// The lamps and the radio buttons stand for one route parameter, so a click on either has to show
// on both.
TEST_F(VoiceEditWindow, ALampWritesItsElementsRouteAndMirrorsIt)
{
    auto& a = control<COnOffButton>("el2_efa_lightNormal");
    auto& b = control<COnOffButton>("el2_efb_lightNormal");
    a.click();
    b.click();
    // A second click on a lit lamp does not put it out: the lamps choose a route like radio
    // buttons and do not toggle.
    b.click();
    EXPECT_EQ(control<CRadioButton>("el2_efB_btnNormal").parameterValue(), 2);
    EXPECT_TRUE(b.isOn() && !a.isOn());
    // Thru uses neither effect, so both lamps go out.
    control<CRadioButton>("el2_thru_btnNormal").click();
    EXPECT_FALSE(a.isOn() || b.isOn());
}

TEST_F(VoiceEditWindow, TheArpeggioLabelNamesPresetAndUserTypes)
{
    IMemAPI::TAddressBlock block;
    // Turns the name into the three address bytes from which the lambda below builds the rig's
    // address.
    rig.api().MAPI_parseNamedAddress(&block, "00kNormalCommonExtra/kNrmComARPType");
    const auto textOf = [&](int type) {
        rig.setValue({block.at(0).high, block.at(0).mid, block.at(0).low}, type);
        return control<QLabel>("cHotspotLabelArpeggioBankTypeNormal").text();
    };
    // User types start at 8192, so 8200 is eight further on and the ninth. 2000 lies between the
    // presets and the user types and has no name, so the label is empty.
    EXPECT_EQ(textOf(8200), "User 9");
    EXPECT_EQ(textOf(2000), "");
    EXPECT_NE(textOf(1786), "");
}

TEST_F(VoiceEditWindow, TheKeyboardPlaysOnTheChosenChannel)
{
    QWidget& keys = control("keyboardNormal");
    rig.takeSent();
    QTest::mousePress(&keys, Qt::LeftButton, {}, {230, 25});
    // Built by hand so that it carries the left button as held, which makes the move a slide along
    // the keys.
    QMouseEvent move(QEvent::MouseMove, QPointF(240, 25), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&keys, &move);
    QTest::mouseRelease(&keys, Qt::LeftButton, {}, {240, 25});
    // 9 starts and 8 ends a note, on the channel digit 5; 3C and 3E are the notes 60 and 62, and
    // 64 is velocity 100. Sliding on ends the old note before the new one starts, so no two sound
    // together.
    EXPECT_THAT(rig.takeSent(), ElementsAre("95 3C 64", "85 3C 64", "95 3E 64", "85 3E 64"));
}

// With Num Lock on, Shift+4 on the number pad plays a step down; once Shift is let go first, the same key
// comes back as the digit. Num Lock switched while the key is held does the same.
TEST_F(VoiceEditWindow, AComputerKeyThatComesBackAsAnotherStillEndsItsNote)
{
    QWidget& keys = control("keyboardNormal");
    keys.setFocus();
    rig.takeSent();
    constexpr quint32 kPadFour = 83;
    // Press and release carry different keys, Left and 4, and share only the scan code. A note
    // looked up by its key would never be ended.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::KeypadModifier | Qt::ShiftModifier, kPadFour, 0, 0);
    QCoreApplication::sendEvent(&keys, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_4, Qt::KeypadModifier, kPadFour, 0, 0, "4");
    QCoreApplication::sendEvent(&keys, &release);
    // One step below the 3C of the keyboard test, started and ended once.
    EXPECT_THAT(rig.takeSent(), ElementsAre("95 3B 64", "85 3B 64"));
}

TEST_F(VoiceEditWindow, ATypedNameIsStoredByReturnOrLeavingAndDroppedByEscape)
{
    // Eleven characters go in: the yen sign becomes a backslash, and the K is refused because a
    // name holds ten.
    CNameEditor& editor = typeName(QStringLiteral("A\u00A5CDEFGHIJK"));
    EXPECT_EQ(editor.text(), "A\\CDEFGHIJ");
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(window->windowTitle(), "Normal - A\\CDEFGHIJ - Common*");

    // Escape brings back the stored name, not an empty field.
    QTest::keyClick(&typeName("Dropped"), Qt::Key_Escape);
    EXPECT_EQ(editor.text(), "A\\CDEFGHIJ");

    // The event is sent directly, so the test does not need the window to be active.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&typeName("Kept"), &leave);
    EXPECT_EQ(rig.voices().getEditVoiceName(), "Kept");
}

TEST_F(VoiceEditWindow, TheModulesPaddingLeavesRoomToTypeAndIsNoEdit)
{
    rig.voices().setEditVoiceName("Pad       ", IVantoVoiceData::kNormalVoice);
    // Setting the name marks the voice as edited. The mark is removed here, so a star in the title
    // could come only from the Return below.
    rig.voices().setEditBufferDirty(false);
    auto& editor = control<QLineEdit>("cNameEditorNormal");
    // Return with nothing typed compares the shown name with the stored one; the difference of
    // seven blanks must not count as an edit.
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(window->windowTitle(), "Normal - Pad - Common");

    // Stored with its blanks the name already fills all ten places. Typing works only because the
    // field leaves them out.
    QTest::keyClicks(&editor, " 2");
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(rig.voices().getEditVoiceName(), "Pad 2");
}

TEST_F(VoiceEditWindow, ALatinOneLetterIsRefusedAndWhatLatinOneLacksBecomesAQuestionMark)
{
    rig.voices().setEditVoiceName("Renamed", IVantoVoiceData::kNormalVoice);
    // Both characters are in Latin-1 but not in ASCII. The second, a no-break space, looks like a
    // blank and must be refused all the same.
    for (const QString& name : {QStringLiteral("Caf\u00E9"), QStringLiteral("\u00A0")}) {
        // The answer is prepared before Return, which brings up the message.
        rig.dialogs().answer("Use the ASCII characters only");
        CNameEditor& editor = typeName(name);
        QTest::keyClick(&editor, Qt::Key_Return);
        // After the refusal the field shows the name in force again, so screen and voice agree.
        EXPECT_EQ(editor.text(), "Renamed");
        EXPECT_EQ(rig.voices().getEditVoiceName(), "Renamed");
    }

    // A Japanese and a Cyrillic letter, neither of them in Latin-1. Each becomes one question mark
    // and the name is stored without a message.
    CNameEditor& editor = typeName(QStringLiteral("A\u3042\u0416B"));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(rig.voices().getEditVoiceName(), "A??B");
    EXPECT_EQ(editor.text(), "A??B");

    // Pasted, a line break shows as a blank and is stored as one; a character made of two halves is one
    // question mark, on the screen as on the module.
    QGuiApplication::clipboard()->setText(QStringLiteral("Lead\nTwo\U0001F600"));
    // The pasted text has to replace the whole name, or the old one would take up part of the ten
    // places.
    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.text(), "Lead Two?");
    // The name has nine characters, and the module's tenth place holds a zero byte. It is appended
    // as a character, because a string literal would end there and drop it from the comparison.
    EXPECT_EQ(rig.module().editBuffer(Kind::Normal).name(), std::string("Lead Two?") + '\0');
}

TEST_F(VoiceEditWindow, ComparingLocksTheWindowAndLeavingBringsTheEditsBack)
{
    // Counts over all children, including those on pages that are not raised. A widget inside a
    // disabled parent counts as disabled too.
    const auto disabledCount = [this] {
        return std::ranges::count(window->findChildren<QWidget*>(), false, &QWidget::isEnabled);
    };
    auto& name = control<QLineEdit>("cNameEditorNormal");
    auto& volume = control<CDial>("AmpVolumeNormal");
    // The value before the edit is what comparing has to show again.
    const int stored = volume.value();
    volume.setValue(5);

    rig.voices().setCompareMode(true);
    EXPECT_TRUE(name.isReadOnly());
    EXPECT_EQ(name.palette().color(QPalette::Text), QColor(128, 128, 128));
    EXPECT_EQ(disabledCount(), 6 + 8);
    // Home would move the knob to an end of its range, so an accepted key would be visible here.
    QTest::keyClick(&volume, Qt::Key_Home);
    EXPECT_EQ(volume.parameterValue(), stored);

    rig.voices().setCompareMode(false);
    EXPECT_FALSE(name.isReadOnly());
    EXPECT_EQ(name.palette().color(QPalette::Text), QColor(0, 255, 255));
    // Leaving must enable every widget again, not just those on the raised page.
    EXPECT_EQ(disabledCount(), 0);
    // The edit made before comparing is back, though the knob showed the stored value meanwhile.
    EXPECT_EQ(volume.value(), 5);
}

TEST_F(VoiceEditWindow, APluginVoiceTakesTheBoardVoicesNameButKeepsItsOwnWithoutABoard)
{
    rig.editVoice(named(Kind::PlugIn, "My Own One"));
    auto& board = control<CPopup>("cPluginBoardName");
    auto& voice = control<CPopup>("cPlugVoice");
    // Row 0 means no board. There is no board voice to take a name from, so the voice keeps its
    // own.
    board.pick(0);
    EXPECT_EQ(rig.voices().getEditVoiceName(), "My Own One");

    board.pick(1);
    // The list of board voices appears only together with a board.
    EXPECT_FALSE(voice.isHidden());
    voice.pick(4);
    const QString name = rig.voices().getEditVoiceName();
    // The rows count from 0 and the labels from 1, so row 4 reads "005: " followed by the name
    // that the voice has taken.
    EXPECT_EQ("005: " + name, voice.currentText());

    // Taking the board away hides the list, but the name taken from it stays.
    board.pick(0);
    EXPECT_EQ(rig.voices().getEditVoiceName(), name);
    EXPECT_TRUE(voice.isHidden());
}

// A voice of another board may come in while the list of board voices is open; a row that then says
// something else picks nothing, rather than the voice that now stands at its place.
TEST_F(VoiceEditWindow, ABoardVoiceListLeftOpenOverAVoiceOfAnotherBoardPicksNothing)
{
    Voice first = named(Kind::PlugIn, "First One");
    // The module's boards count from 0 without an entry for no board, so this index is one less
    // than the row in the board popup.
    first.setBoard(zeph::theModule().boards.at(0));
    rig.editVoice(first);
    auto& voice = control<CPopup>("cPlugVoice");
    // The list opens as a popup of its own, so it is looked up through the application and not
    // among the window's children.
    QTest::mouseClick(&voice, Qt::LeftButton);
    settle();
    auto* list = QApplication::activePopupWidget()
                     ? QApplication::activePopupWidget()->findChild<QListWidget*>()
                     : nullptr;
    ASSERT_TRUE(list);
    const QString shown = list->item(4)->text().trimmed();

    // Comes in while the list is still open and showing the voices of the first board.
    Voice second = named(Kind::PlugIn, "Second One");
    second.setBoard(zeph::theModule().boards.at(2));
    rig.editVoice(second);
    ASSERT_TRUE(list);
    const QString name = rig.voices().getEditVoiceName();
    const QString text = voice.currentText();
    // A condition of the test: if both boards had the same voice in this row, picking it would
    // prove nothing.
    ASSERT_NE(voice.labels().value(4).trimmed(), shown);

    list->setCurrentRow(4);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    // Name and popup both stay as the second voice set them, although the row pressed is a valid
    // one for the new board too.
    EXPECT_EQ(rig.voices().getEditVoiceName(), name);
    EXPECT_EQ(voice.currentText(), text);

    // Opened again, the list picks as usual.
    QTest::mouseClick(&voice, Qt::LeftButton);
    settle();
    list = QApplication::activePopupWidget()->findChild<QListWidget*>();
    ASSERT_TRUE(list);
    // Read from the reopened list, which shows the voices of the board now in use.
    const QString picked = list->item(4)->text().trimmed();
    list->setCurrentRow(4);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(voice.currentText(), picked);
}

TEST_F(VoiceEditWindow, ALoadedPluginVoiceKeepsItsNameAndItsBoardsParameters)
{
    Voice voice = named(Kind::PlugIn, "My Own One");
    // The board comes before the value, because the parameter set below belongs to it.
    voice.setBoard(zeph::theModule().boards.at(2));
    const Address native{0x4C, 0x20, 0x00};
    // The maximum comes from the parameter's own scale, so it is in range whatever the board
    // allows.
    ASSERT_TRUE(voice.setValue(native, voice.spec(native)->scale.maximum));
    rig.editVoice(voice);

    // Index 2 of the boards, which the popup shows in row 3.
    EXPECT_EQ(control<CPopup>("cPluginBoardName").currentText(), "XBD300-KY");
    EXPECT_FALSE(control("cPlugVoice").isHidden());
    EXPECT_EQ(rig.value(native), voice.value(native));
    // The whole record is compared, so neither the name nor a parameter of the board may be
    // replaced when the board popup and its voice list are filled.
    EXPECT_EQ(editedRecord(Kind::PlugIn), voice.record());
}

} // namespace

// Controls stand where the pages' tables put them, after any move that the page makes when it is built.
TEST_F(VoiceEditWindow, ControlsStandAtTheirPlaces)
{
    // Each rectangle is x, y, width and height relative to the widget's direct parent. Controls of
    // one name usually share a place on the three pages, but not always: the routing popup is at x
    // 310 for Normal and Plugin and at 248 for Drum.
    const std::pair<const char*, QRect> places[] = {
        {"CPullDownMenuNormalCat", {137, 28, 21, 14}},
        {"cVoiceCategoryPixmapNormal", {171, 10, 32, 32}},
        {"CPullDownMenuNormalSubCat", {19, 56, 68, 14}},
        {"cNameEditorNormal", {103, 56, 103, 15}},
        {"cHotspotLabelAuditionPhraseNormal", {259, 38, 100, 14}},
        {"cTextSliderAuditionNoteShiftNormal", {258, 56, 22, 15}},
        {"cTextSliderAuditionVelShiftNormal", {337, 56, 22, 15}},
        {"AmpAttNormal", {60, 87, 26, 26}},
        {"AmpDecayNormal", {105, 87, 26, 26}},
        {"AmpSustainNormal", {150, 87, 26, 26}},
        {"AmpReleaseNormal", {195, 87, 26, 26}},
        {"AmpVolumeNormal", {285, 87, 26, 26}},
        {"AmpPanNormal", {330, 86, 26, 26}},
        {"FilterAttackNormal", {60, 128, 26, 26}},
        {"FilterDecayNormal", {105, 128, 26, 26}},
        {"FilterReleaseNormal", {195, 128, 26, 26}},
        {"FilterDepthNormal", {240, 128, 26, 26}},
        {"FilterCutoffNormal", {285, 128, 26, 26}},
        {"FilterResolutionNormal", {330, 128, 26, 26}},
        {"PitchBendLowerNormal", {390, 64, 26, 26}},
        {"PitchBendUpperNormal", {437, 64, 26, 26}},
        {"PortaTimeNormal", {390, 128, 26, 26}},
        {"PortaSwitchNormal", {419, 130, 22, 11}},
        {"PortaPullDownNormal", {446, 129, 31, 14}},
        {"cOnOffButtonPortaDetailNormal", {435, 148, 40, 11}},
        {"cHotspotLabelArpeggioBankTypeNormal", {510, 65, 88, 14}},
        {"cTextSliderArpTempoNormal", {487, 134, 22, 15}},
        {"cArpTempoNormal", {512, 128, 26, 26}},
        {"cOnOffButtonArpeggioSwitchNormal", {570, 110, 22, 11}},
        {"CPullDownMenuArpTypeNormal", {548, 129, 45, 14}},
        {"cOnOffButtonArpDetailNormal", {552, 148, 40, 11}},
        {"cOnOffButtonCtrlNormal", {609, 108, 32, 52}},
        {"routingSelectNormal", {310, 194, 43, 14}},
        {"routingDisplayNormal", {363, 215, 33, 86}},
        {"cOnOffButtonInsEffADetailNormal", {316, 213, 40, 11}},
        {"CPullDownMenuInsEffTypeANormal", {263, 228, 92, 15}},
        {"cOnOffButtonInsEffBDetailNormal", {316, 256, 40, 11}},
        {"CPullDownMenuInsEffTypeBNormal", {263, 271, 92, 15}},
        {"ReverbSendNormal", {410, 203, 26, 26}},
        {"CPullDownMenuRevTypeNormal", {444, 216, 92, 15}},
        {"cOnOffButtonReverbDetailNormal", {498, 201, 40, 11}},
        {"RevPanNormal", {566, 203, 26, 26}},
        {"RevReturnNormal", {595, 203, 26, 26}},
        {"ChorusSendNormal", {410, 258, 26, 26}},
        {"CPullDownMenuChorusTypeNormal", {445, 273, 95, 12}},
        {"cOnOffButtonChorusDetailNormal", {498, 256, 40, 11}},
        {"ChoToRevNormal", {546, 231, 26, 26}},
        {"ChoPanNormal", {566, 258, 26, 26}},
        {"ChoReturnNormal", {595, 258, 26, 26}},
        {"MEQLowNormal", {227, 327, 27, 29}},
        {"MEQLowMidNormal", {276, 326, 27, 29}},
        {"MEQHighMidNormal", {325, 326, 27, 29}},
        {"MEQHighNormal", {374, 326, 27, 29}},
        {"CtrlAssign1Normal", {423, 326, 27, 29}},
        {"CtrlAssign2Normal", {472, 326, 27, 29}},
        {"CPullDownMenuKeyOnAssignNormal", {539, 356, 43, 14}},
        {"CPullDownMenuMonoPolyNormal", {595, 357, 44, 14}},
        {"cPullDownMenuMicroTuningRootNormal", {535, 390, 20, 14}},
        {"CPullDownMenuTuningScaleNormal", {562, 389, 78, 14}},
        {"CPullDownMenuDrumCat", {137, 28, 21, 14}},
        {"cVoiceCategoryPixmapDrum", {171, 10, 32, 32}},
        {"CPullDownMenuDrumSubCat", {19, 56, 68, 14}},
        {"cNameEditorDrum", {103, 56, 103, 15}},
        {"cHotspotLabelAuditionPhraseDrum", {259, 38, 100, 14}},
        {"cTextSliderAuditionNoteShiftDrum", {258, 56, 22, 15}},
        {"cTextSliderAuditionVelShiftDrum", {337, 56, 22, 15}},
        {"AmpAttDrum", {60, 87, 26, 26}},
        {"AmpDecayDrum", {105, 87, 26, 26}},
        {"AmpVolumeDrum", {285, 87, 26, 26}},
        {"AmpPanDrum", {330, 86, 26, 26}},
        {"FilterCutoffDrum", {285, 128, 26, 26}},
        {"FilterResolutionDrum", {330, 128, 26, 26}},
        {"PitchBendLowerDrum", {390, 64, 26, 26}},
        {"PitchBendUpperDrum", {437, 64, 26, 26}},
        {"cHotspotLabelArpeggioBankTypeDrum", {510, 65, 88, 14}},
        {"cTextSliderArpTempoDrum", {487, 134, 22, 15}},
        {"cArpTempoDrum", {512, 128, 26, 26}},
        {"cOnOffButtonArpeggioSwitchDrum", {570, 110, 22, 11}},
        {"CPullDownMenuArpTypeDrum", {548, 129, 45, 14}},
        {"cOnOffButtonArpDetailDrum", {552, 148, 40, 11}},
        {"cOnOffButtonCtrlDrum", {609, 108, 32, 52}},
        {"cOnOffButtonKeyDrum", {52, 227, 32, 52}},
        {"routingSelectDrum", {248, 194, 43, 14}},
        {"routingDisplayDrum", {300, 215, 40, 85}},
        {"cOnOffButtonInsEffADetailDrum", {254, 213, 40, 11}},
        {"CPullDownMenuInsEffTypeADrum", {200, 228, 92, 15}},
        {"cOnOffButtonInsEffBDetailDrum", {254, 256, 40, 11}},
        {"CPullDownMenuInsEffTypeBDrum", {200, 271, 92, 15}},
        {"InsEffReverbSendDrum", {347, 203, 26, 26}},
        {"InsEffChorusSendDrum", {347, 258, 26, 26}},
        {"ReverbSendDrum", {410, 203, 26, 26}},
        {"CPullDownMenuRevTypeDrum", {444, 216, 92, 15}},
        {"cOnOffButtonReverbDetailDrum", {498, 201, 40, 11}},
        {"RevPanDrum", {566, 203, 26, 26}},
        {"RevReturnDrum", {595, 203, 26, 26}},
        {"ChorusSendDrum", {410, 258, 26, 26}},
        {"CPullDownMenuChorusTypeDrum", {445, 273, 95, 12}},
        {"cOnOffButtonChorusDetailDrum", {498, 256, 40, 11}},
        {"ChoToRevDrum", {546, 231, 26, 26}},
        {"ChoPanDrum", {566, 258, 26, 26}},
        {"ChoReturnDrum", {595, 258, 26, 26}},
        {"MEQLowDrum", {227, 327, 27, 29}},
        {"MEQLowMidDrum", {276, 326, 27, 29}},
        {"MEQHighMidDrum", {325, 326, 27, 29}},
        {"MEQHighDrum", {374, 326, 27, 29}},
        {"CtrlAssign1Drum", {423, 326, 27, 29}},
        {"CtrlAssign2Drum", {472, 326, 27, 29}},
        {"CPullDownMenuPluginCat", {137, 28, 21, 14}},
        {"cVoiceCategoryPixmapPlugin", {171, 10, 32, 32}},
        {"CPullDownMenuPluginSubCat", {19, 56, 68, 14}},
        {"cNameEditorPlugin", {103, 56, 103, 15}},
        {"cHotspotLabelAuditionPhrasePlugin", {259, 38, 100, 14}},
        {"cTextSliderAuditionNoteShiftPlugin", {258, 56, 22, 15}},
        {"cTextSliderAuditionVelShiftPlugin", {337, 56, 22, 15}},
        {"AmpAttPlugin", {60, 87, 26, 26}},
        {"AmpDecayPlugin", {105, 87, 26, 26}},
        {"AmpReleasePlugin", {195, 87, 26, 26}},
        {"AmpVolumePlugin", {285, 87, 26, 26}},
        {"AmpPanPlugin", {330, 86, 26, 26}},
        {"FilterCutoffPlugin", {285, 128, 26, 26}},
        {"FilterResolutionPlugin", {330, 128, 26, 26}},
        {"PitchBendPlugin", {412, 64, 26, 26}},
        {"PortaTimePlugin", {390, 128, 26, 26}},
        {"PortaSwitchPlugin", {428, 136, 22, 11}},
        {"cHotspotLabelArpeggioBankTypePlugin", {510, 65, 88, 14}},
        {"cTextSliderArpTempoPlugin", {487, 134, 22, 15}},
        {"cArpTempoPlugin", {512, 128, 26, 26}},
        {"cOnOffButtonArpeggioSwitchPlugin", {570, 110, 22, 11}},
        {"CPullDownMenuArpTypePlugin", {548, 129, 45, 14}},
        {"cOnOffButtonArpDetailPlugin", {552, 148, 40, 11}},
        {"cOnOffButtonCtrlPlugin", {609, 108, 32, 52}},
        {"cPlugMSB", {37, 211, 22, 15}},
        {"cPlugLSB", {90, 211, 22, 15}},
        {"cPlugVoice", {138, 211, 92, 15}},
        {"cTextSliderElmLFOSpeedPlugin", {17, 250, 22, 15}},
        {"EltLFOSpeedPlugin", {42, 244, 26, 26}},
        {"cTextSliderElmLFOPitchDepthPlugin", {76, 250, 22, 15}},
        {"EltLFOPitchDepthPlugin", {101, 244, 26, 26}},
        {"cTextSliderElmLFODelayPlugin", {135, 250, 22, 15}},
        {"EltLFODelayPlugin", {160, 244, 26, 26}},
        {"cTextSliderElmNoteShiftPlugin_2", {194, 250, 22, 15}},
        {"EltNoteshiftPlugin", {219, 244, 26, 26}},
        {"cOnOffButtonElmDetailPlugin", {113, 290, 40, 11}},
        {"cOnOffButtonNativeParamPlugin", {161, 289, 73, 13}},
        {"cPluginBoardName", {18, 352, 110, 12}},
        {"routingSelectPlugin", {310, 194, 43, 14}},
        {"routingDisplayPlugin", {363, 215, 33, 86}},
        {"cOnOffButtonInsEffADetailPlugin", {316, 213, 40, 11}},
        {"CPullDownMenuInsEffTypeAPlugin", {263, 228, 92, 15}},
        {"cOnOffButtonInsEffBDetailPlugin", {316, 256, 40, 11}},
        {"CPullDownMenuInsEffTypeBPlugin", {263, 271, 92, 15}},
        {"ReverbSendPlugin", {410, 203, 26, 26}},
        {"CPullDownMenuRevTypePlugin", {444, 216, 92, 15}},
        {"cOnOffButtonReverbDetailPlugin", {498, 201, 40, 11}},
        {"RevPanPlugin", {566, 203, 26, 26}},
        {"RevReturnPlugin", {595, 203, 26, 26}},
        {"ChorusSendPlugin", {410, 258, 26, 26}},
        {"CPullDownMenuChorusTypePlugin", {445, 273, 95, 12}},
        {"cOnOffButtonChorusDetailPlugin", {498, 256, 40, 11}},
        {"ChoToRevPlugin", {546, 231, 26, 26}},
        {"ChoPanPlugin", {566, 258, 26, 26}},
        {"ChoReturnPlugin", {595, 258, 26, 26}},
        {"MEQLowPlugin", {227, 327, 27, 29}},
        {"MEQLowMidPlugin", {276, 326, 27, 29}},
        {"MEQHighMidPlugin", {325, 326, 27, 29}},
        {"MEQHighPlugin", {374, 326, 27, 29}},
        {"CtrlAssign1Plugin", {423, 326, 27, 29}},
        {"CtrlAssign2Plugin", {472, 326, 27, 29}},
        {"CPullDownMenuKeyOnAssignPlugin", {539, 356, 43, 14}},
        {"CPullDownMenuMonoPolyPlugin", {595, 357, 44, 14}},
        {"butt_normal_elt_3", {17, 262, 33, 11}},
        {"cOnOffButtonEl2SwNormal", {61, 234, 22, 11}},
        {"El4LevelNormal", {87, 282, 26, 26}},
        {"buttonGroupInsEfSwElm1", {118, 205, 105, 13}},
        {"el2_efa_lightNormal", {244, 219, 10, 10}},
        {"el4_efb_lightNormal", {244, 281, 10, 10}},
    };
    // Gathers every deviation with the place found, so one run lists them all instead of stopping
    // at the first.
    QStringList misplaced;
    for (const auto& [name, rect] : places) {
        const QWidget& widget = child(window, name);
        if (widget.geometry() != rect)
            misplaced << QStringLiteral("%1 %2,%3 %4x%5")
                             .arg(name)
                             .arg(widget.x())
                             .arg(widget.y())
                             .arg(widget.width())
                             .arg(widget.height());
    }
    EXPECT_THAT(misplaced, IsEmpty());
}

// Checks the rule both ways: the nine named buttons must have the arrow, and every other button
// the pointing hand.
TEST_F(VoiceEditWindow, OnlyTheSystemEffectDetailsAndTheBoardVoicePopupsKeepThePlainPointer)
{
    QStringList plain;
    // Two names for each of the three pages; the three board voice controls follow.
    for (const QString page : {"Normal", "Drum", "Plugin"})
        plain << "cOnOffButtonReverbDetail" + page << "cOnOffButtonChorusDetail" + page;
    plain << "cPlugMSB"
          << "cPlugLSB"
          << "cPlugVoice";
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Knobs, fields and labels are no buttons and are not judged here.
        if (!qobject_cast<QAbstractButton*>(widget))
            continue;
        SCOPED_TRACE(widget->objectName().toStdString());
        const bool arrow = plain.contains(widget->objectName());
        EXPECT_EQ(widget->cursor().shape(), arrow ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
}
