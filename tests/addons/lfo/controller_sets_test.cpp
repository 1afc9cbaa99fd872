/*
 * Runs one set of tests over the three controller set windows, for normal, drum and plug-in
 * voices, and then checks the tab order and the layout of the LFO add-on's windows. A table row
 * gives each window's voice kind, address and control names, from which the tests work out which
 * parameter a control must write. Edits go through a widget and are read back from the module, or
 * go into the core and are read back from the widget. The voice kind has to match the window,
 * since a window does not stay open for another kind.
 */
#include "contracts/add_on.h"
#include "tests/addons/lfo/lfo_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zeph::Address;
using zeph::Kind;

struct Case {
    const char* name;
    Kind kind;
    LFOEditor editor;
    QSize size;
    // High byte of the address at which the controller sets of this voice kind lie.
    int high;
    int sets;
    // This field and lastKnob both edit the depth of the last set, so the tests can change one and
    // read the other.
    const char* lastField;
    const char* lastKnob;
    int columns;
    // In the form disabledControls() returns: a class name and a count, sorted by class name.
    // Dials and text sliders are absent because they stay enabled in compare mode.
    QStringList disabledInCompare;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case. The text
// becomes part of the test name, which allows only letters, digits and underscores and must differ
// from row to row.
void PrintTo(const Case& value, std::ostream* out)
{
    *out << value.name;
}

const Case kCases[] = {
    {"normal",
     Kind::Normal,
     LFOEditor::CommonLFO,
     {585, 419},
     0x40,
     6,
     "CCtrlDepth_6",
     "cDial1_2_2_2_2_2",
     7,
     {"COnOffButton 36", "CPopup 17"}},
    {"drum",
     Kind::Drum,
     LFOEditor::DrumControlSet,
     {431, 223},
     0x46,
     6,
     "CCtrlDepth_6",
     "cDial1_2_2_2_2_2",
     6,
     {"CPopup 6"}},
    {"plugin",
     Kind::PlugIn,
     LFOEditor::PluginControlSet,
     {565, 249},
     0x4C,
     2,
     "CCtrlDepth_2",
     "cDial1_2",
     6,
     {"CPopup 3"}},
};

class ControllerSets : public LFOTest, public testing::WithParamInterface<Case> {
protected:
    // Offsets of the parameters within the five bytes that a set takes up.
    enum Parameter { Source = 0, Destination = 1, Depth = 3 };

    static Address address(int set, Parameter parameter)
    {
        // Sets count from 1 and follow each other every five bytes: the depth of set 6 is at 5 * 5
        // + 3 = 28, or 0x1C.
        return {GetParam().high, 0x05, 5 * (set - 1) + parameter};
    }

