/*
 * Checks MIDI traffic between core and host in both directions. Outgoing messages pass from the
 * core's proxy to the bound port, and the rig's host records the events and binding changes for a
 * test to take. Incoming events are offered in batches to a filter, which removes those it accepts
 * and hands them, on another thread, to a proxy that keeps them. As that delivery is asynchronous,
 * the intake tests send a marker last and compare what came before it.
 */
#include "shell/midi/event_filter.h"
#include "shell/midi/input_output.h"
#include "tests/shell/shell_rig.h"
#include "tests/support/no_new_threads.h"

#include <thread>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Starts each test with ports chosen and the host's records emptied, so that expectations cover
// only what the test itself causes.
class Ports : public testing::Test, public ShellRig {
protected:
    Ports()
    {
        initialise();
        EXPECT_FALSE(proxy().send(kNote)) << "nothing is bound yet";
        choosePorts();
        host.takeBindings();
        host.takeSent();
    }
    TMIDIProxyInOut& proxy() { return *core().MAPI_midiPort(0); }

    const Bytes kNote = fromHex("93 3C 64");
};

TEST_F(Ports, MessagesLeaveAsHostEvents)
{
    EXPECT_TRUE(proxy().send(kNote));
    // A system real-time byte, data without a status byte, an overlong message and an empty one
    // are reported as sent, yet none reaches the host: only two events are found below.
    for (const char* dropped : {"F8", "3C 64", "B0 01 02 03 04 05", ""})
        EXPECT_TRUE(proxy().send(fromHex(dropped))) << dropped;
    EXPECT_TRUE(proxy().send(fromHex("F0 7D 10 01 02 03 04 05 06 07 F7")));

    const auto sent = host.takeSent();
    ASSERT_EQ(sent.size(), 2u);
    const HXEvent& note = sent[0].event;
    // The status byte 93 is split up: its low half becomes channel 3, and the two data bytes are
    // padded with zeros to four.
    EXPECT_THAT(std::tie(note.kind, note.port, note.channel, note.length, note.flags),
                testing::FieldsAre(0x40u, kOutput.hostId, 3u, 0u, 1u));
    EXPECT_EQ(toHex(note.data), "3C 64 00 00");
    EXPECT_EQ(sent[1].event.kind, 0x10000u);
    // The block starts after F0 but keeps the closing F7, so 11 bytes become 10.
    EXPECT_EQ(toHex(sent[1].block), "7D 10 01 02 03 04 05 06 07 F7");
    // The dropped messages came between these two, so they use up no sequence number.
    EXPECT_EQ(sent[1].event.sequence, note.sequence + 1);
}

TEST_F(Ports, TheHostHearsOfEachChangeOfBinding)
{
    proxy().bindPorts(kInput.id, kOutput.id, 0);
    // Binding the same ports again is no change and is not reported.
    EXPECT_THAT(host.takeBindings(), IsEmpty());
    proxy().bindPorts({}, kOtherOutput.id, 0);
    // Replacing output 2 by 3 makes a single entry, which begins with 3 instead of 1, and no
    // release of 2. The input, now unbound, is released with a 0.
    EXPECT_THAT(host.takeBindings(), ElementsAre("3 3 -1", "0 1 -1"));
    proxy().bindPorts(kInput.id, {}, 1);
    EXPECT_THAT(host.takeBindings(), ElementsAre("0 3 0- Remote", "1 1 0- Remote"));

    host.bindAnswer = E_FAIL;
    // A refused binding does not count as made, so the same call asks the host again.
    for (int attempt = 0; attempt < 2; ++attempt)
        proxy().bindPorts(kInput.id, kOutput.id, 0);
    EXPECT_THAT(host.takeBindings(), ElementsAre("1 2 -1", "1 2 -1"));
    EXPECT_TRUE(proxy().send(kNote)) << "a refused port is used all the same";

    services().rescanPorts();
    EXPECT_FALSE(proxy().send(kNote));
}

TEST(PortInterfaces, AreAskedForAtEachListingUntilTheHostGivesThem)
{
    ShellRig rig;
    rig.host.withholdsPorts = true;
    rig.initialise();
    rig.choosePorts();
    EXPECT_FALSE(rig.core().MAPI_midiPort(0)->send(fromHex("93 3C 64")));

    rig.host.withholdsPorts = false;
    rig.services().rescanPorts();
    rig.choosePorts();
    // Nothing took the bindings earlier, so these two entries also show that the first choice of
    // ports never reached the host.
    EXPECT_THAT(rig.host.takeBindings(), ElementsAre("1 2 -1", "1 1 -1"));
    EXPECT_TRUE(rig.core().MAPI_midiPort(0)->send(fromHex("93 3C 64")));
}

