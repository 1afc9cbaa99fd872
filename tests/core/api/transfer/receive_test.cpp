/*
 * Runs bulk receives against the simulated module and checks what they store, what they send and
 * how they end. A request method asks for the first voice; the rig hands over the module's
 * messages, and the footer that completes a voice sends the request for the next one. This goes on
 * until the last voice, an error, a stop or cancel, or a change of document. Some tests bypass the
 * rig's answers and pass messages of their own to rig.core.receive, to bring in frames that the
 * module would not send. Completions, errors and progress gather in the rig, and settle() lets
 * queued notices arrive before they are counted.
 */
#include "platform/utilities/time_scale.h"
#include "tests/core/api/transfer/transfer_rig.h"
#include "tests/support/sandbox.h"

#include <QSignalSpy>
#include <QThread>

#include <gmock/gmock.h>

#include <functional>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own heap, which its run time tells of; not every compiler ships the header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zeph::sysex::bulkDump;

// A normal voice travels as a header, 23 blocks and a footer.
constexpr int kNormalFrameMessages = 25;
constexpr double kFastTime = 0.01;

/// The bytes that the heap holds for the program now.
std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // Unlike mallinfo(), this counts in size_t, so a large heap does not overflow the fields.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd; // with the large blocks, which are mapped apart
#endif
}

/// Hands over the answers one by one, each after the pause that lets a progress report through.
void answerSlowly(TransferRig& rig, int count)
{
    for (; count > 0; --count) {
        QThread::msleep(3);
        rig.answer(1);
    }
}

TEST(Receive, ABankIsAskedForVoiceByVoiceAndEndsEqualToTheModules)
{
    TransferRig rig;
    rig.data().requestUserVoiceBulk(kNormalBank);
    // MIDI thru is off while the receive runs and must be back on after its end, however it ends.
    EXPECT_FALSE(rig.thruIsOn());
    rig.answer(kNormalFrameMessages - 1);
    // Taking the messages also empties the list, so the next check sees just what the last answer
    // caused. With 24 of 25 messages in, the footer is missing and voice 1 has not been asked for.
    EXPECT_THAT(rig.core.port.takeSentHex(), ElementsAre("F0 7D 21 22 12 00 00 05 F7"));
    rig.answer(1);
    EXPECT_THAT(rig.core.port.takeSentHex(), ElementsAre("F0 7D 21 22 12 00 01 05 F7"));

    ASSERT_TRUE(rig.runUntilComplete());
    settle();
    EXPECT_TRUE(rig.bankEqualsModule(kNormalBank));
    EXPECT_EQ(rig.completions(), 1);
    EXPECT_TRUE(rig.data().isVoiceLibraryDirty());
    EXPECT_TRUE(rig.data().isModified());
    EXPECT_TRUE(rig.thruIsOn());
}

TEST(Receive, AllKeepsItsIntervalAndItsProgressRises)
{
    setTimeScale(0.001);
    TransferRig rig;
    rig.data().requestUserVoiceBulk(kAllBanks);
    ASSERT_TRUE(rig.runUntilComplete());

    const auto requests = rig.core.port.takeSentHex();
    // One request for each voice: 384 normal ones, 32 drum ones and 128 plug-in ones, 544 in all.
    EXPECT_EQ(requests.size(), 3 * 128 + 32 + 2 * 64);
    // Bank 05, voice 3F, which is 63, the last of a plug-in bank. The 05 before F7 is the
    // interval, still there at the end of the run.
    EXPECT_EQ(requests.back(), "F0 7D 21 22 12 05 3F 05 F7");
    EXPECT_TRUE(std::ranges::is_sorted(rig.progress));
    // kAllBanks serves both as the argument that selects all the banks and as the number one past
    // the last of them.
    for (int bank = 0; bank < kAllBanks; ++bank)
        EXPECT_TRUE(rig.bankEqualsModule(bank)) << bank;
}