    void openWindow() { open(GetParam().kind, GetParam().editor); }
    CDial& lastKnob() { return control<CDial>(GetParam().lastKnob); }
    CTextSlider& lastField() { return control<CTextSlider>(GetParam().lastField); }
};

TEST_P(ControllerSets, SourceButtonsWriteTheirValuesAndOnlyOneIsLit)
{
    openWindow();
    for (int set = 1; set <= GetParam().sets; ++set) {
        auto buttons = control("buttonGroupCSet" + QString::number(set)).findChildren<CRadioButton*>();
        // findChildren() does not return the buttons by their place on screen. Sorting by x makes
        // the values below read from left to right.
        std::ranges::sort(buttons, {}, &QWidget::x);
        std::vector<int> written;
        for (CRadioButton* button : buttons) {
            button->click();
            written.push_back(moduleValue(address(set, Source)));
            EXPECT_TRUE(button->isChecked());
            EXPECT_EQ(std::ranges::count_if(buttons, &QAbstractButton::isChecked), 1);
        }
        EXPECT_THAT(written, ElementsAre(5, 4, 12, 7, 3, 0, 1, 6, 8, 9));

        // No button stands for 2, as the list above shows, so the group must end up with none lit
        // and not keep the last one clicked.
        m_rig.setValue(address(set, Source), 2);
        EXPECT_EQ(std::ranges::count_if(buttons, &QAbstractButton::isChecked), 0);
    }
}

TEST_P(ControllerSets, DepthAndDestinationEditTheirSet)
{
    openWindow();
    const int set = GetParam().sets;
    lastKnob().setValue(90);
    EXPECT_EQ(moduleValue(address(set, Depth)), 90);
    // Knob and field share one parameter, and each must follow an edit made in the other.
    EXPECT_EQ(lastField().value(), 90);
    lastField().setValue(12);
    EXPECT_EQ(lastKnob().value(), 12);

    auto& popup = control<CPopup>("cPullDownMenu1_" + QString::number(set));
    // One label for each value, both ends of the range included, hence the + 1.
    EXPECT_EQ(popup.labels().size(), popup.parameterMaximum() - popup.parameterMinimum() + 1);
    EXPECT_EQ(popup.columnsCount(), GetParam().columns);
    popup.pick(7);
    EXPECT_EQ(moduleValue(address(set, Destination)), 7);
}

TEST_P(ControllerSets, FollowCompareModeAlsoWhenOpenedInIt)
{
    m_rig.editVoice(zeph::Voice(GetParam().kind));
    m_rig.setValue(address(GetParam().sets, Depth), 100);
    // Compare mode is switched on before the window opens, which is why openWindow() is not used
    // here. The window must ask for the mode and not just wait for a change of it.
    m_rig.voices().setCompareMode(true);
    m_window = m_rig.open(GetParam().editor);
    EXPECT_EQ(disabledControls(), GetParam().disabledInCompare);
    lastKnob().setValue(3);
    // The comparison shows the depth from before the edit, 64, and turning the knob to 3 must not
    // alter it. The edited 100 is back once compare mode ends.
    EXPECT_EQ(lastField().value(), 64);

    m_rig.voices().setCompareMode(false);
    EXPECT_THAT(disabledControls(), IsEmpty());
    EXPECT_EQ(lastField().value(), 100);
    m_rig.voices().setCompareMode(true);
    EXPECT_EQ(disabledControls(), GetParam().disabledInCompare);
}

TEST_P(ControllerSets, AreFixedWindowsThatComeBackUpToDateAndCloseForAnotherKind)
{
    openWindow();
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(m_window->minimumSize(), GetParam().size);
    EXPECT_EQ(m_window->maximumSize(), GetParam().size);

    // The frame around the editor is what gets moved, so its position is the one to be found again
    // after closing.
    m_window->parentWidget()->move(31, 47);
    m_window->close();
    settle();
    // The depth changes while the window is closed. The same widget comes back and must show 5,
    // not the value it had when it went.
    m_rig.setValue(address(GetParam().sets, Depth), 5);
    ASSERT_EQ(m_rig.open(GetParam().editor), m_window);
    EXPECT_EQ(m_window->parentWidget()->pos(), QPoint(31, 47));
    EXPECT_EQ(lastKnob().value(), 5);

    m_rig.editVoice(zeph::Voice(GetParam().kind == Kind::Drum ? Kind::Normal : Kind::Drum));
    settle();
    QWidget* left = m_rig.find(GetParam().editor);
    // The window may be gone or merely hidden; either counts as closed.
    EXPECT_TRUE(!left || m_rig.workspace().isWindowHidden(left));
}

TEST_P(ControllerSets, AttachingTheSameCoreAgainChangesNothing)
{
    openWindow();
    IGenericEditorPluginInterface* addOn = nullptr;
    ASSERT_EQ(m_rig.services().findAddOn(LFOAddOnId, &addOn), S_OK);
    IEditorExtensions* extensions = addOn->editorExtensions(m_window, nullptr);
    ASSERT_TRUE(extensions);
    auto& popup = control<CPopup>("cPullDownMenu1_" + QString::number(GetParam().sets));
    const QStringList items = popup.labels();
    // The window is already attached to this core. Filling the popup twice would show in its
    // labels, and connecting a control twice would show below as a second change for one edit.
    EXPECT_EQ(extensions->setMemAPI(&m_rig.api()), S_OK);
    EXPECT_EQ(popup.labels(), items);

    m_rig.takeSent();
    lastKnob().setValue(33);
    popup.pick(3);
    EXPECT_THAT(m_rig.takeParameterChanges(),
                ElementsAre(address(GetParam().sets, Depth), address(GetParam().sets, Destination)));
}

// With an empty prefix the names begin with the suite and end with the row, as in
// ControllerSets.DepthAndDestinationEditTheirSet/drum.
INSTANTIATE_TEST_SUITE_P(, ControllerSets, testing::ValuesIn(kCases), testing::PrintToStringParamName());

using PluginControlSet = LFOTest;

TEST_F(PluginControlSet, PairsAFieldAndAKnobOnEachDepthAndTabsPastTheSources)
{
    open(Kind::PlugIn, LFOEditor::PluginControlSet);
    EXPECT_EQ(m_window->windowTitle(), "Control Set");

    // Qt's focus chain is a ring, so the walk ends when it is back at this widget. Starting here
    // also fixes which stop comes first in the list.
    const QWidget* first = &control("CCtrlDepth_1");
    QStringList stops;
    const QWidget* widget = first;
    do {
        // Null for a widget that is not bound to a parameter. The chain also runs through widgets
        // outside this window, so those are left out too, as are controls that Tab does not reach.
        const auto* proxy = dynamic_cast<const TMemProxy*>(widget);
        if (proxy && m_window->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus))
            stops << proxy->namedAddress().section("/kPlg", 1);
        widget = widget->nextInFocusChain();
    } while (widget != first);

