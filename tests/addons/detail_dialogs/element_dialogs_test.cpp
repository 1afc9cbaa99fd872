/*
 * Drives the element and drum key detail dialogs through their widgets and compares what they show
 * with what the voice holds and which parameter changes go out. Each test first puts a voice in
 * the edit buffer, then opens a dialog, which is bound to an element or a drum key of that voice.
 * The middle byte of an expected address is the element counted from zero, or the drum key.
 * Closing a dialog only hides it, so several tests open it again, expect the same pointer and
 * check that it kept up with changes made in between.
 */
#include "platform/memapi/simple_notifier.h"
#include "tests/addons/detail_dialogs/detail_test.h"

using testing::Contains;
using testing::IsEmpty;
using ElementDialogs = DetailTest;

// Two dialogs of the same kind are open at once, so an edit that went to a shared or wrong element
// would show up in the other one. Element 3 writes with a middle byte of 2.
TEST_F(ElementDialogs, EachEditsItsOwnElement)
{
    m_rig.editVoice(kNormalBank);
    QWidget* first = m_rig.open(DetailEditor::Element1);
    QWidget* third = m_rig.open(DetailEditor::Element3);
    EXPECT_EQ(third->windowTitle(), "Element 3 Detail");
    EXPECT_EQ(tabs(third).join(','),
              "OSC 19,PITCH 24,FILTER EG 22,FILTER SCALE 12,AMP EG 12,AMP SCALE 11,LFO 8");

    // Read before the edits in the other dialog, so that the last check can tell whether they
    // reached element 1.
    const int firstTune = row(first, "Coarse Tune").value();
    expectWrites(row(third, "Coarse Tune"), {0x42, 2, 0x00});
    expectWrites(row(third, "Speed"), {0x44, 2, 0x43});
    EXPECT_EQ(row(first, "Coarse Tune").value(), firstTune);
}

// The new voice gives elements 1 and 3 the same types, so their labels start out equal and one
// list can serve as the reference for both dialogs.
TEST_F(ElementDialogs, ATypeRenamesAndHidesRowsOfItsElementOnly)
{
    m_rig.editVoice(zeph::Voice(zeph::Kind::Normal));
    QWidget* first = m_rig.open(DetailEditor::Element1);
    QWidget* third = m_rig.open(DetailEditor::Element3);
    const QStringList before = labels(first);

    for (const char* name : {"cPullDownMenu455", "cPullDownMenu592"}) {
        auto& type = child<CPopup>(third, name);
        const int initial = type.currentSelection();
        // The last entry has to differ from the initial one in the rows that it names or hides,
        // otherwise the labels would stay as they are and the next check would fail.
        type.pick(int(type.labels().size()) - 1);
        EXPECT_NE(labels(third), before) << name;
        // A row that has no name under the chosen type must be hidden, not shown with an empty
        // caption.
        EXPECT_THAT(labels(third), testing::Not(Contains("")));
        EXPECT_EQ(labels(first), before);
        // Going back to the first type must restore each caption, and it also gives the second
        // menu the same starting point.
        type.pick(initial);
        EXPECT_EQ(labels(third), before);
    }
    const auto& label = child<QLabel>(third, "textLabel504");
    EXPECT_EQ(label.toolTip(), label.text());
}

// The value texts, captions and visibility of every control.
QStringList shownState(const QWidget* dialog)
{
    QStringList state;
    for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
        // isHidden() is true only for a widget that was itself hidden, so rows on a tab at the
        // back, or in a closed dialog, still count as shown. isVisible() would make the result
        // depend on the current tab.
        QString text = widget->objectName() + (widget->isHidden() ? " hidden" : " shown");
        if (const auto* slider = qobject_cast<const CTextSlider*>(widget))
            text += ' ' + slider->valueText();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            text += ' ' + label->text();
        state << text;
    }
    return state;
}

// The change is made through a control of the closed dialog, while nothing of it is on screen. Its
// new state must be there as soon as it opens again.
TEST_F(ElementDialogs, AClosedDialogShowsWhatChangedMeanwhileWhenItComesBack)
{
    m_rig.editVoice(zeph::Voice(zeph::Kind::Normal));
    QWidget* dialog = m_rig.open(DetailEditor::Element2);
    const QStringList before = shownState(dialog);
    m_rig.services().closeEditor(dialog);
    settle();

    // The tempo sync changes how the delay reads.
    for (CTextSlider* slider : dialog->findChildren<CTextSlider*>()) {
        // The cast goes sideways from the slider to its proxy base and throws for a slider that
        // has none, which would fail the test.
        if (dynamic_cast<TMemProxy&>(*slider).namedAddress().endsWith("kNrmElmKeyOnDelayTempoSync"))
            nudge(*slider);
    }
    ASSERT_EQ(m_rig.open(DetailEditor::Element2), dialog);
    const QStringList after = shownState(dialog);
    EXPECT_NE(after, before);
    // A further update must find nothing left to do, which shows that opening alone brought the
    // whole dialog up to date.
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "signalUpdateTabs"));
    EXPECT_EQ(shownState(dialog), after);
}

