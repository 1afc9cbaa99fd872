/*
 * Covers the path from a textual parameter address to a live refresh. Text is parsed into
 * segments, an index picks one concrete address out of them, and observers registered at such
 * addresses are told when a value changes. Each binding test has a core of its own and clears sent
 * messages or counters before the step it checks.
 */
#include "core/api/binding/named_address.h"
#include "platform/memapi/simple_notifier.h"
#include "tests/support/core_rig.h"

#include <QCoreApplication>
#include <gmock/gmock.h>

#include <map>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Segment = IMemAPI::TSingleAddress;

constexpr char kCutoff[] = "FEkNormalElementFilter/kNrmElmFilterCutoffFreq";

std::string hexAddress(const IMemAPI::TSingleBaseAddress& address)
{
    return toHex(paramAddress(address.high, address.mid, address.low));
}

TEST(NamedAddressTest, ParsesIntoSegments)
{
    // FE is read as the signed byte -2, which leaves the mid to the index given later; 16 is the
    // number of indexes covered when the text names none.
    EXPECT_THAT(parseNamedAddress(kCutoff), ElementsAre(Segment{{0x43, -2, 0x01}, 0, 16}));
    EXPECT_THAT(parseNamedAddress("7fkNormalCommonChorus/kNrmChoType"),
                ElementsAre(Segment{{0x40, 2, 0}, 0, 16}));
    EXPECT_THAT(parseNamedAddress("03kNoBlock/kNoName"), ElementsAre(Segment{{0, 3, 0}, 0, 16}));
    EXPECT_THAT(parseNamedAddress("0"), IsEmpty());
    EXPECT_EQ(parseNamedAddress("00" + std::string(100, ';')).size(), 16u);
}

TEST(NamedAddressTest, ResolvesAtAnIndex)
{
    // Indexes run on across segments. The first covers 0 to 15, so 17 is entry 17 - 16 = 1 of the
    // second and gives 4A 01 02. The leading 04 limits that one to four entries, which puts 20 -
    // 16 = 4 outside.
    const std::string twoSegments = std::string(kCutoff) + ";04FEkDrumKeyEQ/kDrmKeyEQ1Freq";
    // FE puts the index itself in the mid and FD the index plus one. A fixed mid such as 03
    // ignores the index. With @ the index is added to the low byte, within 16 entries; # also goes
    // beyond them, so index 16 turns 20 into 30.
    const struct {
        std::string text;
        int index;
        const char* address;
    } cases[] = {
        {kCutoff, 2, "43 02 01"},
        {kCutoff, 16, "none"},
        {"FDkNormalElementFilter/kNrmElmFilterCutoffFreq", 2, "43 03 01"},
        {"FEkDrumKeyEQ/kDrmKeyEQ1Freq", 72, "4A 48 02"},
        {"FEkDrumKeyEQ/kDrmKeyEQ1Freq", 73, "none"},
        {"03kNormalElementAmplitude/kNrmElmLevel", 99, "41 03 20"},
        {"03kNormalElementAmplitude/knrmelmlevel", 0, "00 03 00"},
        {"03kNormalElementAmplitude/@kNrmElmLevel", 2, "41 03 22"},
        {"03kNormalElementAmplitude/@kNrmElmLevel", 16, "none"},
        {"03kNormalElementAmplitude/#kNrmElmLevel", 16, "41 03 30"},
        {"00kNormalCommon", 5, "40 00 01"},
        {"00kNormalCommonExtra/kNrmComReleaseTime", 0, "40 70 4A"},
        {"00kNormalCommonLFO/kNrmComLFORandomSpeedDepth", 0, "40 06 25"},
        {"FEkPluginElement/kPlgElmHPFCutoffFreq", 3, "4C 10 22"},
        {twoSegments, 17, "4A 01 02"},
        {twoSegments, 20, "none"},
    };
    for (const auto& each : cases) {
        const auto address = resolveAddress(parseNamedAddress(each.text), each.index);
        EXPECT_EQ(address ? hexAddress(*address) : "none", each.address) << each.text << " at " << each.index;
    }
}

