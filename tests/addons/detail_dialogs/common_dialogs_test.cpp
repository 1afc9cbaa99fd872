/*
 * Tests what the detail dialogs have in common, whatever the voice kind: which controls are bound
 * and to which address, how rows follow an effect type or tempo sync, how arpeggio names are shown
 * and picked, and where controls and labels stand. Most tests load a voice, open a dialog through
 * the rig, change a value from one side and check the other. Widgets are looked up by object name,
 * so those names are part of what is tested.
 */
#include "platform/memapi/simple_notifier.h"
#include "tests/addons/detail_dialogs/detail_test.h"

#include <map>
#include <set>

using testing::Contains;
using CommonDialogs = DetailTest;

TEST_F(CommonDialogs, NoControlIsSwitchedOffButThoseThatTheVoiceKindLacks)
{
    // The arpeggio form's bank choice is never bound, for any kind.
    const std::map<DetailEditor, int> lacking{{DetailEditor::NormalControllerSet, 14},
                                              {DetailEditor::DrumControllerSet, 14},
                                              {DetailEditor::PluginControllerSetLFO, 37},
                                              {DetailEditor::DrumControllerSetLFO, 29},
                                              {DetailEditor::NormalArpeggio, 1},
                                              {DetailEditor::PluginArpeggio, 1},
                                              {DetailEditor::DrumArpeggio, 1}};
    // Editor numbers start at 1, hence the cast from the counter and the inclusive end.
    for (int index = 1; index <= kDetailEditorCount; ++index) {
        SCOPED_TRACE(index);
        const auto editor = static_cast<DetailEditor>(index);
        const QWidget* dialog = m_rig.open(editor);
        ASSERT_TRUE(dialog);
        int switchedOff = 0;
        std::set<unsigned> addresses;
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            // inherits() also accepts derived classes, so specialised sliders are covered. Labels
            // and frames are bound to nothing and are skipped.
            if (!widget->inherits("CTextSlider") && !widget->inherits("CPopup"))
                continue;
            // A cast to a reference throws if a slider or popup is no TMemProxy, which fails the
            // test rather than passing over the control.
            const auto& proxy = dynamic_cast<TMemProxy&>(*widget);
            switchedOff += !proxy.isConnected();
            // Two rules in one: a connected control must have an address that no earlier control
            // of this dialog has, as insert() tells in its second value, and an unconnected one
            // must be hidden so that nobody meets a dead control.
            EXPECT_TRUE(proxy.isConnected() ? addresses.insert(proxy.address().key()).second
                                            : widget->isHidden())
                << qPrintable(widget->objectName());
        }
        // A dialog that is not in the table may have no unconnected control at all.
        EXPECT_EQ(switchedOff, lacking.contains(editor) ? lacking.at(editor) : 0);
    }
}

TEST_F(CommonDialogs, EffectRowsFollowTheTypeAndKeepTheirNumbers)
{
    m_rig.editVoice(zeph::Voice(zeph::Kind::Normal));
    QWidget* dialog = m_rig.open(DetailEditor::NormalInsertionA);
    auto& type = child<CPopup>(dialog, "cPullDownMenu2495");
    const auto& name = child<QLabel>(dialog, "textLabel2545");
    const auto& fader = child<CFader>(dialog, "cFader2497");
    // A fresh voice starts with the type that has no parameters. The effect types tried below are
    // those listed after it.
    const int thru = type.currentSelection();
    const QStringList bare = labels(dialog);
    // Even without usable parameters the rows keep their numbers, down to "16.", while the
    // parameter names are absent.
    EXPECT_EQ(bare.size(), 17);
    EXPECT_THAT(bare, Contains("16."));
    EXPECT_EQ(child(dialog, "cFader2513").pos(), QPoint(280, 66));

    QSet<QString> names;
    for (int item = thru + 1; item < type.labels().size(); ++item) {
        // Sets the value in the core and not in the popup, so the rows have to follow a change
        // that comes from outside. Item numbers start at 0 and values at the parameter's minimum,
        // hence the sum.
        m_rig.setValue(addressOf(type), type.parameterMinimum() + item);
        EXPECT_EQ(name.isVisible(), fader.isParameterUsable());
        EXPECT_EQ(name.text(), fader.parameterName());
        // A row that the type does not use is hidden, so its tooltip does not matter.
        if (fader.isParameterUsable()) {
            EXPECT_EQ(name.toolTip(), name.text());
        }
        // Types give the same row different ranges, so the fader's limits have to be renewed
        // together with its value.
        EXPECT_EQ(fader.maximum(), fader.parameterMaximum());
        EXPECT_EQ(fader.value(), fader.parameterValue());
        names << name.text();
    }
    // Guards against a row that never changes: with the same name for every type the loop above
    // could pass without proving anything.
    EXPECT_GT(names.size(), 1);

    // Back through the popup this time: the labels must be just those of the beginning, with no
    // name left over from the last type.
    type.pick(thru);
    EXPECT_EQ(labels(dialog), bare);
    EXPECT_TRUE(fader.isHidden());
}