TEST_F(ElementDialogs, TheWaveLabelNamesTheWaveAndOpensItsList)
{
    m_rig.editVoice(zeph::Voice(zeph::Kind::Normal));
    auto& label = child<QLabel>(m_rig.open(DetailEditor::Element4), "cWaveLabel453");
    const QString initial = label.text();
    EXPECT_FALSE(initial.isEmpty());

    // The messages sent so far are dropped before the pick, so the changes read next come from the
    // pick alone. Element 4 has to appear in them as 3.
    pickNextFromList(label);
    const auto changes = m_rig.takeParameterChanges();
    ASSERT_THAT(changes, testing::Not(IsEmpty()));
    EXPECT_EQ(changes.front().mid, 3);
    EXPECT_NE(label.text(), initial);
}

// A dialog asks for the list of its element, 1 to 4, and 0 stands for the plug-in voice's one element; any
// other number opens nothing.
TEST_F(ElementDialogs, AWaveRequestOpensTheListOfItsElementOnly)
{
    m_rig.editVoice(zeph::Voice(zeph::Kind::Normal));
    QWidget* dialog = m_rig.open(DetailEditor::Element1);
    QStringList opened;
    m_rig.dialogs().setFallback([&opened](QDialog& list) {
        opened << list.objectName() + ' ' + list.windowTitle();
        // Closes the list at once, so that the request that opened it can return and the next one
        // can be made.
        list.reject();
    });
    // Five requests give three lists: 0, 1 and 4 open one each, in that order, while -1 and 5 open
    // none. The invocation succeeds for all five, as it reports only that the method was found and
    // called.
    for (const int element : {-1, 0, 1, 4, 5})
        ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "signalWaveTypeSelect", Q_ARG(int, element)));
    EXPECT_EQ(opened, QStringList({"ArpSelectDialog Audition Phrase List", "WaveSelectDialog Wave Select",
                                   "WaveSelectDialog Wave Select"}));
}

// One dialog is open when comparing starts and the other opens during it, so both the switch and
// the first display have to respect the mode.
TEST_F(ElementDialogs, ComparingLocksDialogsOpenedBeforeAndMeanwhile)
{
    m_rig.editVoice(kNormalBank);
    QWidget* before = m_rig.open(DetailEditor::Element1);
    auto& tune = row(before, "Coarse Tune");
    const int stored = tune.value();
    nudge(tune);
    // The stored and the edited value differ by one step, which lets the checks below tell which
    // of the two voices the row shows.
    const int edited = tune.value();

    m_rig.voices().setCompareMode(true);
    QWidget* meanwhile = m_rig.open(DetailEditor::Element2);
    const auto expectLook = [&](bool enabled, const QColor& colour) {
        for (QWidget* dialog : {before, meanwhile}) {
            EXPECT_EQ(child(dialog, "cWaveLabel453").isEnabled(), enabled);
            // The fader and the text slider of a row share one accessible name, so the template
            // argument decides which of them is found.
            EXPECT_EQ(row<CFader>(dialog, "Speed").isEnabled(), enabled);
            EXPECT_EQ(row(dialog, "Speed").palette().color(QPalette::WindowText), colour);
        }
    };
    expectLook(false, QColor(128, 128, 128));
    EXPECT_EQ(tune.value(), stored);

    m_rig.voices().setCompareMode(false);
    expectLook(true, QColor(0, 255, 255));
    EXPECT_EQ(tune.value(), edited);
}

// The headings of the element and drum key pages, which their frames carry as written.
TEST_F(ElementDialogs, FramesCarryTheirHeadings)
{
    const std::pair<DetailEditor, QStringList> headings[] = {
        {DetailEditor::Element1,
         {"EQ", "Pitch EG", "Filter EG", "Cutoff Frequency Scaling", "EG Time Key Follow", "Amplitude EG",
          "Amplitude Scaling"}},
        {DetailEditor::DrumKey, {"EQ", "Pitch", "Filter", "Amplitude", "AmplitudeEG"}},
    };
    // The element dialog is opened with a drum voice too. That does not matter here, because the
    // headings belong to the frames and not to the voice.
    m_rig.editVoice(kDrumBank);
    for (const auto& [editor, expected] : headings) {
        QStringList titles;
        for (const CGroupFrame* frame : m_rig.open(editor)->findChildren<CGroupFrame*>())
            titles << frame->title();
        // Further frames and their order are left open; only a missing heading fails.
        EXPECT_THAT(titles, testing::IsSupersetOf(expected)) << static_cast<int>(editor);
    }
}