TEST(Receive, EveryStepAfterAPauseReportsAndTheLastOneOfARangeStillDoesBeforeTheEnd)
{
    setTimeScale(0.001);
    // Moves the end of the range from 0E007F to 0E0001, which leaves two voices of the bank's 128.
    TransferRig rig(editedDefinitionFolder({{"0=0,0E0000,0E0000,0E007F,1", "0=0,0E0000,0E0000,0E0001,1"}}));
    rig.data().requestUserVoiceBulk(kNormalBank);
    answerSlowly(rig, 2 * kNormalFrameMessages);
    settle();
    ASSERT_EQ(rig.completions(), 1);
    // While the first voice arrives, one request of two has gone out; while the second does, both have, and
    // so the reports stop short of 100 also at its footer, which ends the run.
    EXPECT_EQ(std::ranges::count(rig.progress, 50), kNormalFrameMessages);
    // Two requests of two would make 100, but that value is held back for the completion, so these
    // 25 reports say 99.
    EXPECT_EQ(std::ranges::count(rig.progress, 99), kNormalFrameMessages);
    EXPECT_EQ(std::ranges::count(rig.progress, 100), 1);
    EXPECT_EQ(rig.progress.back(), 100);
}

TEST(Receive, TheAnswerMayArriveInsideTheSendCall)
{
    TransferRig rig;
    // The module answers before send() returns, so a footer sends the next request from inside the
    // handling of the last answer. The calls nest through all 32 drum voices, and the receive must
    // be ready for an answer before it sends.
    rig.core.port.onSend = [&](const Bytes& request) {
        for (const Bytes& message : rig.module.receive(request).messages)
            rig.core.receive(message);
    };
    rig.data().requestUserVoiceBulk(kDrumBank);
    settle();
    EXPECT_EQ(rig.completions(), 1);
    EXPECT_TRUE(rig.bankEqualsModule(kDrumBank));
}

TEST(Receive, AnUnansweredRequestIsRepeatedOnceInThePlainForm)
{
    setTimeScale(kFastTime);
    TransferRig rig;
    rig.module.setFaults({.silent = true});
    rig.data().requestUserVoiceBulk(kNormalBank);
    ASSERT_TRUE(rig.runUntil([&] { return rig.core.port.sentCount() == 2; }));
    // Runs on well past the repeat, to show that no third request follows.
    rig.runFor(10000);
    EXPECT_THAT(rig.core.port.takeSentHex(),
                ElementsAre("F0 7D 21 22 12 00 00 05 F7", "F0 7D 21 22 0E 00 00 F7"));
    EXPECT_THAT(rig.progress, IsEmpty()) << "a report would shorten the window's watchdog";

    // From here the module answers plain requests but not those with an interval. The run must
    // find this out at its first voice and keep to the plain form, as the last request shows.
    rig.module.setFaults({.ignoresIntervalRequests = true});
    rig.data().requestUserVoiceBulk(kAllBanks);
    ASSERT_TRUE(rig.runUntilComplete());
    settle();
    // The first run was given up without an answer, so it adds no completion to that of the
    // second.
    EXPECT_EQ(rig.completions(), 1);
    EXPECT_EQ(rig.core.port.takeSentHex().back(), "F0 7D 21 22 0E 05 3F F7");
}

TEST(Receive, ADamagedDumpIsReportedOnceAndNothingLaterIsStored)
{
    const std::vector<std::pair<zeph::SimulatedModule::Faults, int>> cases{
        {{.badChecksum = true}, 1}, {{.badByteCount = true}, 2}, {{.missingBlock = true}, 3}};
    for (const auto& [faults, code] : cases) {
        TransferRig rig;
        rig.module.setFaults(faults);
        rig.data().requestUserVoiceBulk(kNormalBank);
        rig.answer();
        const Bytes before = rig.core.voiceMemory();

        rig.module.setFaults({});
        // Gives voice 0 other contents and has the module send them unasked, as a faultless dump.
        // If the failed receive were still listening, the memory would change.
        rig.module.setStoredVoice(kNormalBank, 0, rig.module.storedVoice(kNormalBank, 9));
        rig.core.port.send(fromHex("F0 7D 21 22 0E 00 00 F7"));
        rig.answer();
        settle();
        EXPECT_THAT(rig.errors, ElementsAre(code));
        EXPECT_EQ(rig.completions(), 0);
        EXPECT_TRUE(rig.core.voiceMemory() == before);
    }
}