TEST(BindingTest, RebindingMovesAWindowToAnotherElementWithoutMidi)
{
    CoreRig rig;
    rig.setValue(0x43, 0x00, 0x01, 10);
    rig.setValue(0x43, 0x02, 0x01, 12);
    rig.port.takeSent();
    QObject window;
    std::vector<int> reports;
    // The watch is made on a child of the window while rebinding names the window itself, so the
    // search has to go below it.
    auto* cutoff = CSimpleNotifier::watch(rig.api(), new QObject(&window), kCutoff, 0,
                                          [&reports](int value) { reports.push_back(value); });

    rig.api().MAPI_rebindProxies(&window, 2);
    EXPECT_EQ(hexAddress(cutoff->address()), "43 02 01");
    EXPECT_THAT(rig.port.takeSent(), IsEmpty());
    // Element 0 is no longer watched, so this 20 must not follow the 10 and the 12 in the reports.
    rig.setValue(0x43, 0x00, 0x01, 20);
    EXPECT_THAT(reports, ElementsAre(10, 12));

    // A negative index is refused and keeps the old binding, whereas one past the last element
    // disconnects.
    EXPECT_EQ(rig.api().MAPI_bindProxy(cutoff, -1), E_FAIL);
    EXPECT_TRUE(cutoff->isConnected());
    rig.api().MAPI_rebindProxies(&window, 16);
    EXPECT_FALSE(cutoff->isConnected());

    // Once closing down is announced, even the valid index 0 must not connect again.
    rig.api().MAPI_closingDown(true);
    rig.api().MAPI_rebindProxies(&window, 0);
    EXPECT_FALSE(cutoff->isConnected());
}

TEST(BindingTest, ChoosingABoardRefreshesItsParametersThroughTheTask)
{
    struct Counter : TMemProxyBasic {
        int refreshes = 0;
        void process(const quint8*, int, quint32) override
        {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            ++refreshes;
        }
    } bank, lastNative;
    CoreRig rig;
    rig.api().MAPI_registerObserver(&bank, IMemAPI::TSingleBaseAddress{0x4C, 0x10, 0x00}.key());
    rig.api().MAPI_registerObserver(&lastNative, IMemAPI::TSingleBaseAddress{0x4C, 0x20, 0x3F}.key());

    // Over and over, since a wake-up that is lost once in a while would leave a change undelivered.
    for (int round = 0; round < 100; ++round) {
        bank.refreshes = lastNative.refreshes = 0;
        // The value alternates between 2 and 3, so no round repeats the one before it.
        ASSERT_EQ(rig.setValue(0x4C, 0x20, 0x40, 2 + round % 2), S_OK);
        ASSERT_TRUE(waitUntil([&] { return bank.refreshes > 0 && lastNative.refreshes > 0; }));
    }
}

TEST(BindingTest, WhatAParameterDecidesRefreshesWithIt)
{
    struct Counter : TMemProxyBasic {
        int refreshes = 0;
        void process(const quint8*, int, quint32) override { ++refreshes; }
    };
    CoreRig rig;
    // Tempo sync decides which of speed and tempo speed is in use; delay time does not follow it.
    constexpr IMemAPI::TSingleBaseAddress kSync{0x40, 0x06, 0x04};
    // Map nodes stay where they are as others are added, so the registered pointers remain valid.
    std::map<short, Counter> counters; // by low byte
    for (const short low : {0x02, 0x03, 0x05})
        rig.api().MAPI_registerObserver(&counters[low], IMemAPI::TSingleBaseAddress{0x40, 0x06, low}.key());
    const auto refreshes = [&] {
        std::vector<int> counts;
        for (auto& [low, counter] : counters)
            counts.push_back(std::exchange(counter.refreshes, 0));
        return counts;
    };

    ASSERT_EQ(rig.setValue(kSync.high, kSync.mid, kSync.low, 1), S_OK);
    EXPECT_THAT(refreshes(), ElementsAre(1, 1, 0));

    // MAPI_setValue takes the low byte before the mid, unlike the rig's setValue. From another
    // thread the observers are not called during the write; they run once the GUI thread handles
    // its events.
    std::thread([&] { rig.api().MAPI_setValue(kSync.high, kSync.low, kSync.mid, 0); }).join();
    EXPECT_THAT(refreshes(), ElementsAre(0, 0, 0));
    settle();
    EXPECT_THAT(refreshes(), ElementsAre(1, 1, 0));
}

} // namespace