TEST_F(Ports, AreNamedByHostIdAndName)
{
    const auto& accessor = dynamic_cast<IMIDIPortAccessor&>(proxy());
    EXPECT_EQ(TMIDITransport::ports(&proxy(), true), host.outputs);
    EXPECT_EQ(accessor.portName(kOutput.id), "2;Out");
    EXPECT_EQ(accessor.portName({}), "<unknown port name>");
    EXPECT_EQ(accessor.portIdByName("2;Out", true), kOutput.id);
    // The bare name is not enough; the lookup needs the number in front of it.
    EXPECT_TRUE(accessor.portIdByName("Out", true).isNull());
    EXPECT_TRUE(proxy().boundPortId(PortDirection{2}).isNull());
}

TEST_F(Ports, AnUnpluggedPortIsBoundAgainWhenItReturns)
{
    struct Sink : IHXProgressSink {
        void progress(int minimum, int value, int maximum, const char16_t* text) override
        {
            reports << QString("%1 %2 %3 ").arg(minimum).arg(value).arg(maximum) + QString::fromUtf16(text);
        }
        void done(int, HRESULT) override {}
        QStringList reports;
    } recall;
    const auto changePorts = [&](const std::vector<MIDIPortInfo>& outputs) {
        host.outputs = outputs;
        // The host must get its answer while the GUI thread is blocked; settling afterwards lets
        // the change take effect.
        whileGuiIsBlocked([&] { EXPECT_EQ(host.sink->onNotify(kHXPortsChanged), S_FALSE); });
        settle();
    };

    changePorts({});
    // Only the output is released, as the input is still listed.
    EXPECT_THAT(host.takeBindings(), ElementsAre("0 2 -1"));
    EXPECT_FALSE(proxy().send(kNote));
    onHostThread([&] { EXPECT_EQ(as<IHXServices>()->startTotalRecall(true, &recall, 0), E_FAIL); });
    EXPECT_THAT(recall.reports, ElementsAre("0 0 100 VANTO-ZEPH QZ Editor ports are not setup!"));
    EXPECT_EQ(as<IHXServices>()->cancelTotalRecall(), E_ABORT);

    // The port returns with the same id but host number 9. It is recognised by its id, while
    // events go out under the new number.
    changePorts({{9, kOutput.id, kOutput.name}});
    EXPECT_THAT(host.takeBindings(), ElementsAre("1 2 -1"));
    EXPECT_TRUE(proxy().send(kNote));
    EXPECT_EQ(host.takeSent().at(0).event.port, 9u);
}

/// A proxy that keeps what it would hand to the core.
class ListeningProxy : public TInputOutput {
public:
    using TInputOutput::TInputOutput;

    int receiveMessage(std::span<const std::uint8_t> bytes, bool prependF0, bool shortMessage) override
    {
        EXPECT_NE(std::this_thread::get_id(), m_testThread);
        // Exactly one flag is set: system exclusive arrives without its F0, which is noted in the
        // text, and other messages arrive whole.
        EXPECT_NE(prependF0, shortMessage);
        const std::lock_guard lock(m_mutex);
        m_received.push_back((prependF0 ? "(F0) " : "") + toHex(bytes));
        return 0;
    }

    std::vector<std::string> received()
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    // Taken during construction, which happens on the test's thread.
    const std::thread::id m_testThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::vector<std::string> m_received;
};

class Intake : public testing::Test, public ShellRig {
protected:
    Intake()
    {
        initialise();
        proxy.bindPorts(kInput.id, {}, 0);
        filter.setPorts(&core(), {&proxy});
        filter.setEnabled(true);
    }

    /// Everything delivered ahead of a last message sent now.
    std::vector<std::string> delivered()
    {
        EventBatch().add(kInput.hostId, fromHex("F0 F7")).offerTo(filter);
        std::vector<std::string> messages;
        EXPECT_TRUE(waitUntil([&] {
            messages = proxy.received();
            return !messages.empty() && messages.back() == "(F0) F7";
        }));
        // Cuts off the marker. If the wait failed with nothing received, max turns 0 into 1, so
        // the new size is 0 instead of wrapping round.
        messages.resize(std::max<std::size_t>(messages.size(), 1) - 1);
        return messages;
    }