TEST(Receive, ACancelKeepsWhatHasArrivedAndStoresNoMore)
{
    TransferRig rig;
    const Bytes initial = rig.core.storedVoice(kNormalBank, 1);
    rig.data().requestUserVoiceBulk(kNormalBank);
    rig.answer(kNormalFrameMessages);
    rig.data().cancelBulkReceive();
    // The request for voice 1 went out with the footer of voice 0, so a whole frame is still on
    // its way when the cancel comes.
    rig.answer();
    settle();
    EXPECT_EQ(rig.core.storedVoice(kNormalBank, 0), rig.module.storedVoice(kNormalBank, 0).record());
    EXPECT_EQ(rig.core.storedVoice(kNormalBank, 1), initial);
    EXPECT_TRUE(rig.data().isVoiceLibraryDirty());
    EXPECT_TRUE(rig.thruIsOn());
    EXPECT_THAT(rig.progress, IsEmpty());
}

TEST(Receive, AVoiceCutOffInItsFrameKeepsWhatItHeldAndTheProgressStaysWhereTheRunGot)
{
    constexpr int kCutVoice = 64;
    constexpr int kArrived = 11; // of the cut voice's messages: its header and ten blocks
    // Takes the message from a module of its own, since the rig's module has to stay free of
    // faults up to that point. The request names voice 40, which is 64, and index 11 is the first
    // message after the eleven that have arrived.
    const auto cutVoiceMessage = [](zeph::SimulatedModule::Faults faults) {
        zeph::SimulatedModule module(CoreRig::kDeviceNumber);
        module.setFaults(faults);
        return module.receive(fromHex("F0 7D 21 22 0E 00 40 F7")).messages.at(kArrived);
    };
    // Its byte count and checksum fit the bytes it has, but not the block it is for.
    const auto oneByteShort = [](const Bytes& message) {
        zeph::sysex::Message dump = *zeph::sysex::parse(message);
        dump.data.pop_back();
        return bulkDump(CoreRig::kDeviceNumber, dump.address, dump.data);
    };
    using End = std::function<void(TransferRig&)>;
    // The returned function holds a copy of the message, as the parameter is gone by the time it
    // is called.
    const auto deliver = [](Bytes message) {
        return [message](TransferRig& rig) { rig.core.receive(message); };
    };
    // Each case has a name for the trace, the way the frame is cut off and the error codes to
    // expect. Stop and cancel expect none, as the user asked for them.
    const std::tuple<const char*, End, std::vector<int>> cases[]{
        {"checksum", deliver(cutVoiceMessage({.badChecksum = true})), {1}},
        {"byte count", deliver(cutVoiceMessage({.badByteCount = true})), {2}},
        {"short block", deliver(oneByteShort(cutVoiceMessage({}))), {2}},
        {"number",
         [](TransferRig& rig) {
             rig.module.setFaults({.missingBlock = true});
             rig.answer(); // the frame lacks a block, and so the footer comes too early
         },
         {3}},
        // Its messages add up, but one block is missing all the same.
        {"repeated block",
         [](TransferRig& rig) {
             rig.module.setFaults({.repeatedBlock = true});
             rig.answer();
         },
         {3}},
        {"stop", [](TransferRig& rig) { rig.data().stopBulkRequest(); }, {}},
        {"cancel", [](TransferRig& rig) { rig.data().cancelBulkReceive(); }, {}},
    };
    for (const auto& [what, end, errors] : cases) {
        SCOPED_TRACE(what);
        TransferRig rig;
        const Bytes before = rig.core.storedVoice(kNormalBank, kCutVoice);
        rig.data().requestUserVoiceBulk(kNormalBank);
        // These two faults change the module's answer itself, so they must be in place before
        // voice 64 is asked for. That is why the run halts at message 1599, one short of the
        // footer of voice 63. The other cases go on to 1611, into the middle of the frame.
        if (std::string_view(what) == "number" || std::string_view(what) == "repeated block") {
            rig.answer(kCutVoice * kNormalFrameMessages - 1);
            end(rig); // the request for the cut voice goes out with the footer before it
        } else {
            rig.answer(kCutVoice * kNormalFrameMessages + kArrived);
            end(rig);
        }
        // Hands over whatever the module still has to say, which must not be stored after the end.
        rig.answer();
        settle();
        EXPECT_EQ(rig.errors, errors);
        EXPECT_EQ(rig.core.storedVoice(kNormalBank, kCutVoice - 1),
                  rig.module.storedVoice(kNormalBank, kCutVoice - 1).record());
        // The ten blocks that did arrive must leave no trace: a voice is stored whole or not at
        // all.
        EXPECT_EQ(rig.core.storedVoice(kNormalBank, kCutVoice), before);
        EXPECT_TRUE(rig.data().isVoiceLibraryDirty());
        if (!errors.empty()) {
            ASSERT_FALSE(rig.progress.empty());
            // The request for voice 64 was the 65th of 128, so the last report is 6500 / 128,
            // which is 50.
            EXPECT_EQ(rig.progress.back(), (kCutVoice + 1) * 100 / 128);
        }
    }
}

