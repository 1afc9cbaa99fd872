/*
 * Moves faders and presses strip, bank and view keys, then checks the part they reach, the lights,
 * the display and the motor positions. A strip stands for the part at that place in the shown
 * bank, so strip 2 is part 2 or part 10. There are two outputs to keep apart: takeSent() holds
 * what went to the surface, core().port what the core sent on its own port.
 */
#include "tests/core/api/surface/surface_fixture.h"

namespace {

using namespace SurfaceKey;
using namespace testing;
using Strips = SurfaceFixture;

TEST_F(Strips, AFaderWritesItsPartInTheBankThatIsShown)
{
    startActive();
    input("E2 00 40");
    EXPECT_EQ(value(part(2, Volume)), 64);
    EXPECT_THAT(core().port.takeSentHex(), ElementsAre(EndsWith("37 02 03 40 F7")));
    EXPECT_THAT(m_focus, ElementsAre(Triple{0x37, 2, Volume}));
    EXPECT_EQ(line(2), "100    100    64     100    100    100    100    100");

    takeSent();
    // The values already cover the page, so only the moved field is sent, with the blank before it
    // unless it is the first. The value comes from the high byte: 0F 00 gives 0.
    input("E2 7F 7F");
    input("E0 0F 00");
    EXPECT_THAT(takeSent(), ElementsAre(display(0x38 + 13, " 127   "), display(0x38, "0     ")));
    EXPECT_EQ(value(part(0, Volume)), 0);

    press(kBankUp);
    input("E2 00 40");
    input("E8 00 20");
    EXPECT_EQ(value(part(2, Volume)), 127);
    EXPECT_EQ(value(part(10, Volume)), 64);
    EXPECT_EQ(value(*m_tables.masterFader), 32);
}

// The first move after a page is drawn must send the title and all eight values. A single field
// would leave the page's labels above it.
TEST_F(Strips, APageDrawnOverTheFaderValuesIsNoLongerCoveredByThem)
{
    startActive();
    input("E2 00 40");
    ASSERT_EQ(line(1), "FADER");

    // Choosing a strip draws its page; the next fader move shows all the values again, not one field.
    press(kFirstSelect + 1);
    EXPECT_EQ(line(1), "Level  Depth");
    input("E2 00 41");
    EXPECT_EQ(line(1), "FADER");
    EXPECT_EQ(line(2), "100    100    65     100    100    100    100    100");
}

TEST_F(Strips, AFaderKeepsToItsParametersRangeAndCompareModeRefusesEveryEdit)
{
    m_tables.faders[1][0] = part(1, Depth); // from 10 to 90
    startActive();
    input("E1 7F 7F");
    EXPECT_EQ(value(part(1, Depth)), 90);
    input("E1 00 00");
    EXPECT_EQ(value(part(1, Depth)), 10);

    // In compare mode both a fader and an encoder must leave the values alone and send nothing, so
    // the values and an emptied port are noted first.
    core().data().setCompareMode(true);
    ASSERT_TRUE(core().data().compareMode());
    const int volume = value(part(0, Volume));
    const int depth = value(part(0, Depth));
    core().port.takeSent();
    input("E0 00 40");
    turn(1, 4);
    EXPECT_EQ(value(part(0, Volume)), volume);
    EXPECT_EQ(value(part(0, Depth)), depth);
    EXPECT_THAT(core().port.takeSentHex(), IsEmpty());
}

TEST_F(Strips, TheMotorsFollowTheParameters)
{
    m_tables.faders[1][0] = paramAddress(0x41, 1, 3); // a wave number
    startActive();
    setValue(part(0, Volume), 64);
    setValue(*m_tables.faders[1][0], 300);
    setValue(part(2, Volume), 0);
    setValue(*m_tables.masterFader, 127);
    update(IControlSurface::DriveFaders);
    // Eight strips and the master make nine positions in channel order. The wave number 300 lies
    // above 127 and sends the top position.
    EXPECT_THAT(takeSent(), ElementsAre("E0 38 40", "E1 7F 7F", "E2 00 00", _, _, _, _, _, "E8 7F 7F"));
}

TEST_F(Strips, ABankChangeSendsThePositionsOnTwoFlushes)
{
    startActive();
    press(kBankDown);
    EXPECT_THAT(takeSent(), IsEmpty());

    // Holding and releasing are separate inputs, and each one flushes. The first brings the lights
    // and positions, the second the nine positions once more.
    hold(kBankUp);
    EXPECT_THAT(takeSent(), AllOf(Contains(StartsWith("E8")), Contains(led(kFirstSelect, false))));
    release(kBankUp);
    EXPECT_THAT(takeSent(), AllOf(SizeIs(9), Each(StartsWith("E"))));
    press(kBankUp);
    EXPECT_THAT(takeSent(), IsEmpty());

    press(kBankDown);
    EXPECT_THAT(takeSent(), Contains(led(kFirstSelect, true)));

    // A reset moves to the first bank but keeps the bank last driven, so two flushes follow again.
    hold(kBankUp);
    update(IControlSurface::ResetStrips);
    takeSent();
    constexpr int kWithoutAction = 30;
    press(kWithoutAction);
    // The press is two inputs, hold and release, so 2 × 9 = 18 positions go out; the next press
    // finds nothing left to send.
    EXPECT_THAT(takeSent(), AllOf(SizeIs(18), Each(StartsWith("E"))));
    press(kWithoutAction);
    EXPECT_THAT(takeSent(), IsEmpty());
}

TEST_F(Strips, TheStripKeysMuteOrSoloByView)
{
    startActive();
    press(kFirstStrip);
    EXPECT_TRUE(controller().isPartMuted(0));
    EXPECT_THAT(takeSent(), ElementsAre(led(kFirstStrip, false)));
    // Muting sends Volume 0 for the part. The strip light is lit while the part sounds, and in
    // solo view while it is soloed.
    EXPECT_THAT(core().port.takeSentHex(), ElementsAre(EndsWith("37 00 03 00 F7")));

    press(kSoloView);
    EXPECT_THAT(takeSent(), IsSupersetOf({led(kSoloView, true), led(kFirstStrip + 1, false)}));
    press(kBankUp);
    takeSent();
    press(kFirstStrip + 1);
    EXPECT_TRUE(controller().isPartSoloed(9));
    EXPECT_THAT(takeSent(), ElementsAre(led(kFirstStrip + 1, true)));
}

TEST_F(Strips, WithTheModifierAStripsStateGoesToEveryPart)
{
    startActive();
    press(kFirstStrip + 3);
    hold(kModifier);
    // The first press copies strip 3's mute to all sixteen parts, and the next one flips them
    // together. Releasing the modifier starts over, so the last press copies "not muted" instead
    // of muting everything.
    press(kFirstStrip + 3);
    EXPECT_TRUE(controller().isPartMuted(15));
    EXPECT_EQ(takeSent().back(), led(kMark, true));
    press(kFirstStrip + 3);
    EXPECT_FALSE(controller().editorBlocks().anyMute());

    release(kModifier);
    hold(kModifier);
    press(kFirstStrip + 3);
    EXPECT_FALSE(controller().editorBlocks().anyMute()) << "the first press never flips";
}

} // namespace
