/*
 * Checks the graphs of an element window in both directions: parameters set through the rig must
 * place the handles, and mouse, wheel and keys on a handle must write the right parameters. The
 * fixture's set() empties the record of sent messages, so what a test reads afterwards comes from
 * its own gestures. Handle places are compared as text in widget pixels, and painted parts by the
 * colour of single pixels. The last test does without editor and window and only paints bare
 * graphs.
 */
#include "addons/common/graphs/envelope_edit.h"
#include "addons/common/graphs/filter_edit.h"
#include "tests/addons/normal_element/element_test.h"

using testing::ElementsAre;
using Graphs = ElementTest;

TEST_F(Graphs, EveryFilterTypeHasItsHandles)
{
    // The row is the filter type's number and each pair is a handle's x and y, in the order in
    // which pull() and drag() count them.
    const char* const expected[] = {
        "4,44 53,32",
        "4,44 58,32",
        "4,44 55,32",
        "4,44 60,32",
        "4,44 52,32",
        "4,44 49,44",
        "137,44 51,31",
        "137,44 61,31",
        "32,33 68,69",
        "26,33 67,69",
        "26,33 67,69",
        "4,37 74,69 110,37",
        "4,37 71,69 112,37",
        "4,44 54,32 108,69",
        "137,44 68,32 44,69",
        "32,33 68,69 99,69",
        "4,37 32,69 68,37 99,37",
        "4,44 69,32 36,44",
        "4,44",
    };
    CGraphEdit& filter = graph("filter_edit");
    set({{kFilterType, CFilterEdit::DualLPF},
         {kGain, 200},
         {kCutoff, 90},
         {kResonance, 50},
         {kDistance, 70}});
    for (int type = 0; type < std::ssize(expected); ++type) {
        SCOPED_TRACE(type);
        set({{kFilterType, type}});
        EXPECT_EQ(handles(filter), expected[type]);
        EXPECT_TRUE(filter.isVisible());
        // A handle may be placed without being painted, so the pixel at the last one's centre is
        // looked at too.
        EXPECT_EQ(colourAt(filter, filter.points().back().position()), theme::kValue);
    }
}

TEST_F(Graphs, ADragWritesOneStepAPixelToItsOwnElement)
{
    CGraphEdit& filter = graph("filter_edit");
    set({{kGain, 255}, {kCutoff, 255}, {kResonance, 127}});
    EXPECT_EQ(handles(filter), "4,37 115,4");
    set({{kCutoff, 0}, {kResonance, 0}});
    EXPECT_EQ(handles(filter), "4,37 20,37");

    // The full range of 255 is drawn on 95 pixels, from x 20 to 115, but a drag does not use that
    // scale: ten pixels add ten.
    drag(filter, 1, {10, 0});
    EXPECT_THAT(m_rig.takeParameterChanges(), ElementsAre(kCutoff));
    EXPECT_EQ(m_rig.module().value(kCutoff), 10);

    // Both axes at once. A value stops at its end and comes back at once, also after a refresh.
    const QPoint beyond = pull(filter, 1, {-15, -7});
    m_rig.voices().flush(true);
    // The cutoff was 10 and the pull of 15 to the left stopped it at 0. Two pixels back give 2 at
    // once; counted from the press they would still give 0. The refresh in between must not
    // disturb this.
    QTest::mouseMove(&filter, beyond + QPoint(2, 0));
    // Letting go two pixels further left changes nothing: the cutoff stays at 2.
    QTest::mouseRelease(&filter, Qt::LeftButton, {}, beyond);
    EXPECT_EQ(m_rig.value(kCutoff), 2);
    EXPECT_EQ(m_rig.value(kResonance), 7);

    set({{kFilterType, CFilterEdit::Bpf12D}, {kResonance, 127}});
    // For this type the resonance is the distance between two handles, 22 pixels at its highest
    // value. Pulling the second one outwards by a pixel lowers the resonance by one.
    EXPECT_EQ(filter.placedPoints()[1].px - filter.placedPoints()[0].px, 22);
    drag(filter, 1, {1, 0});
    EXPECT_EQ(m_rig.value(kResonance), 126);
}

TEST_F(Graphs, ADragEndsWhenItsHandleGoes)
{
    CGraphEdit& filter = graph("filter_edit");
    set({{kFilterType, CFilterEdit::DualBEF}});
    // Handle 3 is the fourth, which Thru does not have, and the button is still down when the type
    // changes.
    const QPoint pointer = pull(filter, 3, {1, 0});
    set({{kFilterType, CFilterEdit::Thru}});
    QTest::mouseMove(&filter, pointer + QPoint(5, 5));
    // Painting after the change also covers a graph that still remembers the index of the lost
    // handle.
    filter.grab();
    EXPECT_THAT(m_rig.takeSent(), testing::IsEmpty());
}