TEST(Receive, TheEditedVoiceLosesItsOriginOnlyWhenItsPlaceReceivesAnotherVoice)
{
    for (const bool sameVoice : {true, false}) {
        SCOPED_TRACE(sameVoice);
        TransferRig rig;
        if (sameVoice)
            rig.data().requestUserVoiceBulk(kNormalBank);
        // In the first case the bank already equals the module's before voice 5 is loaded, so the
        // second receive brings the same voice again. In the other case voice 5 is replaced by a
        // different one.
        ASSERT_TRUE(!sameVoice || rig.runUntilComplete());
        rig.data().loadToEditBuffer(kNormalBank, 5, false);
        rig.data().requestUserVoiceBulk(kNormalBank);
        ASSERT_TRUE(rig.runUntilComplete());

        short bank = -1;
        short voice = -1;
        bool notStored = false;
        rig.data().getEditBufferVoice(bank, voice, notStored);
        // An unchanged place keeps the origin at bank 0, voice 5. A changed one resets it to 0, 0
        // and marks the edit as not stored.
        EXPECT_EQ(std::tuple(bank, voice, notStored),
                  sameVoice ? std::tuple(0, 5, false) : std::tuple(0, 0, true));
    }
}

TEST(Receive, PresetsCompleteAfterAStopInMidFrameAndAreStored)
{
    TransferRig rig;
    rig.data().requestPresetVoiceBulk();
    // One whole voice and three messages of the next, so the stop falls inside a frame. The
    // following run must start afresh and not take those three for its own.
    rig.answer(kNormalFrameMessages + 3);
    rig.data().stopBulkRequest();
    EXPECT_EQ(rig.core.prefs.value(PrefReceivedFlag), 0);

    rig.data().requestPresetVoiceBulk();
    ASSERT_TRUE(rig.runUntilComplete());
    EXPECT_EQ(rig.core.prefs.value(PrefReceivedFlag), 1);
    EXPECT_FALSE(rig.data().isVoiceLibraryDirty());
    EXPECT_FALSE(rig.data().isModified()) << "the presets are no part of the project";

    // This rig receives nothing itself, so presets in its banks 6 to 14 must have been saved by
    // the first one.
    const TransferRig nextRun;
    for (int bank = 6; bank <= 14; ++bank)
        EXPECT_TRUE(nextRun.bankEqualsModule(bank)) << bank;
}

TEST(Receive, AMultiEndsInTheEditBufferAsItsFirstVoice)
{
    TransferRig rig;
    // Loads a voice from another place first, so that the origin 0, 0 at the end can only come
    // from the multi.
    rig.data().loadToEditBuffer(1, 5, false);
    rig.data().requestMultiBulk();
    ASSERT_TRUE(rig.runUntilComplete());
    EXPECT_EQ(rig.core.editBuffer(), rig.module.storedVoice(kNormalBank, 0).record());

    short bank = -1;
    short voice = -1;
    bool notStored = true;
    rig.data().getEditBufferVoice(bank, voice, notStored);
    EXPECT_EQ(std::tuple(bank, voice, notStored), std::tuple(0, 0, false)) << "Store would aim elsewhere";
}

TEST(Receive, PlainDumpsGoToTheAddressedRepeatOfTheEditBuffer)
{
    TransferRig rig(editedDefinitionFolder({{"0=0,0E0000,0E0000,0E007F,1", "0=0,410000,410200,410200,0"}}));
    // Repeat 3 lies next to the addressed repeat 2. It would change if the dump were written to
    // the wrong place or ran past its end.
    const int neighbour = rig.core.value(0x41, 3, 0);
    rig.setInterval(0);
    rig.data().requestUserVoiceBulk(0);
    // The last byte is the interval, 00 as set above, where other runs have 05.
    EXPECT_THAT(rig.core.port.takeSentHex(), ElementsAre("F0 7D 21 22 12 02 00 00 F7"));

    rig.core.receive(bulkDump(1, {0x41, 2, 0}, Bytes(100, 1)));
    settle();
    EXPECT_EQ(rig.completions(), 1);
    EXPECT_EQ(rig.core.value(0x41, 2, 0), 1);
    EXPECT_EQ(rig.core.value(0x41, 3, 0), neighbour);
}