    // The host belongs to a base class and so exists before the proxy is built. The filter is
    // declared later and destroyed first, while its proxy still exists.
    ListeningProxy proxy{nullptr, host.identity(), &host, 0};
    CompIHXEventFilter filter;
    const Bytes kReply = fromHex("F0 7E 7F 06 02 7D 00 0C 2A 05 00 00 00 7F F7");
};

TEST_F(Intake, OnlySystemExclusiveFromTheBoundPortReachesTheMainPair)
{
    EventBatch notInput;
    EXPECT_EQ(notInput.add(kInput.hostId, kReply).offerTo(filter, 0), S_OK);
    EXPECT_EQ(notInput.left(), 1u);

    EventBatch ended;
    ended.endWalk = true;
    ended.add(kInput.hostId, kReply).add(kInput.hostId, kReply).offerTo(filter);
    EXPECT_EQ(ended.left(), 1u);

    // The first event is a channel message and the second comes from port 7, which is not bound,
    // so neither is delivered.
    EventBatch()
        .add(kInput.hostId, fromHex("92 3C 64"))
        .add(7, kReply)
        .add(kInput.hostId, kReply)
        .offerTo(filter);
    EXPECT_THAT(delivered(), ElementsAre("(F0) 7E 7F 06 02 7D 00 0C 2A 05 00 00 00 7F F7"));
}

TEST_F(Intake, AnActiveProxyAlsoGetsChannelMessages)
{
    // One message for each channel status from 8 to E, on differing channels; C and D carry one
    // data byte instead of two.
    const std::vector<std::string> messages{"81 3C 00", "92 3C 64", "A3 3C 01", "B4 07 7F",
                                            "C5 10",    "D6 20",    "EF 00 40"};
    proxy.setActive(true);
    EventBatch batch;
    for (const std::string& message : messages)
        batch.add(kInput.hostId, fromHex(message));
    batch.add(kInput.hostId, fromHex("F8")).offerTo(filter);
    EXPECT_EQ(delivered(), messages);
}

TEST_F(Intake, AFullBufferDropsTheNewestEvent)
{
    std::vector<std::string> expected;
    EventBatch batch;
    for (int i = 0; i < 1025; ++i) {
        // The index is split into 7-bit halves to keep the data bytes below 80: 200 becomes 01 48,
        // and the last, 1024, becomes 08 00.
        const Bytes message{0xF0, std::uint8_t(i / 128), std::uint8_t(i % 128), 0xF7};
        batch.add(kInput.hostId, message);
        expected.push_back("(F0) " + toHex(std::span(message).subspan(1)));
    }
    // Of 1025 messages 1024 fit, so the one with index 1024 is lost.
    expected.pop_back();
    {
        // Holding the core's lock stops delivery, so no room appears while the batch is offered.
        const MemAPILock stall(&core());
        batch.offerTo(filter);
    }
    // The marker would itself be dropped by a full buffer, so wait until delivery has begun.
    ASSERT_TRUE(waitUntil([&] { return !proxy.received().empty(); }));
    EXPECT_EQ(delivered(), expected);
}

TEST_F(Intake, DisablingDropsWhatWaitsAndTakesNoMore)
{
    {
        const MemAPILock stall(&core());
        EventBatch().add(kInput.hostId, kReply).offerTo(filter);
        // Disabled while the lock still keeps the reply from the proxy.
        filter.setEnabled(false);
    }
    EventBatch late;
    late.add(kInput.hostId, kReply).offerTo(filter);
    EXPECT_EQ(late.left(), 1u);

    // Enabled again so that the marker gets through; neither reply may come ahead of it.
    filter.setEnabled(true);
    EXPECT_THAT(delivered(), IsEmpty());
}

} // namespace

// The first batch starts the thread that takes input into the core. Where none can start, the batch is left
// to the host, and input is taken once one can.
TEST_F(Intake, WhereNoThreadCanStartNothingIsTakenUntilOneCan)
{
    EventBatch first;
    {
        const NoNewThreads none;
        // The filter reports success even though it takes nothing; only the event left in the
        // batch shows it.
        EXPECT_EQ(first.add(kInput.hostId, kReply).offerTo(filter), S_OK);
    }
    EXPECT_EQ(first.left(), 1u);
    // Threads can start again here, so the marker is delivered. The first reply is not, because it
    // stayed with the host.
    EXPECT_THAT(delivered(), IsEmpty());
}
