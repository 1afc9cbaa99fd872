/*
 * Checks how MIDI ports are named, followed and fed. Name clean-up and message assembly are called
 * directly with fixed input, while unplugging and replugging runs through a whole EditorRig. The
 * flood test puts a simulated backend under a real MidiSystem and holds its listener back, so that
 * messages pile up between the sending thread and the delivering one.
 */
#include "host/midi/message_assembler.h"
#include "host/midi/simulated_backend.h"
#include "host/midi/system_backends.h"
#include "simulator/sysex.h"
#include "tests/support/editor_rig.h"

#include <gmock/gmock.h>

#include <future>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(MidiPorts, AlsaNamesLoseTheirChangingNumbers)
{
    // Client and port numbers such as "20:0" are cut off. The first and third names then coincide,
    // so the later one gets "#2", and the order of the list is kept.
    EXPECT_THAT(stableAlsaNames({"Rack:Rack MIDI 1 20:0", "Through:Port-0 14:0", "Rack:Rack MIDI 1 24:0"}),
                ElementsAre("Rack:Rack MIDI 1", "Through:Port-0", "Rack:Rack MIDI 1 #2"));
}

TEST(MidiPorts, TheEditorFollowsAPortThatGoesAndComesBack)
{
    constexpr zeph::Address kLevel{0x41, 0x00, 0x20};
    const QUuid output = MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Output);
    EditorRig rig;

    rig.setPlugged(false);
    // Differs from the 12 set after replugging, so finding 12 in the module proves that the second
    // edit arrived.
    rig.setValue(kLevel, 11);
    EXPECT_THAT(rig.takeSent(), IsEmpty());
    // The host must also be told to drop its binding to the output, which is looked up by the
    // identifier made from port name and direction.
    EXPECT_THAT(rig.session().site().bindingCalls(),
                testing::Contains(HostSite::BindingCall{HXBindOperation::Remove, output}));

    rig.setPlugged(true);
    rig.setValue(kLevel, 12);
    EXPECT_EQ(rig.module().value(kLevel), 12);
    rig.receiveBank(4);
    EXPECT_EQ(rig.storedRecord(4, 63), rig.module().storedVoice(4, 63).record());
}

// ALSA's client library joins the pieces of a system-exclusive message until one ends in F7, so a message
// cut off at the sender reaches the port glued to whatever follows it; JACK hands over each piece alone.
TEST(MidiPorts, OnlyWholeSystemExclusiveMessagesLeaveThePort)
{
    const Bytes dump = fromHex("F0 7D 21 22 41 00 00 01 02 F7");
    std::size_t longestData = 0;
    for (const zeph::VoiceLayout& layout : zeph::theModule().layouts)
        for (const zeph::DumpMessage& message : layout.dumpMessages())
            longestData = std::max<std::size_t>(longestData, message.size);
    // Sized from the module's own layouts, so the case below fails if the assembler's limit is too
    // small for a real dump, framing included.
    const Bytes longestDump = zeph::sysex::bulkDump(0, {}, Bytes(longestData));
    ASSERT_GT(longestDump.size(), longestData);
    Bytes overlong(2 * MessageAssembler::kLongestExclusive, 0x11);
    overlong.front() = 0xF0;
    // Ten bytes past the limit the message is already being discarded, yet the clock must still
    // come out. The final F7 ends the discarding, so the dump that follows is delivered.
    overlong[MessageAssembler::kLongestExclusive + 10] = 0xF8;
    overlong.back() = 0xF7;
    const auto joined = [](std::initializer_list<Bytes> pieces) {
        Bytes all;
        for (const Bytes& piece : pieces)
            all.insert(all.end(), piece.begin(), piece.end());
        return all;
    };
    // Each case holds its name, the pieces as they arrive and the messages expected. A status byte
    // such as 90 or F0 abandons an unfinished message, whereas data bytes such as 00 01 merely
    // continue it. F8 interrupts nothing and comes out before the dump around it, which is
    // complete only at its F7.
    const std::tuple<const char*, std::vector<Bytes>, std::vector<Bytes>> cases[]{
        {"joined to the next dump", {joined({fromHex("F0 7D 21 22 41"), dump})}, {dump}},
        {"joined to a note", {fromHex("F0 7D 21 90 3C 40")}, {fromHex("90 3C 40")}},
        {"before the next dump", {fromHex("F0 7D 21 22 41"), dump}, {dump}},
        {"never ended", {fromHex("F0 7D 21 22 41"), fromHex("00 01")}, {}},
        {"a dump in pieces",
         {Bytes(dump.begin(), dump.begin() + 4), Bytes(dump.begin() + 4, dump.end())},
         {dump}},
        {"a clock inside a dump", {fromHex("F0 7D 21 F8 22 41 00 00 01 02 F7")}, {fromHex("F8"), dump}},
        {"the module's longest dump", {longestDump}, {longestDump}},
        {"longer than any dump, with a clock past the limit", {overlong, dump}, {fromHex("F8"), dump}},
        {"longer than any dump and never ended",
         {fromHex("F0 7D 21"), Bytes(MessageAssembler::kLongestExclusive, 0x11), Bytes(100, 0x11),
          fromHex("90 3C 40")},
         {fromHex("90 3C 40")}},
    };
    for (const auto& [what, pieces, delivered] : cases) {
        SCOPED_TRACE(what);
        std::vector<Bytes> received;
        // A new assembler for each case, since an unfinished message is carried over from one
        // take() to the next.
        MessageAssembler port([&](MidiMessage message) { received.push_back(std::move(message)); });
        for (const Bytes& piece : pieces)
            port.take(piece);
        EXPECT_EQ(received, delivered);
    }
}

namespace {

/// The simulated module's ports, with a way to make its input deliver any message.
class FloodingBackend : public SimulatedBackend {
public:
    using SimulatedBackend::SimulatedBackend;
    void deliver(const MidiMessage& message) { sendToEditor(message); }
};

} // namespace

TEST(MidiPorts, AFloodThatTheListenerCannotKeepUpWithIsDroppedInsteadOfQueuedWithoutEnd)
{
    constexpr int kFlood = 50000;
    const MidiMessage note{0x90, 0x3C, 0x40};
    const MidiMessage last{0x80, 0x3C, 0x00};
    zeph::SimulatedModule module;
    auto backend = std::make_unique<FloodingBackend>(module);
    // Taken before ownership moves into the MIDI system, and valid only as long as that lives.
    FloodingBackend& port = *backend;
    // What the listener uses outlives the MIDI system, whose thread may still deliver what is queued as the
    // test ends.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> delivered = 0;
    std::atomic<bool> lastArrived = false;
    std::vector<std::unique_ptr<MidiBackend>> backends;
    backends.push_back(std::move(backend));
    MidiSystem midi(std::move(backends));
    ASSERT_TRUE(midi.open(MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Input)));

    midi.setListener([&](uint32_t, const MidiMessage& message) {
        released.wait(); // a listener that falls behind
        ++delivered;
        lastArrived = lastArrived || message == last;
    });
    // Runs while the listener is blocked, so deliver() must return without waiting for it;
    // otherwise release would never be reached.
    for (int count = 0; count < kFlood; ++count)
        port.deliver(note);
    release.set_value();
    // Sent again at each poll, because a single copy could itself be dropped while the queue is
    // still full.
    ASSERT_TRUE(waitUntil([&] { return port.deliver(last), lastArrived.load(); }));
    // Fewer than 25000 calls, counting the repeated last message, means that over half of the
    // flood was dropped.
    EXPECT_LT(delivered, kFlood / 2);
}