// A dump is for this module when it carries the module's device number, or 7F where the template holds 70.
TEST(Receive, ADumpForAnotherDeviceIsStoredOnlyWhereTheTemplateTakesAnyDevice)
{
    // Reduces the bank to a single block without a frame, so that one dump decides whether the run
    // completes.
    const std::pair<QByteArray, QByteArray> oneBlock{"0=0,0E0000,0E0000,0E007F,1",
                                                     "0=0,410000,410200,410200,0"};
    const struct {
        const char* bulkTemplate;
        int device;
        bool stored;
    } cases[] = {{"F07D0022", 1, true},
                 {"F07D0022", 2, false},
                 {"F07D0022", 0x7F, false},
                 {"F07D7022", 0x7F, true},
                 {"F07D7022", 2, false}};
    for (const auto& [bulkTemplate, device, stored] : cases) {
        TransferRig rig(editedDefinitionFolder(
            {oneBlock, {"midi_format=4,F07D0022", QByteArray("midi_format=4,") + bulkTemplate}}));
        rig.setInterval(0);
        rig.data().requestUserVoiceBulk(0);
        Bytes dump = bulkDump(device == 0x7F ? 1 : device, {0x41, 2, 0}, Bytes(100, 1));
        // Writes the device number straight into the message. The checksum needs no update, as it
        // does not cover this byte.
        dump[2] = static_cast<uint8_t>(device == 0x7F ? 0x7F : dump[2]);
        rig.core.receive(dump);
        settle();
        EXPECT_EQ(rig.completions(), stored ? 1 : 0) << bulkTemplate << ' ' << device;
        EXPECT_EQ(rig.core.value(0x41, 2, 0) == 1, stored) << bulkTemplate << ' ' << device;
    }
}

TEST(Receive, ABlockWithoutAFrameIsWrittenIntoTheVoiceByItself)
{
    // One voice in a frame, then one of its blocks asked for without a frame.
    TransferRig rig(
        editedDefinitionFolder({{"size=1\n0=0,0E0000,0E0000,0E007F,1",
                                 "size=2\n0=0,0E0005,0E0005,0E0005,1\n1=0,410000,410000,410000,0"}}));
    rig.setInterval(0);
    const auto messages = zeph::theModule().layout(zeph::Kind::Normal).dumpMessages();
    // Finds the voice's block at 41 00 00, the one that the second step of the edited definition
    // asks for.
    const zeph::DumpMessage block =
        *std::ranges::find(messages, zeph::Address{0x41, 0, 0}, &zeph::DumpMessage::address);
    const zeph::Voice other = rig.module.storedVoice(kNormalBank, 9);
    zeph::Voice expected = rig.module.storedVoice(kNormalBank, 5);
    // The expected voice is voice 5 of the frame with this one block taken from voice 9. Had the
    // block replaced more than itself, or gone elsewhere, the records would differ.
    expected.storeDump(block.address, other.dump(block));

    rig.data().requestUserVoiceBulk(kNormalBank);
    rig.answer(kNormalFrameMessages);
    rig.core.port.takeSentHex();
    rig.core.receive(bulkDump(1, {0x41, 0, 0}, Bytes(other.dump(block).begin(), other.dump(block).end())));
    settle();
    EXPECT_EQ(rig.completions(), 1);
    EXPECT_EQ(rig.core.storedVoice(kNormalBank, 5), expected.record());
    EXPECT_TRUE(rig.data().isVoiceLibraryDirty());
}