TEST_F(Graphs, EnvelopeStagesFollowOneAnotherAndTheSecondOfAPileIsPicked)
{
    constexpr zeph::Address kAttackTime{0x41, kIndex, 0x24};
    constexpr zeph::Address kInitialLevel{0x41, kIndex, 0x28};
    // Each stage starts where the one before it ends, so x never decreases from handle to handle.
    EXPECT_EQ(handles(graph("pitch_env_edit")), "4,37 12,37 20,37 28,37 56,37");
    CGraphEdit& amplitude = graph("amp_env_edit");
    EXPECT_EQ(handles(amplitude), "4,69 4,4 15,12 30,18 58,69");

    set({{kInitialLevel, 127}});
    // At level 127 the first handle moves up to 4,4, where the second already stands. The press
    // lands on both, and the attack time in the result shows that the second was taken.
    drag(amplitude, 0, {9, 0});
    EXPECT_THAT(m_rig.takeParameterChanges(), ElementsAre(kAttackTime));
}

TEST_F(Graphs, TheEQFollowsItsType)
{
    constexpr zeph::Address kType{0x44, kIndex, 0x00};
    constexpr zeph::Address kWidth{0x44, kIndex, 0x01};
    CGraphEdit& eq = graph("eq_edit");
    set({{{0x44, kIndex, 0x02}, 255}, {{0x44, kIndex, 0x04}, 64 + 18}, {{0x44, kIndex, 0x05}, 0}});
    EXPECT_EQ(handles(eq), "137,4 75,37");
    set({{kType, 1}, {kWidth, 30}});
    EXPECT_EQ(handles(eq), "117,4 137,37");

    // These types have no handles, so the curve itself is looked for: at x 70 it must pass through
    // the height given for the type.
    for (const auto& [type, y] : {std::pair{2, 29}, {3, 22}, {4, 7}, {5, 37}}) {
        set({{kType, type}});
        EXPECT_EQ(handles(eq), "");
        EXPECT_EQ(colourAt(eq, {70, y}), theme::kValue) << type;
    }
}

TEST_F(Graphs, TheLimitsNameTheDraggedCornerAndFillWhatSounds)
{
    CGraphEdit& limits = graph("note_vel_limit");
    // Handle 1 is the upper corner, at note 127 and velocity 127. At one step a pixel, 65 to the
    // left gives note 62 and 27 down gives velocity 100.
    const QPoint pointer = pull(limits, 1, {62 - 127, 127 - 100});
    EXPECT_EQ(limits.labelText(1), "D  3, 100");
    QTest::mouseRelease(&limits, Qt::LeftButton, {}, pointer);
    // After the drag the label has another form, without the blank behind the comma.
    EXPECT_THAT(limits.labelText(1).toStdString(), testing::EndsWith("3,100"));
    // Else the label of the handle that the keys move would cover a field.
    limits.clearFocus();

    const struct {
        int lowNote, highNote, lowVelocity, highVelocity;
        const char* filled; // the nine fields, by rows from the top
    } cases[] = {
        {40, 85, 40, 85, "....#...."}, {85, 40, 40, 85, "...#.#..."}, {40, 85, 85, 40, ".#.....#."},
        {85, 40, 85, 40, "#.#...#.#"}, {40, 40, 85, 40, "........."},
    };
    for (const auto& test : cases) {
        set({{{0x41, kIndex, 0x0C}, test.lowNote},
             {{0x41, kIndex, 0x0D}, test.highNote},
             {{0x41, kIndex, 0x0E}, test.lowVelocity},
             {{0x41, kIndex, 0x0F}, test.highVelocity}});
        std::string filled;
        // One sample in each of the nine fields into which limits at 40 and 85 divide the graph. A
        // low limit above the high one turns the range inside out, so the outer fields fill. In
        // the last case both note limits are 40, a strip too narrow for any sample to hit.
        for (const int y : {10, 25, 40}) {
            for (const int x : {20, 55, 90})
                filled += colourAt(limits, {x, y}) == theme::kWell ? '.' : '#';
        }
        EXPECT_EQ(filled, test.filled);
    }
}

TEST_F(Graphs, TheKeysPickAndMoveAHandle)
{
    set({{kCutoff, 100}, {kResonance, 10}});
    // Space picks the handle that carries cutoff and resonance; the arrows then move it by one
    // step, right to 101 and down to 9.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(&graph("filter_edit"), key);
    EXPECT_EQ(m_rig.value(kCutoff), 101);
    EXPECT_EQ(m_rig.value(kResonance), 9);
}