    // A depth appears twice in a row because its field and its knob are separate stops on one
    // parameter.
    QStringList expected{"ComCtrlDepth1", "ComCtrlDepth1", "ComCtrlDest1", "ComCtrlDepth2", "ComCtrlDepth2",
                         "ComCtrlDest2",  "ElmATPitch",    "ElmATPitch",   "ElmAC1CtrlNo"};
    for (const QString depth : {"MWFilterCtrl", "ATCutoff", "AC1Cutoff", "MWPM", "ATPM", "AC1PM", "MWFM",
                                "ATFM", "AC1FM", "MWAM", "ATAM", "AC1AM"})
        expected << "Elm" + depth << "Elm" + depth;
    EXPECT_EQ(stops, expected);
}

} // namespace

namespace {

using LFOWindows = LFOTest;

// Controls stand where the forms' tables put them; a place without a size checks the position only.
TEST_F(LFOWindows, ControlsStandAtTheirPlaces)
{
    const std::tuple<Kind, LFOEditor, const char*, QRect> places[] = {
        {Kind::Normal, LFOEditor::CommonLFO, "cPullDownMenu1_3", {344, 102, 69, 13}},
        {Kind::Normal, LFOEditor::CommonLFO, "cDial1_2_2_2_2", {309, 153, 26, 26}},
        {Kind::Normal, LFOEditor::CommonLFO, "CCtrlDepth_7_4_2", {50, 370, 45, 12}},
        {Kind::Normal, LFOEditor::CommonLFO, "cOnOffButton1", {101, 257, 57, 16}},
        {Kind::Normal, LFOEditor::CommonLFO, "cPullDownMenu_LFOPhaseOffset_3", {505, 260, 24, 13}},
        {Kind::Normal, LFOEditor::CommonLFO, "CCtrlDepth_LFODepth3_4", {545, 391, 25, 14}},
        {Kind::Normal, LFOEditor::CommonLFO, "cPullDownMenu1_7_2", {341, 333, 74, 13}},
        {Kind::Drum, LFOEditor::DrumControlSet, "CCtrlDepth_3", {279, 102, 25, 12}},
        {Kind::Drum, LFOEditor::DrumControlSet, "cPullDownMenu1_6", {343, 192, 69, 12}},
        {Kind::PlugIn, LFOEditor::PluginControlSet, "CCtrlDepth_2_2_3_3", {116, 185, 0, 0}},
        {Kind::PlugIn, LFOEditor::PluginControlSet, "cDial1_3_4_2_2", {513, 209, 26, 26}},
        {Kind::PlugIn, LFOEditor::PluginControlSet, "cPullDownMenu1_3", {110, 220, 69, 12}},
        {Kind::Normal, LFOEditor::UserLFO, "TotSteps", {16, 44, 23, 15}},
        {Kind::Normal, LFOEditor::UserLFO, "SlopeComboBox", {13, 82, 78, 15}},
        {Kind::Normal, LFOEditor::UserLFO, "m_Step2", {63, 338, 26, 26}},
        {Kind::Normal, LFOEditor::UserLFO, "stepVal_9", {22, 431, 25, 12}},
        {Kind::Normal, LFOEditor::UserLFO, "ResetButton", {315, 294, 40, 11}},
    };
    for (const auto& [kind, editor, name, rect] : places) {
        SCOPED_TRACE(name);
        // Opens the window anew for each row, with a voice of the kind it needs, so that control()
        // searches the right window.
        open(kind, editor);
        const QWidget& widget = control(name);
        // For a place without a size both sides get the same invalid size, which leaves only the
        // positions to differ.
        EXPECT_EQ(rect.isEmpty() ? QRect(widget.pos(), QSize()) : widget.geometry(),
                  rect.isEmpty() ? QRect(rect.topLeft(), QSize()) : rect);
    }
}

} // namespace