// Such a block reaches the edit images with its frame's footer, so that a frame that proves to be another
// voice's, by its count of messages, leaves the edited voice as the user had it.
TEST(Receive, ABlockOfAFrameThatTheVoiceDoesNotHoldGoesToTheEditImagesOnlyWithTheWholeFrame)
{
    TransferRig rig;
    const int volume = rig.core.value(0x46, 0, 0);
    rig.data().requestUserVoiceBulk(kNormalBank);
    rig.core.port.takeSentHex();
    // Asks the module directly, not through the port, so the frame can be altered before it is
    // handed over.
    std::vector<Bytes> frame = rig.module.receive(fromHex("F0 7D 21 22 0E 00 00 F7")).messages;
    ASSERT_EQ(frame.size(), kNormalFrameMessages);
    // Replaces a block instead of adding one, so the count stays at 25 and the frame still passes
    // for a normal voice.
    frame[5] = bulkDump(1, {0x46, 0, 0}, Bytes(12, volume + 1)); // the drum voice's first block
    for (std::size_t i = 0; i + 1 < frame.size(); ++i)
        rig.core.receive(frame[i]);
    EXPECT_EQ(rig.core.value(0x46, 0, 0), volume);
    rig.core.receive(frame.back());

    // The frame is whole, so the next voice is asked for.
    EXPECT_THAT(rig.core.port.takeSentHex(), ElementsAre("F0 7D 21 22 12 00 01 05 F7"));
    EXPECT_EQ(rig.core.value(0x46, 0, 0), volume + 1);

    // The next one brings a block more than a normal voice has.
    frame = rig.module.receive(fromHex("F0 7D 21 22 0E 00 01 F7")).messages;
    // Now the block is added, which makes 26 messages. The count no longer fits, so the value
    // stays at volume + 1 and no further voice is asked for.
    frame.insert(frame.begin() + 5, bulkDump(1, {0x46, 0, 0}, Bytes(12, volume + 2)));
    for (const Bytes& message : frame)
        rig.core.receive(message);
    EXPECT_THAT(rig.core.port.takeSentHex(), IsEmpty());
    EXPECT_EQ(rig.core.value(0x46, 0, 0), volume + 1);
}

// A sender that never ends its frame cannot fill the memory with blocks that are to wait for its footer.
TEST(Receive, AFrameThatNeverEndsKeepsNoMoreThanAWholeFrame)
{
    TransferRig rig;
    const int volume = rig.core.value(0x46, 0, 0);
    rig.data().requestUserVoiceBulk(kNormalBank);
    rig.core.port.takeSentHex();
    const std::vector<Bytes> frame = rig.module.receive(fromHex("F0 7D 21 22 0E 00 00 F7")).messages;
    // The header alone opens the frame, and its footer is held back during the flood.
    rig.core.receive(frame.front());
    const Bytes beyondVoice = bulkDump(1, {0x46, 0, 0}, Bytes(120, volume + 1));
    // Measured after the frame and the message have been built, so that the difference shows what
    // the receiver keeps. The comparison below takes the smaller value as its base, because an
    // unsigned difference would wrap if the heap had shrunk.
    const std::size_t before = heapInUse();
    for (int i = 0; i < 50'000; ++i)
        rig.core.receive(beyondVoice);
    // Each would hold over 150 bytes: 7 MB in all.
    EXPECT_LT(heapInUse() - std::min(before, heapInUse()), std::size_t{1} << 20);

    // Completes the frame with its proper blocks and footer. The flood has spoilt its count of
    // messages, so the waiting blocks must be dropped.
    for (std::size_t i = 1; i < frame.size(); ++i)
        rig.core.receive(frame[i]);
    // Nor does such a frame reach the edit images.
    EXPECT_EQ(rig.core.value(0x46, 0, 0), volume);
}

TEST(Receive, NoBytesReachAVoiceThatWasNotAskedFor)
{
    TransferRig rig;
    // All the voice memory except the first record. That one belongs to voice 0, which is asked
    // for and so may change.
    const auto otherVoices = [&] {
        const Bytes all = rig.core.voiceMemory();
        return Bytes(all.begin() + std::ssize(rig.core.storedVoice(kNormalBank, 0)), all.end());
    };
    const Bytes before = otherVoices();
    // The frame of bank 1, voice 7, which no request in this test names.
    const auto strangeFrame = rig.module.receive(fromHex("F0 7D 21 22 0E 01 07 F7")).messages;
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        rig.data().requestUserVoiceBulk(kNormalBank);
        // Opens a frame for voice 0 and adds a block of random length, from 0 to 127 bytes, so the
        // strange messages meet a receive in mid-frame.
        rig.core.receive(bulkDump(1, {0x0E, 0, 0}));
        rig.core.receive(bulkDump(1, {0x44, 3, 0}, Bytes(random() % 128, 0x55)));
        for (Bytes message : strangeFrame) {
            // Of eight values, 0 overwrites one byte, 1 cuts the message off, perhaps to nothing,
            // and 2 cuts it off but closes it with F7, so that it still looks ended. The other
            // five leave it whole.
            const auto damage = random() % 8;
            if (damage == 0)
                message[random() % message.size()] = static_cast<uint8_t>(random());
            if (damage == 1 || damage == 2)
                message.resize(random() % message.size());
            if (damage == 2)
                message.push_back(0xF7);
            rig.core.receive(Bytes(message)); // No spare capacity to hide an overrun in.
        }
    }
    EXPECT_TRUE(otherVoices() == before);
}