TEST_F(CommonDialogs, EffectsAreAddressedForTheVoiceKind)
{
    // The last row of each form is taken, since a slip in counting the rows shows there. The first
    // byte of the address depends on the voice kind: 40 for normal, 4C for plug-in and 46 for drum
    // voices.
    const std::tuple<DetailEditor, const char*, zeph::Address> lastRows[] = {
        {DetailEditor::NormalInsertionA, "cTextSlider2526", {0x40, 0x03, 0x20}},
        {DetailEditor::PluginInsertionB, "cTextSlider2592", {0x4C, 0x04, 0x20}},
        {DetailEditor::DrumReverb, "cTextSlider2658", {0x46, 0x01, 0x20}}};
    for (const auto& [editor, name, address] : lastRows)
        EXPECT_EQ(addressOf(child<CTextSlider>(m_rig.open(editor), name)), address);
}

TEST_F(CommonDialogs, ArpeggioNamesAreThoseOfTheEditedVoice)
{
    m_rig.editVoice(kDrumBank);
    QWidget* dialog = m_rig.open(DetailEditor::DrumArpeggio);
    // Gives the test direct access to a parameter by name, for reading and writing. The callback
    // is empty because only the label's reaction matters.
    const auto notifier = [&](const char* address) {
        return CSimpleNotifier::watch(m_rig.api(), dialog, address, 0, [] {});
    };
    CSimpleNotifier* type = notifier("00kDrumCommonExtra/kDrmComARPType");
    const auto& label = child<QLabel>(dialog, "cWaveLabel2442");
    EXPECT_EQ(label.text(), type->parameterText(type->getValue()));

    // The values on both sides of each border. From 1787 to 8191 there is no arpeggio. User
    // arpeggios begin at 8192, so 8447 is 8447 - 8192 + 1 = 256.
    const std::pair<int, QString> names[] = {{1786, type->parameterText(1786)},
                                             {1787, "No Type"},
                                             {8191, "No Type"},
                                             {8192, "User 1"},
                                             {8447, "User 256"}};
    for (const auto& [value, name] : names) {
        type->setValue(value);
        EXPECT_EQ(label.text(), name);
    }
    // This is the normal voice's arpeggio, while a drum voice is being edited. If the label
    // listened to it, it would now show "User 1".
    notifier("00kNormalCommonExtra/kNrmComARPType")->setValue(8192);
    EXPECT_EQ(label.text(), "User 256");

    CSimpleNotifier* fifth = notifier("00kDrumCommonExtra/kDrmComARPSF5");
    auto& fifthLabel = child<QLabel>(dialog, "cWaveLabel2452");
    pickNextFromList(fifthLabel);
    EXPECT_THAT(m_rig.takeParameterChanges(), Contains(addressOf(*fifth)));
    // The sub-function's value is looked up through the main type's parameter, because both number
    // the same arpeggios.
    EXPECT_EQ(fifthLabel.text(), type->parameterText(fifth->getValue()));
}

// Each of the five sub-function labels opens the arpeggio list for its own sub-function, and no other.
TEST_F(CommonDialogs, EachSubFunctionLabelPicksForItsOwnSubFunction)
{
    m_rig.editVoice(kDrumBank);
    QWidget* dialog = m_rig.open(DetailEditor::DrumArpeggio);
    for (int number = 1; number <= 5; ++number) {
        CSimpleNotifier* subFunction = CSimpleNotifier::watch(
            m_rig.api(), dialog, QString("00kDrumCommonExtra/kDrmComARPSF%1").arg(number), 0, [] {});
        // The labels are numbered in step with the sub-functions: 1 gives cWaveLabel2448 and 5
        // gives cWaveLabel2452.
        pickNextFromList(child<QLabel>(dialog, "cWaveLabel" + QString::number(2447 + number)));
        // ElementsAre allows exactly this one address, so a label that also changed a neighbour
        // would fail. Taking the changes also clears them for the next round.
        EXPECT_THAT(m_rig.takeParameterChanges(), testing::ElementsAre(addressOf(*subFunction))) << number;
    }
}