TEST_F(ElementDialogs, EscapeHidesTheWindowAndItComesBack)
{
    m_rig.editVoice(kNormalBank);
    QWidget* dialog = m_rig.open(DetailEditor::Element1);
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle();
    // The window around the dialog is what gets hidden. The dialog itself lives on, so opening it
    // again returns the same pointer.
    EXPECT_TRUE(dialog->parentWidget()->isHidden());
    EXPECT_EQ(m_rig.open(DetailEditor::Element1), dialog);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ElementDialogs, TheDrumKeyDialogFollowsTheKeyAlsoWhileHidden)
{
    constexpr int kMiddleC = 0x24;
    m_rig.editVoice(kDrumBank);
    QWidget* dialog = m_rig.open(DetailEditor::DrumKey);
    m_rig.services().closeEditor(dialog);
    m_rig.takeSent();
    // Changing the key is navigation and not an edit: it must send nothing and leave the edit
    // buffer clean, although the hidden dialog is bound to another key by it.
    m_rig.voices().setCurrDrumKeyChannel(kMiddleC);
    EXPECT_THAT(m_rig.takeParameterChanges(), IsEmpty());
    EXPECT_FALSE(m_rig.voices().isEditBufferDirty());

    ASSERT_EQ(m_rig.open(DetailEditor::DrumKey), dialog);
    expectWrites(row(dialog, "Level"), {0x47, kMiddleC, 0x20});

    auto& type = child<CPopup>(dialog, "cPullDownMenu2250");
    auto& wave = child<QLabel>(dialog, "cWaveLabel2252");
    auto& voice = child<QLabel>(dialog, "cDrumVoiceSelect2253");
    // Type 0 shows the wave label and type 1 the voice label in its place, so exactly one of the
    // two can be clicked at a time.
    type.pick(0);
    EXPECT_TRUE(wave.isVisible() && voice.isHidden());
    const QString waveName = wave.text();
    pickNextFromList(wave);
    EXPECT_NE(wave.text(), waveName);

    type.pick(1);
    // The lowest byte of the value is 5, and the label is expected to read 006, as it counts from
    // one. The value is set from outside the dialog, so the label has to follow without a click.
    m_rig.setValue({0x47, kMiddleC, 0x08}, 0x3F0805);
    EXPECT_TRUE(wave.isHidden() && voice.isVisible());
    EXPECT_THAT(labels(dialog), testing::AllOf(Contains("Voice"), testing::Not(Contains("Wave"))));
    EXPECT_THAT(voice.text().toStdString(), testing::MatchesRegex(".+ 006 .*\n.+"));
    pickNextFromList(voice);
    EXPECT_THAT(m_rig.takeParameterChanges(), Contains(zeph::Address{0x47, kMiddleC, 0x08}));
}

// While comparing, the drum key's wave and voice labels open no list, so no pick can reach the stored voice.
TEST_F(ElementDialogs, TheDrumKeysListsOpenOnlyOutsideCompareMode)
{
    QStringList opened;
    for (const int waveType : {0, 1}) {
        zeph::Voice kit(zeph::Kind::Drum);
        // The type is set in the first key before the voice is loaded, so the dialog already has
        // the matching label when it opens.
        ASSERT_TRUE(kit.setValue({0x47, 0, 0x01}, waveType));
        m_rig.editVoice(kit);
        QWidget* dialog = m_rig.open(DetailEditor::DrumKey);
        auto& label = child<QLabel>(dialog, waveType == 0 ? "cWaveLabel2252" : "cDrumVoiceSelect2253");
        m_rig.voices().setCompareMode(true);
        ASSERT_TRUE(label.isVisible()) << waveType;
        EXPECT_FALSE(label.isEnabled()) << waveType;
        // Drops whatever entering compare mode has sent, so that the check after the clicks sees
        // only what the clicks cause.
        m_rig.takeSent();
        m_rig.dialogs().setFallback([&opened](QDialog& list) {
            opened << list.windowTitle();
            list.reject();
        });
        // Both buttons are tried, since the right one is what opens the list for
        // pickNextFromList() once comparing is over.
        QTest::mouseClick(&label, Qt::LeftButton);
        QTest::mouseClick(&label, Qt::RightButton);
        m_rig.dialogs().setFallback({});
        EXPECT_THAT(opened, IsEmpty()) << waveType;
        EXPECT_THAT(m_rig.takeParameterChanges(), IsEmpty()) << waveType;

        m_rig.voices().setCompareMode(false);
        pickNextFromList(label);
        // The same label must work again after comparing. A wave pick writes to 0x06 of the key
        // and a voice pick to 0x08.
        EXPECT_THAT(m_rig.takeParameterChanges(),
                    Contains(zeph::Address{0x47, 0, waveType == 0 ? 0x06 : 0x08}));
        m_rig.services().closeEditor(dialog);
    }
}