TEST(Receive, ANewDocumentEndsIt)
{
    TransferRig rig;
    const Bytes initial = rig.core.voiceMemory();
    rig.data().requestUserVoiceBulk(kNormalBank);
    // A header and two blocks, so no voice is complete and the document has nothing new to lose.
    rig.answer(3);
    rig.data().setDocDirty(false); // as "No" to the save prompt would
    rig.data().fileNew();
    rig.answer();
    // The spy starts after the new document is there, so it catches just a late notice from the
    // ended receive, which would mark the wrong document.
    const QSignalSpy modified(&rig.data(), &VantoIMemAPIQObject::voiceLibraryModified);
    settle();
    EXPECT_THAT(modified, IsEmpty());
    EXPECT_FALSE(rig.data().isVoiceLibraryDirty());
    EXPECT_TRUE(rig.core.voiceMemory() == initial);
    EXPECT_TRUE(rig.thruIsOn());
}

TEST(Receive, OpeningALibraryEndsIt)
{
    TransferRig rig;
    const QString file = scratchPath("opened.w9e");
    rig.data().fileSave(file);
    const Bytes opened = rig.core.voiceMemory();
    rig.data().requestUserVoiceBulk(kNormalBank);
    // Two voices are already stored and a third has begun. The opened file must replace the first
    // two, and the rest of the third must not follow.
    rig.answer(2 * kNormalFrameMessages + 3);
    rig.data().setDocDirty(false); // as "No" to the save prompt would
    rig.data().fileOpen(file, false);
    rig.answer();
    settle();
    EXPECT_TRUE(rig.core.voiceMemory() == opened) << "the receive went on into the opened library";
    EXPECT_FALSE(rig.data().isVoiceLibraryDirty());
    EXPECT_TRUE(rig.thruIsOn());
}

TEST(Receive, LoadingAProjectEndsIt)
{
    TransferRig rig;
    QByteArray project;
    QDataStream out(&project, QIODevice::WriteOnly);
    // Saves the project before the receive, so the voices that arrive afterwards are not part of
    // it and must be gone once it is loaded.
    ASSERT_EQ(rig.core.api().MAPI_saveToDataStream(out), S_OK);
    const Bytes loaded = rig.core.voiceMemory();
    rig.data().requestUserVoiceBulk(kNormalBank);
    rig.answer(2 * kNormalFrameMessages + 3);
    QDataStream in(project);
    ASSERT_EQ(rig.core.api().MAPI_loadFromDataStream(in), S_OK);
    rig.answer();
    settle();
    EXPECT_TRUE(rig.core.voiceMemory() == loaded) << "the receive went on into the project's library";
}

TEST(Receive, OneThatEndsEarlyMarksTheLibraryExactlyWhenItHasStoredSomething)
{
    // With no message, a header, or a header and one block, nothing has been stored yet. The
    // footer, as message 25, stores the voice.
    for (const auto& [messages, stored] :
         {std::pair(0, false), {1, false}, {2, false}, {kNormalFrameMessages, true}}) {
        SCOPED_TRACE(messages);
        TransferRig rig;
        const QSignalSpy modified(&rig.data(), &VantoIMemAPIQObject::voiceLibraryModified);
        rig.data().requestUserVoiceBulk(kNormalBank);
        rig.answer(messages);
        // The library counts as dirty as soon as the voice is stored, while the run still goes on.
        // The signal is counted after the stop and must have come exactly once.
        EXPECT_EQ(rig.data().isVoiceLibraryDirty(), stored);

        rig.data().stopBulkRequest();
        settle();
        EXPECT_EQ(modified.count(), stored ? 1 : 0);
        EXPECT_EQ(rig.data().isModified(), stored);
    }
}

} // namespace
