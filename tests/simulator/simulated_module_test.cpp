/*
 * Talks to the simulated module in raw MIDI messages, written as hex, and compares its replies,
 * its stored voices and its edit buffer. Tests that write to the module take a dump that it made
 * itself and let frameFor give it another destination, so no voice data is spelled out here. Each
 * test, and each case of the frame test, has a module of its own, so nothing written carries over.
 * The last test goes through SimulatedPort and its thread.
 */
#include "simulator/simulated_module.h"
#include "simulator/simulated_port.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <future>

using namespace zeph;

namespace {

// Shows up as the low digit of the third byte: 21 is a request to device 1, 22 to device 2.
constexpr int kDevice = 1;

std::vector<Bytes> answerTo(SimulatedModule& module, std::string_view hex)
{
    return module.receive(fromHex(hex)).messages;
}

/// The dump of the first user bank's voice 9, framed for another place.
std::vector<Bytes> frameFor(SimulatedModule& module, const Bank& bank, int number)
{
    // The reply is a header, the data messages and a footer. Only the first and the last are
    // replaced, as the place is taken from them.
    std::vector<Bytes> frame = answerTo(module, "F0 7D 21 22 0E 00 09 F7");
    frame.front() = sysex::bulkDump(kDevice, bank.header(number));
    frame.back() = sysex::bulkDump(kDevice, bank.footer(number));
    return frame;
}

} // namespace

TEST(SimulatedModule, AnswersBothRequestFormsWithOneFrame)
{
    SimulatedModule module(kDevice);
    const std::vector<Bytes> frame = answerTo(module, "F0 7D 21 22 0E 00 05 F7");
    // Stops the test on a wrong size, since front and back need a frame that is not empty. The 2
    // stands for header and footer.
    ASSERT_EQ(frame.size(), theModule().layout(Kind::Normal).dumpMessages().size() + 2);
    // The byte before F7 is the checksum over count, address and data: 0E + 00 + 05 is 13 hex, and
    // 80 - 13 gives 6D. The footer has 0F in place of 0E and so ends in 6C.
    EXPECT_EQ(toHex(frame.front()), "F0 7D 01 22 00 00 0E 00 05 6D F7");
    EXPECT_EQ(toHex(frame.back()), "F0 7D 01 22 00 00 0F 00 05 6C F7");
    EXPECT_EQ(answerTo(module, "F0 7D 21 22 12 00 05 14 F7"), frame);
}

TEST(SimulatedModule, AnswersOnlyWhatIsMeantForIt)
{
    SimulatedModule module(kDevice);
    // With a drum voice in the buffer, the request with 2F is answered and the one with 0F is not.
    module.setEditBuffer(Voice(Kind::Drum));
    const std::pair<const char*, bool> cases[] = {
        {"F0 7E 01 06 01 F7", true},
        {"F0 7E 02 06 01 F7", false},
        {"F0 7D 22 22 0E 00 00 F7", false},
        {"F0 7D 21 22 0E 03 20 F7", false},
        {"F0 7D 21 22 0E 2F 00 F7", true},
        {"F0 7D 21 22 0E 0F 00 F7", false},
        {"F0 7D 21 22 0E F7", false},
        {"F0 7D 01 22 00 F7", false},
        {"90 3C 64", false},
        {"", false},
    };
    for (const auto& [message, answered] : cases)
        EXPECT_EQ(!answerTo(module, message).empty(), answered) << message;
}

TEST(SimulatedModule, CommitsOnlyAWholeFrame)
{
    using Frame = std::vector<Bytes>;
    // Restarted sends the header and first block twice, so a new header must discard what came
    // before. The changed byte lies in the data, and its checksum is left as it was, so the two no
    // longer agree.
    const struct {
        const char* name;
        std::function<void(Frame&)> change;
        bool committed;
    } cases[] = {
        {"whole", [](Frame&) {}, true},
        {"restarted",
         [](Frame& frame) {
             frame.insert(frame.begin(), {frame[0], frame[1]});
         },
         true},
        {"no footer", [](Frame& frame) { frame.pop_back(); }, false},
        {"block missing", [](Frame& frame) { frame.erase(frame.begin() + 3); }, false},
        {"byte changed", [](Frame& frame) { frame[2][10] ^= 1; }, false},
    };
    for (const auto& [name, change, committed] : cases) {
        SimulatedModule module(kDevice);
        Frame frame = frameFor(module, theModule().banks[1], 4);
        change(frame);
        for (const Bytes& message : frame)
            EXPECT_TRUE(module.receive(message).messages.empty());
        // Both places hold different factory voices at first, so equal records mean that the frame
        // was taken over.
        EXPECT_EQ(module.storedVoice(1, 4).record() == module.storedVoice(0, 9).record(), committed) << name;
    }
}

TEST(SimulatedModule, ADumpToTheEditBufferSetsTheKindAndTakesChanges)
{
    SimulatedModule module(kDevice);
    // Starts from the other kind, so that the dump has something to change.
    module.setEditBuffer(Voice(Kind::Drum));
    for (const Bytes& message : frameFor(module, theModule().editBuffer(Kind::Normal), 0))
        module.receive(message);
    // A single parameter change: address 41 03 20, value 2A.
    module.receive(fromHex("F0 7D 11 22 41 03 20 2A F7"));

    EXPECT_EQ(module.currentKind(), Kind::Normal);
    EXPECT_EQ(module.editBuffer(Kind::Normal).name(), module.storedVoice(0, 9).name());
    EXPECT_EQ(module.value({0x41, 0x03, 0x20}), 0x2A);
}

TEST(SimulatedModule, FactoryVoicesAreDistinctAndInRange)
{
    // Every name is compared, but parameters are read only for voices 0, 13, 26 and so on, to keep
    // the test short.
    constexpr int kCheckedOneIn = 13;
    const SimulatedModule module;
    std::set<std::string> names;
    for (const Bank& bank : theModule().banks) {
        for (int number = 0; number < bank.voiceCount; ++number) {
            const Voice voice = module.storedVoice(bank.category, number);
            EXPECT_TRUE(names.insert(voice.name()).second) << voice.name();
            if (number % kCheckedOneIn != 0)
                continue;
            for (const Address address : voice.addresses()) {
                const Spec& spec = *voice.spec(address);
                // A missing value counts as -1, which fails unless the scale itself holds -1.
                EXPECT_TRUE(!spec.available || spec.scale.contains(voice.value(address).value_or(-1)))
                    << voice.name() << ": " << spec.name;
            }
        }
    }
}

TEST(SimulatedPort, AnswersOnItsOwnThread)
{
    SimulatedModule module(kDevice);
    // Can be set only once, so a second reply would throw. Module and promise are declared before
    // the port and so outlive it.
    std::promise<std::thread::id> answeredOn;
    SimulatedPort port(module, [&](const Bytes&) { answeredOn.set_value(std::this_thread::get_id()); });
    port.send(fromHex("F0 7E 7F 06 01 F7"));
    EXPECT_NE(answeredOn.get_future().get(), std::this_thread::get_id());
}
