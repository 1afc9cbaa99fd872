/*
 * Drives the user LFO window in a running editor and compares what its graph, knobs, fields and
 * popups do with the values the module ends up holding. A test sets up parameters through the rig,
 * operates one control or drags a handle, then reads the module back. The number of steps comes
 * first in this: it decides how many handles there are and where they stand, so the pixel
 * positions in the tests hold only for the total set before them.
 */
#include "tests/addons/lfo/lfo_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zeph::Address;

// Holds an index into kStepCounts, not a number of steps: 2 means four steps and 6 means sixteen.
constexpr Address kTotalSteps{0x40, 0x06, 0x13};
constexpr Address kSlope{0x40, 0x06, 0x14};
constexpr int kStepCounts[] = {2, 3, 4, 6, 8, 12, 16};
constexpr int kFourSteps = 2;
constexpr int kSixteenSteps = 6;

// Steps count from 1, so step 1 is at 0x15 and step 16 at 0x24. A number of 0 would give the
// address of the slope.
constexpr Address step(int number)
{
    return {0x40, 0x06, 0x14 + number};
}

class UserLFO : public LFOTest {
protected:
    void SetUp() override { open(zeph::Kind::Normal, LFOEditor::UserLFO); }

    CPopup& templates() { return control<CPopup>("templateComboBox"); }
    void pickTemplate(const QString& name) { templates().pick(int(templates().labels().indexOf(name))); }

    // Reads as many steps as asked for, whatever the total is, so a test can also look at steps
    // that are not in use.
    std::vector<int> moduleSteps(int count)
    {
        std::vector<int> values;
        for (int number = 1; number <= count; ++number)
            values.push_back(moduleValue(step(number)));
        return values;
    }

    void setFourSteps(const std::array<int, 4>& values)
    {
        m_rig.setValue(kTotalSteps, kFourSteps);
        for (int i = 0; i < 4; ++i)
            m_rig.setValue(step(i + 1), values[i]);
    }
};

TEST_F(UserLFO, TheTotalDecidesWhichHandlesAndControlsThereAre)
{
    for (int total = 0; total <= kSixteenSteps; ++total) {
        SCOPED_TRACE(total);
        const int count = kStepCounts[total];
        control<CTextSlider>("TotSteps").setValue(total);
        // From 0 the drag of nine pixels up must end at 9, whatever an earlier round left in this
        // step.
        m_rig.setValue(step(count), 0);
        // The handles divide 232 pixels evenly from x 4: the last of four stands at 4 + 3 * 232 /
        // 4 = 178. Value 0 is at y 251 and 127 at y 4, yet a drag counts one step a pixel, not by
        // that scale.
        dragHandle({4 + (count - 1) * 232 / count, 251}, {0, -9});
        EXPECT_EQ(moduleValue(step(count)), 9);

        // Starts at 2 because the smallest total already has two steps.
        for (int number = 2; number <= 16; ++number) {
            EXPECT_EQ(control("stepVal_" + QString::number(number)).isHidden(), number > count);
            // The knobs of steps 8 and 16 are expected to stay when out of use, though their value
            // fields go: with four steps m_Step8 is shown and stepVal_8 is hidden.
            EXPECT_EQ(control("m_Step" + QString::number(number)).isHidden(),
                      number > count && number % 8 != 0);
        }
    }
}

// Every refresh reports the total as well; only a new total replaces the handles.
TEST_F(UserLFO, ARefreshDuringADragKeepsTheHandle)
{
    setFourSteps({0, 0, 0, 0});
    // The second of four handles, 4 + 232 / 4 = 62, at value 0.
    const QPoint handle(62, 251);
    QTest::mousePress(&graph(), Qt::LeftButton, {}, handle);
    QTest::mouseMove(&graph(), handle - QPoint(0, 5));
    m_rig.voices().flush(true);
    // Both moves are measured from the press, so the step ends at 10 rather than 15, and only if
    // the drag outlived the refresh.
    QTest::mouseMove(&graph(), handle - QPoint(0, 10));
    QTest::mouseRelease(&graph(), Qt::LeftButton, {}, handle - QPoint(0, 10));
    EXPECT_THAT(moduleSteps(4), ElementsAre(0, 10, 0, 0));
}

TEST_F(UserLFO, KnobFieldAndHandleFollowEachOther)
{
    setFourSteps({0, 0, 0, 0});
    control<CDial>("m_Step2").setValue(127);
    EXPECT_EQ(control<CTextSlider>("stepVal_2").value(), 127);
    // The handle stands at the top for 127, and 27 pixels down leave 100. The six pixels sideways
    // must change no other step.
    dragHandle({62, 4}, {6, 27});
    EXPECT_EQ(control<CDial>("m_Step2").value(), 100);
    EXPECT_THAT(moduleSteps(4), ElementsAre(0, 100, 0, 0));
}

