/*
 * Checks when the surface takes and gives up control, and what it sends in answer to keys, editor
 * updates, bulk receives and opened files. The activate key works by itself, while following the
 * host's mode or handing over to a mode key also needs setSurfaceSupported(true). The tests cause
 * one event at a time and compare what takeSent() returns, often the complete output in order.
 */
#include "platform/utilities/time_scale.h"
#include "tests/core/api/surface/surface_fixture.h"

#include <thread>

namespace {

using namespace SurfaceKey;
using namespace testing;
using SurfaceManager = SurfaceFixture;

TEST_F(SurfaceManager, AsShippedItIsSilent)
{
    // The rig is built without the sample tables, so the port has to be attached by hand instead
    // of through start(). Destroying the rig before the last check includes whatever teardown
    // might send.
    m_rig = std::make_unique<TransferRig>();
    EXPECT_EQ(core().api().MAPI_midiPortCount(), 1);
    core().api().MAPI_attachMidiPort(&m_port, &core().prefs, VantoIMemAPI::kSurfacePort, nullptr);
    core().data().requestMultiBulk();
    ASSERT_TRUE(m_rig->runUntilComplete());

    const Bytes before = core().editBuffer();
    EXPECT_TRUE(QMetaObject::invokeMethod(&core().data(), "updateRemote"));
    press(kActivate);
    input("E0 7F 7F");
    turn(0, 4);
    EXPECT_EQ(core().editBuffer(), before);
    m_rig.reset();
    EXPECT_THAT(takeSent(), IsEmpty());
}

TEST_F(SurfaceManager, TheModeKeysTakeAndGiveUpTheSurface)
{
    start();
    input("E0 00 00");
    press(kFirstMode);
    update(IControlSurface::FullUpdate);
    EXPECT_EQ(value(part(0, Volume)), 100);
    EXPECT_THAT(takeSent(), IsEmpty());

    press(kActivate);
    const Messages sent = takeSent();
    EXPECT_EQ(sent.front(), led(0, false));
    EXPECT_THAT(sent, Not(Contains(led(kFirstMode, false))));
    // Activation ends with both display lines, padded to 55 characters, then the page's own
    // message, and the activate light last.
    EXPECT_THAT(std::vector(sent.end() - 4, sent.end()),
                ElementsAre(display(0x00, "Level  Depth" + std::string(43, ' ')),
                            display(0x38, "100    20" + std::string(46, ' ')), "B0 70 01",
                            led(kActivate, true)));

    press(kFirstMode);
    EXPECT_THAT(takeSent(), IsEmpty());
    controller().setSurfaceSupported(true);
    // With support switched on the same key gives up the surface. The turn that follows must add
    // nothing to the one light message.
    press(kFirstMode);
    turn(0, 1);
    EXPECT_THAT(takeSent(), ElementsAre(led(kActivate, false)));
}

TEST_F(SurfaceManager, TheHostsModeActivatesItAndTeardownPutsTheLightOut)
{
    start();
    controller().setSurfaceMode(true);
    update(IControlSurface::FollowHostMode);
    EXPECT_THAT(takeSent(), IsEmpty());

    controller().setSurfaceSupported(true);
    // Position 0x38 is the start of the second line: RedrawValues sends the values and leaves the
    // labels as they are.
    update(IControlSurface::FollowHostMode | IControlSurface::RedrawValues);
    EXPECT_THAT(takeSent(), ElementsAre(led(kActivate, true), StartsWith("F0 7D 10 2B 0E 60 38")));
    update(IControlSurface::Deactivate);
    update(IControlSurface::RedrawPage);
    EXPECT_THAT(takeSent(), ElementsAre(led(kActivate, false)));

    update(IControlSurface::FollowHostMode);
    // Destroying the rig while the surface is active must itself put the light out, hence two
    // messages from one check.
    m_rig.reset();
    EXPECT_THAT(takeSent(), ElementsAre(led(kActivate, true), led(kActivate, false)));
}

TEST_F(SurfaceManager, WithEmptyTablesNothingHappens)
{
    m_tables = {};
    start();
    controller().setSurfaceSupported(true);
    controller().setSurfaceMode(true);
    for (const int flags : {0x20, 0x0F, 0x9F})
        update(flags);
    for (const char* message : {"90 00 7F", "E0 7F 7F", "E8 7F 7F", "B0 10 01", "B0", ""})
        input(message);
    EXPECT_THAT(takeSent(), IsEmpty());
    EXPECT_THAT(m_focus, IsEmpty());
}

TEST_F(SurfaceManager, OnlyWholeMessageStringsAreSent)
{
    // A string holds a byte count, a separator and hex digits. Only the last two are sent, which
    // shows that a newline may separate and that lower case is accepted. The others fail on a
    // missing part, a two-byte message, a negative count, a count of 5 for 4 bytes, bad digits,
    // 513 bytes, or a total length of 512 characters.
    m_tables.initMessages = {"",
                             "3",
                             "2,C001",
                             "-4,F07D01F7",
                             "5,F07D01F7",
                             "3,90zz7F",
                             "513," + QString(1026, '0'),
                             "3,B00102," + QString(503, ' '),
                             "4\nf07d01F7",
                             "3,903F7F"};
    startActive();
    update(IControlSurface::Initialise);
    EXPECT_THAT(takeSent(), ElementsAre("F0 7D 01 F7", led(31, true)));

    update(IControlSurface::Deactivate);
    // The init strings go out again with a new activation; here they are what lights key 31.
    press(kActivate);
    EXPECT_THAT(takeSent(), Contains(led(31, true)));
}

TEST_F(SurfaceManager, AReceiveAndAnOpenedFileShowEverythingAfresh)
{
    m_tables.initMessages = {"3,B07F00"};
    startActive();
    // Muting part 0 puts its strip light out, so the light in the later output shows that the
    // receive cleared the mute.
    press(kFirstStrip);
    takeSent();
    core().data().requestMultiBulk();
    ASSERT_TRUE(m_rig->runUntilComplete());
    const Messages afterReceive = takeSent();
    EXPECT_EQ(afterReceive.front(), "B0 7F 00");
    EXPECT_THAT(afterReceive, Contains(led(kFirstStrip, true))) << "the receive has ended the mute";
    EXPECT_THAT(afterReceive.back(), StartsWith("E8"));

    core().data().updateRemote();
    EXPECT_EQ(takeSent(), afterReceive);

    const QString file = scratchPath("library.w9e");
    ASSERT_TRUE(core().api().lockedMemory()->saveLibraryFile(file));
    ASSERT_TRUE(core().api().lockedMemory()->openLibraryFile(file));
    EXPECT_EQ(takeSent(), afterReceive);
}

TEST_F(SurfaceManager, InputFromTheMidiThreadReachesTheEditorAndThePageComesBack)
{
    setTimeScale(0.01);
    m_tables.holdTime = 300;
    startActive();
    bool dirty = false;
    QObject::connect(&core().data(), &VantoIMemAPIQObject::onDirty, [&](bool now) { dirty = now; });
    for (const char* fader : {"E0 00 40", "E0 00 20"}) {
        // The input is handled on another thread and m_screen has no lock, so the thread is joined
        // before the screen is read. Afterwards waitUntil() gives the short hold time a chance to
        // run out.
        std::thread([&] { input(fader); }).join();
        EXPECT_EQ(line(1), "FADER");
        ASSERT_TRUE(waitUntil([&] { return line(1) == "Level  Depth"; }));
    }
    EXPECT_EQ(line(2), "32     20");
    EXPECT_TRUE(dirty);
    EXPECT_TRUE(core().data().isModified());
    EXPECT_THAT(m_focus, ElementsAre(Triple{0x37, 0, Volume}, Triple{0x37, 0, Volume}));
    EXPECT_THAT(m_windows, IsEmpty());
}

} // namespace