// A dialog is bound once as it opens, at the element or key that it is for; it shows and edits that one's
// values.
TEST_F(ElementDialogs, ANewDialogEditsTheKeyOrElementThatItIsFor)
{
    constexpr int kKey = 0x30;
    m_rig.editVoice(kDrumBank);
    // The key is chosen before the dialog exists, so this covers the first binding and not the
    // following of a later change.
    m_rig.voices().setCurrDrumKeyChannel(kKey);
    QWidget* key = m_rig.open(DetailEditor::DrumKey);
    auto& level = row(key, "Level");
    EXPECT_EQ(level.value(), m_rig.value({0x47, kKey, 0x20}));
    expectWrites(level, {0x47, kKey, 0x20});

    m_rig.editVoice(kNormalBank);
    QWidget* fourth = m_rig.open(DetailEditor::Element4);
    auto& tune = row(fourth, "Coarse Tune");
    EXPECT_EQ(tune.value(), m_rig.value({0x42, 3, 0x00}));
    expectWrites(tune, {0x42, 3, 0x00});
}

// A key that the core cannot bind leaves a new dialog at the first key.
TEST_F(ElementDialogs, ANewDrumKeyDialogAtAKeyOutOfReachEditsTheFirstKey)
{
    m_rig.editVoice(kDrumBank);
    // With -1 no key can be bound, so both the value shown and the address written must be those
    // of key 0.
    m_rig.voices().setCurrDrumKeyChannel(-1);
    auto& level = row(m_rig.open(DetailEditor::DrumKey), "Level");
    EXPECT_EQ(level.value(), m_rig.value({0x47, 0, 0x20}));
    expectWrites(level, {0x47, 0, 0x20});
}

// Rows are found by their names, shown or not.
QStringList rowNames(const QWidget* dialog)
{
    QStringList names;
    // The tool tip is taken along with the text, so a name that was renewed in only one of them
    // makes a difference.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        names << label->text() + " | " + label->toolTip();
    return names;
}

TEST_F(ElementDialogs, TheRowNamesOfAHiddenDrumKeyDialogFollowTheKey)
{
    m_rig.editVoice(kDrumBank);
    QWidget* dialog = m_rig.open(DetailEditor::DrumKey);
    const QStringList before = rowNames(dialog);
    m_rig.services().closeEditor(dialog);
    m_rig.voices().setCurrDrumKeyChannel(m_rig.voices().getCurrDrumKeyChannel() + 7);
    settle();
    // Taken while the dialog is still closed: the names must have changed by now, and opening it
    // must not alter them again.
    const QStringList hidden = rowNames(dialog);
    EXPECT_NE(hidden, before);

    m_rig.open(DetailEditor::DrumKey);
    EXPECT_EQ(rowNames(dialog), hidden);
}

// The wave's own notifier asks for the pages' update at every report too: a load still refreshes each control
// once, and the dialog shows the loaded voice.
TEST_F(ElementDialogs, ALoadRefreshesEachControlOnce)
{
    m_rig.editVoice(kNormalBank, 0);
    QWidget* dialog = m_rig.open(DetailEditor::Element1);
    QWidget* page = child<QTabWidget>(dialog, "tabWidget2").widget(0);
    int refreshes = 0;
    // Counts the reports for one filter parameter, which stands in for the controls of the page.
    CSimpleNotifier::watch(m_rig.api(), page, "FEkNormalElementFilter/kNrmElmFilterCutoffFreq", 0,
                           [&] { ++refreshes; });
    for (const short voice : {1, 2, 3}) {
        // Starts from zero for each load, so a refresh that comes twice, or not at all, is blamed
        // on the right voice.
        refreshes = 0;
        ASSERT_TRUE(m_rig.voices().loadToEditBuffer(kNormalBank, voice, false));
        EXPECT_EQ(refreshes, 1) << voice;
        // An update of the pages on their own changes nothing.
        const QStringList shown = labels(dialog);
        ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "signalUpdateTabs"));
        EXPECT_EQ(labels(dialog), shown) << voice;
    }
}