TEST_F(CommonDialogs, ControllerSetsHaveTheirItemsAndLockWhileComparing)
{
    m_rig.editVoice(kNormalBank);
    const auto& destination =
        child<CPopup>(m_rig.open(DetailEditor::NormalControllerSet), "cPullDownMenu2376");
    auto& wave = child<CPopup>(m_rig.open(DetailEditor::NormalControllerSetLFO), "cPullDownMenu117");
    EXPECT_GT(destination.labels().size(), 1);
    // Picks whichever of the first two items is not current, so that the choice is a real edit
    // whatever the voice holds.
    wave.pick(wave.currentSelection() == 0 ? 1 : 0);
    m_rig.voices().setCompareMode(true);
    // Fails if either of the two is still enabled: comparing has to lock both forms, and not just
    // the one that was edited.
    EXPECT_FALSE(destination.isEnabled() || wave.isEnabled());
}

// The arpeggio's bank choice and the controller sets' last button are part of their forms but never seen,
// and the buttons that stand in the rows do nothing.
TEST_F(CommonDialogs, WidgetsThatNeverShowStayHiddenAndTheButtonsDoNothing)
{
    m_rig.editVoice(kNormalBank);
    const QWidget* arpeggio = m_rig.open(DetailEditor::NormalArpeggio);
    // isHidden() and not isVisible(), because a label on a page that is not in front is invisible
    // without having been hidden itself.
    for (const char* name : {"textLabelBank", "textLabelARPBank"}) {
        EXPECT_TRUE(child<QLabel>(arpeggio, name).isHidden()) << name;
        EXPECT_EQ(child<QLabel>(arpeggio, name).text(), "Bank") << name;
    }
    const auto& bank = child<CPopup>(arpeggio, "cPullDownMenuARPBank");
    EXPECT_TRUE(bank.isHidden());
    // Without a name there is no parameter behind it. This popup is the one unconnected control
    // that the first test allows for each arpeggio form.
    EXPECT_TRUE(bank.namedAddress().isEmpty());
    EXPECT_FALSE(bank.isConnected());
    // A neighbour on the same form is visible, so the hidden ones are not hidden just because the
    // dialog is.
    EXPECT_TRUE(child(arpeggio, "textLabel2425").isVisible());

    QWidget* sets = m_rig.open(DetailEditor::NormalControllerSetLFO);
    const auto& unseen = child<QPushButton>(sets, "pushButton146");
    EXPECT_EQ(unseen.text(), "0");
    EXPECT_EQ(unseen.geometry(), QRect(0, 0, 0, 0));
    // A button without any size could still take the focus with the Tab key, and the focus would
    // then seem to vanish.
    EXPECT_FALSE(unseen.focusPolicy() & Qt::TabFocus);
    int buttons = 0;
    // Discards what opening the dialog sent, so that the check after the clicks sees only what the
    // buttons cause.
    m_rig.takeSent();
    for (QPushButton* button : sets->findChildren<QPushButton*>()) {
        // The popups are found as push buttons too, but a click on one opens its list.
        if (button->inherits("CPopup"))
            continue;
        ++buttons;
        button->click();
    }
    // The exact number also ensures that the loop found its buttons; with none, the checks that
    // nothing happened would pass for no reason.
    EXPECT_EQ(buttons, 107);
    EXPECT_TRUE(m_rig.takeSent().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Tempo sync decides which of the two speeds the LFO uses, and only that one is shown.
TEST_F(CommonDialogs, TempoSyncSwapsTheSpeedForTheTempoSpeed)
{
    m_rig.editVoice(kNormalBank);
    QWidget* dialog = m_rig.open(DetailEditor::NormalControllerSetLFO);
    auto& sync = child<CPopup>(dialog, "cPullDownMenu121");
    const auto& speed = child<CTextSlider>(dialog, "cTextSlider118");
    const auto& tempoSpeed = child<CTextSlider>(dialog, "cTextSlider122");
    const int off = sync.currentSelection();
    // Goes to another item and back to the first one, so the exchange is seen in both directions
    // whichever state the voice starts in.
    for (const int item : {off == 0 ? 1 : 0, off}) {
        sync.pick(item);
        // Asks the core whether sync is on, as zero means off there, rather than trusting the
        // position of the item in the popup.
        const bool synced = m_rig.value(addressOf(sync)) != 0;
        EXPECT_EQ(speed.isHidden(), synced) << item;
        EXPECT_EQ(tempoSpeed.isHidden(), !synced) << item;
    }
}

// Controls stand where the forms' tables put them, on the page that holds them.
TEST_F(CommonDialogs, ControlsStandAtTheirPlaces)
{
    // Each rectangle is x, y, width and height, relative to the control's parent. Controls on
    // different pages may therefore have equal coordinates without overlapping.
    const std::tuple<DetailEditor, const char*, QRect> places[] = {
        {DetailEditor::NormalControllerSet, "pushButton2375_10", {246, 42, 23, 13}},
        {DetailEditor::NormalControllerSet, "cTextSlider2377", {280, 72, 24, 13}},
        {DetailEditor::NormalControllerSet, "pushButton2378", {309, 64, 26, 26}},
        {DetailEditor::NormalControllerSet, "cPullDownMenu2378", {342, 72, 72, 13}},
        {DetailEditor::NormalControllerSet, "cTextSlider2383", {116, 184, 24, 13}},
        {DetailEditor::NormalControllerSet, "pushButton2392", {513, 210, 26, 26}},
        {DetailEditor::NormalControllerSet, "cPullDownMenu2392", {108, 220, 74, 13}},
        {DetailEditor::NormalControllerSetLFO, "pushButton115_14", {246, 192, 23, 13}},
        {DetailEditor::NormalControllerSetLFO, "cTextSlider111", {282, 133, 21, 12}},
        {DetailEditor::NormalControllerSetLFO, "pushButton112", {309, 124, 26, 26}},
        {DetailEditor::NormalControllerSetLFO, "cPullDownMenu116", {343, 192, 72, 13}},
        {DetailEditor::NormalControllerSetLFO, "pushButton117_4", {538, 191, 35, 13}},
        {DetailEditor::NormalControllerSetLFO, "cPullDownMenu117", {51, 259, 41, 13}},
        {DetailEditor::NormalControllerSetLFO, "cTextSlider123", {51, 391, 41, 13}},
        {DetailEditor::NormalControllerSetLFO, "pushButton124", {101, 257, 57, 16}},
        {DetailEditor::NormalControllerSetLFO, "cTextSlider124", {431, 260, 22, 12}},
        {DetailEditor::NormalControllerSetLFO, "cTextSlider127", {545, 260, 22, 12}},
        {DetailEditor::NormalControllerSetLFO, "cTextSlider140", {282, 375, 21, 12}},
        {DetailEditor::NormalControllerSetLFO, "pushButton141", {309, 367, 26, 26}},
        {DetailEditor::NormalControllerSetLFO, "cPullDownMenu135", {341, 333, 72, 13}},
        {DetailEditor::NormalControllerSetLFO, "pushButton139", {538, 332, 35, 13}},
        {DetailEditor::NormalControllerSetLFO, "cTextSlider143", {469, 392, 22, 12}},
        {DetailEditor::NormalInsertionA, "cPullDownMenu2495", {100, 20, 94, 16}},
        {DetailEditor::NormalInsertionA, "cTextSlider2526", {210, 290, 60, 16}},
        {DetailEditor::NormalReverb, "cFader2696", {105, 78, 55, 16}},
        {DetailEditor::NormalChorus, "cTextSlider2769", {35, 109, 60, 16}},
        {DetailEditor::NormalArpeggio, "cWaveLabel2442", {90, 8, 91, 16}},
        {DetailEditor::NormalArpeggio, "cTextSlider2407", {20, 280, 60, 16}},
        {DetailEditor::NormalArpeggio, "cFader2410", {245, 56, 55, 16}},
        {DetailEditor::NormalArpeggio, "cWaveLabel2452", {20, 252, 91, 32}},
        {DetailEditor::NormalPortamento, "cTextSlider1862", {20, 24, 60, 16}},
        {DetailEditor::NormalPortamento, "cFader1871", {90, 152, 55, 16}},
        {DetailEditor::Element1, "cWaveLabel453", {20, 66, 125, 16}},
        {DetailEditor::Element1, "cPullDownMenu455", {85, 110, 60, 16}},
        {DetailEditor::Element1, "cTextSlider492", {330, 270, 60, 16}},
        {DetailEditor::Element1, "cTextSlider522", {20, 94, 60, 16}},
        {DetailEditor::Element1, "cTextSlider524", {20, 142, 60, 16}},
        {DetailEditor::Element1, "cPullDownMenu592", {20, 46, 75, 16}},
        {DetailEditor::Element1, "cTextSlider663", {20, 78, 60, 16}},
        {DetailEditor::Element1, "cTextSlider685", {330, 238, 60, 16}},
        {DetailEditor::Element1, "cTextSlider702", {175, 46, 60, 16}},
        {DetailEditor::Element1, "cFader719", {400, 142, 55, 16}},
        {DetailEditor::Element1, "cTextSlider759", {175, 238, 60, 16}},
        {DetailEditor::Element1, "cTextSlider786", {175, 206, 60, 16}},
        {DetailEditor::Element1, "cTextSlider790", {330, 78, 60, 16}},
        {DetailEditor::DrumKey, "cPullDownMenu2250", {44, 15, 72, 16}},
        {DetailEditor::DrumKey, "cDrumVoiceSelect2253", {44, 65, 108, 32}},
        {DetailEditor::DrumKey, "cPullDownMenu2255", {85, 110, 60, 16}},
        {DetailEditor::DrumKey, "cTextSlider2268", {175, 68, 60, 16}},
        {DetailEditor::DrumKey, "cFader2281", {400, 68, 55, 16}},
        {DetailEditor::DrumKey, "cTextSlider2336", {330, 238, 60, 16}},
        {DetailEditor::DrumKey, "cTextSlider2284", {329, 206, 60, 16}},
        {DetailEditor::DrumKey, "cFader2285", {400, 206, 55, 16}},
        {DetailEditor::DrumKey, "cFader2263", {90, 237, 55, 16}},
        {DetailEditor::DrumKey, "cFader2321", {90, 205, 55, 16}},
        {DetailEditor::PluginElement, "cTextSlider2457", {20, 142, 60, 16}},
        {DetailEditor::PluginElement, "cFader2470", {245, 238, 55, 16}},
        {DetailEditor::PluginElement, "cFader2472", {245, 271, 55, 16}},
        {DetailEditor::NativeKQ, "cTextSlider4", {20, 142, 60, 16}},
        {DetailEditor::NativeKQ, "cFader41", {400, 270, 55, 16}},
        {DetailEditor::NativeKW, "cTextSlider8", {20, 206, 60, 16}},
        {DetailEditor::NativeKT, "cTextSlider42", {330, 270, 60, 16}},
    };
    for (const auto& [editor, name, rect] : places) {
        // Adds the control's name to a failure, since the two rectangles alone would not tell
        // which entry is meant.
        SCOPED_TRACE(name);
        EXPECT_EQ(child(m_rig.open(editor), name).geometry(), rect);
    }
}

// A row's label stands over its value, a little to its left, in the rectangle that its form gives it. Every
// caption's text fits at the caption's font, neither set smaller nor cut, and keeps clear of the cards'
// titles.
TEST_F(CommonDialogs, RowLabelsStandAtTheirPlacesAndTheirTextsFitClearOfTheTitles)
{
    // The places fit those in the table of controls: textLabel504 begins at y = 126 and is 16
    // high, so it ends where cTextSlider524 begins, at 142, and its x = 15 is 5 to the left of the
    // slider's 20.
    const std::tuple<DetailEditor, const char*, QRect> places[] = {
        {DetailEditor::Element1, "textLabel504", {15, 126, 130, 16}},
        {DetailEditor::Element1, "textLabel496", {170, 30, 130, 16}},
        {DetailEditor::Element1, "textLabel768", {170, 157, 130, 16}},
        {DetailEditor::Element1, "textLabel774", {170, 221, 130, 16}},
        {DetailEditor::DrumKey, "textLabel2301", {170, 20, 130, 16}},
        {DetailEditor::DrumKey, "textLabel2305", {325, 157, 130, 16}},
        {DetailEditor::DrumKey, "textLabel2343", {15, 62, 130, 16}},
        {DetailEditor::PluginElement, "textLabel2481", {15, 30, 130, 16}},
        {DetailEditor::PluginElement, "textLabel2490", {170, 254, 130, 16}},
        {DetailEditor::NormalInsertionA, "textLabel2529", {15, 50, 20, 16}},
        {DetailEditor::NormalInsertionA, "textLabel2545", {35, 50, 140, 16}},
        {DetailEditor::NormalInsertionA, "textLabel2544", {190, 274, 20, 16}},
        {DetailEditor::NormalInsertionA, "textLabel2560", {210, 274, 140, 16}},
        {DetailEditor::NormalReverb, "textLabel2698", {15, 62, 80, 16}},
        {DetailEditor::NormalChorus, "textLabel2773", {15, 94, 123, 15}},
        {DetailEditor::NormalArpeggio, "textLabel2426", {15, 40, 80, 16}},
        {DetailEditor::NormalArpeggio, "textLabel2438", {170, 168, 120, 16}},
        {DetailEditor::NormalArpeggio, "textLabel2441", {170, 264, 110, 16}},
        {DetailEditor::NormalPortamento, "textLabel1876", {15, 136, 80, 16}},
        {DetailEditor::NativeKQ, "textLabel42", {15, 30, 130, 16}},
        {DetailEditor::NativeKQ, "textLabel58", {325, 222, 150, 16}},
        {DetailEditor::NativeKY, "textLabel69", {480, 158, 150, 16}},
        {DetailEditor::NativeKY, "textLabel95", {15, 254, 180, 16}},
        {DetailEditor::NativeKT, "textLabel58", {170, 254, 150, 16}},
        {DetailEditor::NativeKT, "textLabel60", {325, 62, 150, 16}},
    };
    for (const auto& [editor, name, rect] : places) {
        SCOPED_TRACE(name);
        const QWidget* dialog = m_rig.open(editor);
        EXPECT_EQ(child(dialog, name).geometry(), rect);
        // Looks at every caption of the dialog and not just at the one in the table, so a single
        // entry is enough to have all the texts of its form checked.
        for (const CCaption* caption : dialog->findChildren<CCaption*>()) {
            SCOPED_TRACE(caption->objectName().toStdString() + " " + caption->text().toStdString());
            // The width is measured with the caption's own font and compared with the contents
            // rectangle, which leaves out any margins.
            EXPECT_LE(QFontMetricsF(caption->font()).horizontalAdvance(caption->text()),
                      caption->contentsRect().width());
            // contentsRect() counts from the caption's own corner. Moving it by the caption's
            // position brings it into the parent's coordinates, in which the cards' positions are
            // given too.
            const QRect text = caption->contentsRect().translated(caption->pos());
            for (const CGroupFrame* card : caption->parentWidget()->findChildren<CGroupFrame*>()) {
                // The title takes up a strip of fixed height along the top of its card, over the
                // full width.
                const QRect heading(card->pos(), QSize(card->width(), theme::kGroupTitleHeight));
                // A card without a title has nothing in that strip, so a caption may stand there.
                EXPECT_TRUE(card->title().isEmpty() || !heading.intersects(text))
                    << card->title().toStdString();
            }
        }
    }
}

// Loading a voice refreshes every control once: the pages update with the new voice, and the reports of the
// values that they follow lead to no second refresh.
TEST_F(CommonDialogs, ALoadRefreshesEachControlOnce)
{
    // Starts from voice 0, so that each of the voices 1, 2 and 3 below is a real change.
    m_rig.editVoice(kNormalBank, 0);
    QWidget* dialog = m_rig.open(DetailEditor::NormalReverb);
    QWidget* page = child<QTabWidget>(dialog, "tabWidget2").widget(0);
    int refreshes = 0;
    // The notifier is attached to the page and not to the dialog, so its callback is called when
    // that page refreshes its controls.
    CSimpleNotifier::watch(m_rig.api(), page, "00kNormalCommonReverb/kNrmRevType", 0, [&] { ++refreshes; });
    for (const short voice : {1, 2, 3}) {
        // Reset before each load: opening the dialog and earlier loads have refreshed too, and
        // only the present load counts.
        refreshes = 0;
        ASSERT_TRUE(m_rig.voices().loadToEditBuffer(kNormalBank, voice, false));
        // Zero would mean that the page missed the new voice, two that a reported value set off
        // another refresh.
        EXPECT_EQ(refreshes, 1) << voice;
    }
}