// Up and down moves the handle under the pointer up and down, sideways moves it sideways; parts of a notch
// add up, and each whole notch is one change on the wire.
TEST_F(Graphs, TheWheelMovesTheHandleUnderThePointerTheWayItTurns)
{
    CGraphEdit& filter = graph("filter_edit");
    set({{kCutoff, 50}, {kResonance, 20}});
    const QPoint handle = filter.placedPoints().at(1).position();
    QTest::mouseMove(&filter, handle);
    // Qt gives wheel angles in eighths of a degree, 120 for a usual notch. The events go to the
    // handle's place, where the pointer was moved before.
    const auto turn = [&](QPoint angle, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QWheelEvent event(handle, filter.mapToGlobal(handle), {}, angle, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&filter, &event);
        }
    };
    // One notch up makes the resonance 21, two of -120 sideways make the cutoff 52, sixteen times
    // -15 add up to two notches down, for 19. The last turn is mainly sideways and takes the
    // cutoff to 51; its small upward part changes nothing.
    turn({0, 120});
    turn({-120, 0}, 2);
    turn({0, -15}, 16);
    turn({120, 10});
    EXPECT_THAT(m_rig.takeParameterChanges(),
                ElementsAre(kResonance, kCutoff, kCutoff, kResonance, kResonance, kCutoff));
    EXPECT_EQ(m_rig.module().value(kCutoff), 51);
    EXPECT_EQ(m_rig.module().value(kResonance), 19);

    // While a handle is dragged the wheel moves it, and the drag goes on from there.
    QTest::mouseMove(&filter, {1, 1});
    // The pull makes the cutoff 52, three notches lift the resonance from 19 to 22, and the next
    // pixel gives 53. Had the wheel ended the drag, the cutoff would stay at 52.
    const QPoint held = pull(filter, 1, {1, 0});
    QWheelEvent event(held, filter.mapToGlobal(held), {}, {0, 3 * 120}, Qt::LeftButton, {}, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&filter, &event);
    QTest::mouseMove(&filter, held + QPoint(1, 0));
    QTest::mouseRelease(&filter, Qt::LeftButton, {}, held + QPoint(1, 0));
    EXPECT_EQ(m_rig.value(kCutoff), 53);
    EXPECT_EQ(m_rig.value(kResonance), 22);
}

TEST_F(Graphs, AClickGivesAGraphTheKeysAndARingMarksTheirHandle)
{
    constexpr zeph::Address kInitialLevel{0x41, kIndex, 0x28};
    CGraphEdit& amplitude = graph("amp_env_edit");
    QWidget& wave = child(m_window, "waveTypePulldown");
    // A widget has the keyboard focus only in an active window. The focus is first put elsewhere,
    // so that the click has something to change.
    m_window->activateWindow();
    wave.setFocus();
    // Six pixels beside the first handle's centre, where its focus ring passes.
    const auto ringColour = [&] {
        return colourAt(amplitude, amplitude.placedPoints().at(0).position() + QPoint(6, 0));
    };
    EXPECT_NE(ringColour(), theme::kFocus);

    // On the well, away from every handle: the click selects nothing and moves nothing.
    QTest::mouseClick(&amplitude, Qt::LeftButton, {}, {amplitude.width() - 20, 30});
    EXPECT_TRUE(amplitude.hasFocus());
    EXPECT_THAT(m_rig.takeSent(), testing::IsEmpty());
    EXPECT_EQ(ringColour(), theme::kFocus);

    // Sent to whichever widget has the focus, which tests the click's effect once more. This
    // handle has no sideways parameter, so Right adds no change to the two of Up.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(m_rig.value(kInitialLevel), 2);
    EXPECT_THAT(m_rig.takeParameterChanges(), ElementsAre(kInitialLevel, kInitialLevel));

    wave.setFocus();
    EXPECT_TRUE(wave.hasFocus());
    EXPECT_NE(ringColour(), theme::kFocus);
}

TEST(UnboundGraphs, PaintWithAndWithoutPoints)
{
    CFilterEdit filter;
    CEnvelopeEdit envelope(CEnvelopeEdit::AmplitudeWithSustain);
    // Painting comes before the new type is set: the first round paints untouched graphs and each
    // later one the type of the round before. The loop therefore runs one past DrumKey to paint
    // DrumKey as well.
    for (int type = 0; type <= CFilterEdit::DrumKey + 1; ++type) {
        EXPECT_FALSE(filter.grab().isNull());
        EXPECT_FALSE(envelope.grab().isNull());
        filter.setFilterType(CFilterEdit::FilterType(type));
        envelope.setEnvType(CEnvelopeEdit::EnvType(type));
    }
    EXPECT_EQ(filter.pointCount(), 0);
}