TEST_F(UserLFO, TemplatesWriteTheStepsInUseAndTheSlope)
{
    const struct {
        const char* name;
        int total;
        std::vector<int> steps;
        int slope;
    } cases[] = {
        {"Saw Up", kSixteenSteps, {0, 8, 16, 25, 33, 42, 50, 59, 67, 76, 84, 93, 101, 110, 118, 127}, 3},
        {"Saw Down", kSixteenSteps, {127, 119, 111, 102, 94, 85, 77, 68, 60, 51, 43, 34, 26, 17, 9, 0}, 3},
        // The fifth step is not in use and keeps its value.
        {"Even Step", kFourSteps, {127, 0, 127, 0, 94}, 0},
        {"Odd Step", kFourSteps, {0, 127, 0, 127, 94}, 0},
        {"All 0", 0, {0, 0}, 0},
        {"All 64", 0, {64, 64}, 0},
        {"All 127", 0, {127, 127}, 0},
        {"All 127", 1, {127, 127, 127}, 0},
    };
    // The cases run in one window, each on the steps left by the one before. The 94 in the fifth
    // step comes from "Saw Down" and outlives both four-step templates.
    for (const auto& wanted : cases) {
        SCOPED_TRACE(wanted.name);
        m_rig.setValue(kTotalSteps, wanted.total);
        // No case expects 1, so the check below fails if a template leaves the slope alone.
        m_rig.setValue(kSlope, 1);
        pickTemplate(wanted.name);
        EXPECT_EQ(moduleSteps(int(wanted.steps.size())), wanted.steps);
        EXPECT_EQ(moduleValue(kSlope), wanted.slope);
    }

    // The last case left a total of three steps, so three are checked.
    control<COnOffButton>("ResetButton").click();
    EXPECT_THAT(moduleSteps(3), ElementsAre(64, 64, 64));
    EXPECT_EQ(templates().currentText(), "All 64");
}

TEST_F(UserLFO, RandomWritesOnlyStepsOfTheTotalItChose)
{
    pickTemplate("Random");
    const std::vector<Address> written = m_rig.takeParameterChanges();
    EXPECT_THAT(written, testing::Not(IsEmpty()));
    // Starts just after the last step in use. If the template chose sixteen steps, nothing is left
    // to check here.
    for (int number = kStepCounts[moduleValue(kTotalSteps)] + 1; number <= 16; ++number)
        EXPECT_THAT(written, testing::Not(testing::Contains(step(number))));
    EXPECT_TRUE(graph().isEnabled());
}

TEST_F(UserLFO, AStepValueGoesOnlyToAStepThatIsShown)
{
    setFourSteps({10, 20, 30, 40});
    m_rig.takeSent();
    // The index counts from 0, so with four steps -1, 4 and 16 are all outside. The call itself
    // must still succeed, or a misspelt method name would pass as a refusal.
    for (const int index : {-1, 4, 16})
        EXPECT_TRUE(QMetaObject::invokeMethod(&graph(), "setStepValue", Q_ARG(int, index), Q_ARG(int, 99)));
    EXPECT_THAT(m_rig.takeParameterChanges(), IsEmpty());
    QMetaObject::invokeMethod(&graph(), "setStepValue", Q_ARG(int, 3), Q_ARG(int, 99));
    EXPECT_THAT(moduleSteps(4), ElementsAre(10, 20, 30, 99));
}

TEST_F(UserLFO, TheSlopeDecidesWhichChangesAreRamps)
{
    setFourSteps({0, 127, 0, 127});
    for (int slope = 0; slope < 4; ++slope) {
        SCOPED_TRACE(slope);
        control<CPopup>("SlopeComboBox").pick(slope);
        // 0 ramps nothing, 1 the rises, 2 the falls and 3 both.
        const bool rampsUp = slope == 1 || slope == 3;
        const bool rampsDown = slope >= 2;
        // The steps start at x 4, 62, 120 and 178. A ramp crosses half height midway, at 33 for
        // the first rise; without one the line jumps at the next step, at 62.
        EXPECT_EQ(isDrawnAt({33, 127}), rampsUp);
        EXPECT_EQ(isDrawnAt({62, 127}), !rampsUp);
        EXPECT_EQ(isDrawnAt({91, 127}), rampsDown);
        EXPECT_EQ(isDrawnAt({120, 127}), !rampsDown);
        // The last step falls back towards the first one's 0: ramped, it passes half height at x
        // 207 and is near the bottom at the right edge; otherwise it stays at the top.
        EXPECT_TRUE(isDrawnAt({235, rampsDown ? 248 : 4}));
        EXPECT_EQ(isDrawnAt({207, 127}), rampsDown);
    }
}

TEST_F(UserLFO, NothingEditsWhileComparing)
{
    m_rig.setValue(step(1), 0);
    m_rig.voices().setCompareMode(true);
    EXPECT_THAT(disabledControls(), ElementsAre("COnOffButton 1", "CPopup 2", "CTextSlider 17"));
    m_rig.takeSent();
    // The list above has no CDial, so the knobs stay enabled and their edits have to be refused in
    // another way.
    control<CDial>("m_Step1").setValue(5);
    dragHandle({4, 127}, {0, 20});
    EXPECT_THAT(m_rig.takeParameterChanges(), IsEmpty());

    m_rig.voices().setCompareMode(false);
    EXPECT_THAT(disabledControls(), IsEmpty());
    // The value from before comparing, not the 5 tried during it.
    EXPECT_EQ(control<CDial>("m_Step1").value(), 0);
}

} // namespace
