/*
 * Starts voice, bank and multi sends through the core and checks the bytes that leave its port,
 * the voices that then stand in the simulated module, and the progress and failure signals. A test
 * calls a send on rig.data() and then waits with runUntil or runUntilComplete, which hand the
 * module's answers to the core and run the event loop. Messages can leave on the main thread or on
 * another one, so handlers that a test puts on the port guard what they record with an atomic or a
 * mutex.
 */
#include "core/api/transfer/transfer_timing.h"
#include "platform/utilities/time_scale.h"
#include "platform/utilities/utilities.h"
#include "tests/core/api/transfer/transfer_rig.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kFastTime = 0.01;
// An interval of 19 ms is expected to be paced by a thread and one of 20 ms by a timer on the main
// thread, so tests that use this value and one less cover both ways.
constexpr int kShortestTimerInterval = 20;

/// Gives the editor's bank the voices of another bank of the module, so that the two sides differ.
void fillBank(TransferRig& rig, int bank, int fromBank)
{
    const LockedMemory memory = rig.core.api().lockedMemory();
    for (int voice = 0; voice < memory->voiceCategory(bank)->voiceCount; ++voice)
        copyClipped(rig.module.storedVoice(fromBank, voice).record(),
                    memory->controller()->voiceMemory().voiceData(bank, voice));
}

TEST(Send, ABankFollowsTheIdentityReplyAndEndsEqualToTheEditors)
{
    TransferRig rig;
    rig.setInterval(0);
    fillBank(rig, kNormalBank, 1);
    const QSignalSpy checked(&rig.data(), &VantoIMemAPIQObject::identityReplyChecked);
    rig.data().sendUserVoiceBulk(kNormalBank);
    // None of these may release the bank. The first two have the form of a MIDI identity reply but
    // differ from each other in the third byte, 03 against 7F, and in the tenth, 05 against 06;
    // the last breaks off after its sixth byte.
    for (const char* stranger : {"F0 7E 03 06 02 7D 00 0C 2A 05 00 00 00 7F F7",
                                 "F0 7E 7F 06 02 7D 00 0C 2A 06 00 00 00 7F F7", "F0 7E 7F 06 02 7D"})
        rig.core.receive(fromHex(stranger));
    EXPECT_THAT(rig.core.port.takeSentHex(), ElementsAre("F0 7E 01 06 01 F7"));

    EXPECT_TRUE(checked.isEmpty());

    ASSERT_TRUE(rig.runUntilComplete());
    EXPECT_EQ(checked.size(), 1);
    EXPECT_EQ(checked.first().first().toInt(), kNormalBank);
    const auto sent = rig.core.port.takeSentHex();
    // One header and one footer for the bank, and 25 messages for each of its 128 voices: 3202 in
    // all, as the identity request was taken out above.
    ASSERT_EQ(sent.size(), 2 + 128 * 25);
    EXPECT_EQ(sent.front(), "F0 7D 01 22 00 00 0E 70 00 02 F7");
    // Voice 5 takes the indexes 1 + 5 * 25 = 126 to 150, header first and footer last. The byte
    // before F7 brings the sum of the bytes after 22 up to 80 hex: 0E + 05 is 13, and 80 - 13 is
    // 6D.
    EXPECT_EQ(sent[1 + 5 * 25], "F0 7D 01 22 00 00 0E 00 05 6D F7");
    EXPECT_EQ(sent[6 * 25], "F0 7D 01 22 00 00 0F 00 05 6C F7");
    EXPECT_EQ(sent.back(), "F0 7D 01 22 00 00 0F 70 00 01 F7");
    EXPECT_TRUE(rig.bankEqualsModule(kNormalBank));
}

TEST(Send, AThreadPacesShortIntervalsAndATimerLongOnes)
{
    setTimeScale(kFastTime);
    for (const int interval : {kShortestTimerInterval - 1, kShortestTimerInterval}) {
        TransferRig rig;
        std::atomic<bool> byThread = false;
        rig.core.port.onSend = [&](const Bytes& message) {
            rig.module.receive(message); // No identity reply: the bank leaves all the same.
            byThread = byThread || !NS_Utilities::mainThreadRunning();
        };
        rig.setInterval(interval);
        fillBank(rig, kPluginBank, kPluginBank + 1);
        rig.data().sendUserVoiceBulk(kPluginBank);
        ASSERT_TRUE(rig.runUntilComplete());
        EXPECT_EQ(byThread, interval < kShortestTimerInterval);
        EXPECT_TRUE(rig.bankEqualsModule(kPluginBank));
    }
}

TEST(Send, NoTwoMessagesOfABankLeaveCloserThanTheInterval)
{
    using Clock = std::chrono::steady_clock;
    setTimeScale(0.2);
    struct Case {
        int interval;
        bool moduleAnswers;
        int shortestGap;
    };
    // Without an answer to the identity request, the module is given at least 15 ms.
    for (const auto& [interval, moduleAnswers, shortestGap] :
         {Case{10, true, 10}, Case{0, false, kCautiousIntervalMs},
          Case{kShortestTimerInterval + 5, true, 25}}) {
        SCOPED_TRACE(interval);
        TransferRig rig;
        std::mutex mutex;
        std::vector<Clock::time_point> times;
        // The handler wraps the rig's own one. It keeps a copy taken before the assignment; a
        // reference would name the new handler, which would then call itself.
        rig.core.port.onSend = [&, answer = rig.core.port.onSend](const Bytes& message) {
            {
                // The block ends before answer runs, so this lock is not held while the rig's
                // handler takes its own mutex and the module works.
                const std::scoped_lock lock(mutex);
                times.push_back(Clock::now());
            }
            if (moduleAnswers)
                answer(message);
        };
        rig.setInterval(interval);
        rig.data().sendUserVoiceBulk(kPluginBank);
        constexpr std::size_t kMessages = 40;
        ASSERT_TRUE(rig.runUntil([&] {
            const std::scoped_lock lock(mutex);
            return times.size() > kMessages;
        }));
        rig.data().stopBulkRequest();

        const std::scoped_lock lock(mutex);
        std::vector<Clock::duration> gaps; // after the identity request
        // Message 0 is the identity request, and the gap up to message 1 is the wait for its
        // answer, so the first gap that counts is the one from 1 to 2.
        for (std::size_t message = 2; message < times.size(); ++message)
            gaps.push_back(times[message] - times[message - 1]);
        EXPECT_GE(*std::ranges::min_element(gaps), std::chrono::milliseconds(scaledTimeout(shortestGap)));
    }
}

TEST(Send, AfterAStopNothingLeavesAndNothingIsReported)
{
    for (const int interval : {kShortestTimerInterval - 1, kShortestTimerInterval}) {
        TransferRig rig;
        rig.setInterval(interval);
        rig.data().sendUserVoiceBulk(kNormalBank);
        ASSERT_TRUE(rig.runUntil([&] { return rig.core.port.sentCount() > 3; }));
        rig.data().stopBulkRequest();
        // Both lists are emptied after the stop, so whatever turns up during the five intervals
        // that follow must have come after it.
        rig.core.port.takeSent();
        rig.progress.clear();
        rig.runFor(5 * interval);
        EXPECT_EQ(rig.core.port.sentCount(), 0U);
        EXPECT_THAT(rig.progress, IsEmpty());

        // A stopped send must not block the next. One voice makes 26 messages: a select message, a
        // header, 23 blocks and a footer.
        rig.data().monitorVoice(kNormalBank, 0);
        ASSERT_TRUE(rig.runUntilComplete());
        EXPECT_EQ(rig.core.port.sentCount(), 26U);
    }
}

TEST(Send, DetachingThePortEndsASendAsAFailure)
{
    TransferRig rig;
    rig.setInterval(kShortestTimerInterval);
    rig.data().sendUserVoiceBulk(kNormalBank);
    ASSERT_TRUE(rig.runUntil([&] { return rig.core.port.sentCount() > 3; }));
    rig.core.api().MAPI_attachMidiPort(nullptr, &rig.core.prefs, VantoIMemAPI::kModulePort, nullptr);
    rig.runFor(5 * kShortestTimerInterval);
    EXPECT_EQ(rig.sendFailures, 1);
    EXPECT_EQ(std::ranges::count(rig.progress, 100), 0);
}

// The module never got the voice, so choosing it again, as once the port is back, must send it.
TEST(Send, AMonitorVoiceWhoseSendFailedIsSentAgain)
{
    TransferRig rig;
    VantoIMemAPIQObject& data = rig.data();
    ASSERT_TRUE(data.setMonitorVoice(kNormalBank, 3, nullptr, false));
    {
        // The port goes after the first message has left, before the pacer can send the next one.
        const MemAPILock holdThePacer(&rig.core.api());
        data.monitorVoice(kNormalBank, 3);
        rig.core.api().MAPI_attachMidiPort(nullptr, &rig.core.prefs, VantoIMemAPI::kModulePort, nullptr);
    }
    ASSERT_TRUE(rig.runUntil([&] { return rig.sendFailures == 1; }));
    EXPECT_EQ(rig.core.port.takeSent().size(), 1U);

    rig.core.api().MAPI_attachMidiPort(&rig.core.port, &rig.core.prefs, VantoIMemAPI::kModulePort,
                                       &rig.core.services);
    // runUntilComplete stops waiting as soon as this count is above zero, so the earlier failure
    // would end the next wait at once.
    rig.sendFailures = 0;
    ASSERT_TRUE(data.setMonitorVoice(kNormalBank, 3, nullptr, false));
    data.monitorVoice(kNormalBank, 3);
    ASSERT_TRUE(rig.runUntilComplete());
    EXPECT_EQ(rig.core.port.sentCount(), 26U);
    // One that went whole is not sent twice.
    EXPECT_FALSE(data.setMonitorVoice(kNormalBank, 3, nullptr, false));
}

TEST(Send, EachReportComesOnce)
{
    // A select message, a header, one block and a footer.
    TransferRig rig(editedDefinitionFolder({{"LibCateNo=15\nsize=23", "size=1"}}));
    rig.data().monitorVoice(kNormalBank, 0);
    ASSERT_TRUE(rig.runUntilComplete());
    settle();
    EXPECT_THAT(rig.progress, ElementsAre(25, 50, 75, 100));
}

TEST(Send, EverySendOfASeriesCompletesHoweverShort)
{
    // With no blocks and BulkControlSend=0 a voice shrinks to a single message, so its one
    // progress report is the 100 that ends the send.
    TransferRig rig(editedDefinitionFolder({{"LibCateNo=15\nsize=23", "BulkControlSend=0\nsize=0"}}));
    for (int send = 0; send < 200; ++send) {
        rig.data().monitorVoice(kNormalBank, 0);
        ASSERT_TRUE(rig.runUntilComplete());
    }
    EXPECT_EQ(rig.core.port.sentCount(), 200U);
    EXPECT_EQ(rig.progress, std::vector(200, 100));
}

TEST(Send, StoredEditedAndImportedVoicesReachTheModulesEditBuffer)
{
    TransferRig rig;
    rig.data().requestUserVoiceBulk(kAllBanks);
    ASSERT_TRUE(rig.runUntilComplete());
    // The import file is a copy of the library itself, so rig.core.storedVoice gives the expected
    // record for stored and imported voices alike.
    const QString file = scratchPath("library.w9e");
    rig.data().fileSave(file);
    auto* const import = rig.data().loadImportFile(file);

    for (const short bank : {kNormalBank, kDrumBank, kPluginBank}) {
        SCOPED_TRACE(bank);
        const auto expectSent = [&](int voice) {
            ASSERT_TRUE(rig.runUntilComplete());
            EXPECT_EQ(rig.module.editBuffer(rig.module.currentKind()).record(),
                      rig.core.storedVoice(bank, voice));
        };
        rig.data().monitorVoice(bank, 3);
        expectSent(3);
        rig.data().monitorImportVoice(import, bank, 4);
        expectSent(4);
        ASSERT_TRUE(rig.data().loadToEditBuffer(bank, 5, false));
        rig.data().monitorEditBuffVoice(bank, 5);
        expectSent(5);
    }
    rig.data().closeImportFile(import);
}

TEST(Send, ParameterChangesFollowAStoredVoicesFooter)
{
    // The second edit puts its line in front of the [Send Current Drum] heading, so it becomes the
    // last line of the section before. It names the addresses 407000 to 407001, which hold the
    // first two characters of the voice's name.
    TransferRig rig(
        editedDefinitionFolder({{"LibCateNo=15\nsize=23", "size=1\nParameterChangeSize=1"},
                                {"[Send Current Drum]", "0=0,407000,407000,407001\n[Send Current Drum]"}}));
    rig.data().setVoiceName(kNormalBank, 7, "AB");
    rig.data().monitorVoice(kNormalBank, 7);
    ASSERT_TRUE(rig.runUntilComplete());
    const auto sent = rig.core.port.takeSentHex();
    // Skips the select message, the header and the one block. A is 41 and B is 42 in hex, each in
    // a parameter change of its own.
    EXPECT_THAT(std::vector(sent.begin() + 3, sent.end()),
                ElementsAre("F0 7D 01 22 00 00 0F 0F 00 62 F7", "F0 7D 11 22 40 70 00 41 F7",
                            "F0 7D 11 22 40 70 01 42 F7"));
}

TEST(Send, AMultiIsTheEditBufferAndEndsWithoutAPortToo)
{
    TransferRig rig;
    rig.core.setValue(0x41, 2, 0x20, 17);
    // setValue has sent the 17 to the module already, so the module's edit buffer is replaced;
    // from here the 17 can come from the multi alone.
    rig.module.setEditBuffer(zeph::Voice(zeph::Kind::Normal));
    rig.data().sendMultiBulk();
    ASSERT_TRUE(rig.runUntilComplete());
    EXPECT_EQ(rig.module.value({0x41, 2, 0x20}), 17);

    rig.core.api().MAPI_attachMidiPort(nullptr, &rig.core.prefs, VantoIMemAPI::kModulePort, nullptr);
    rig.data().sendMultiBulk();
    EXPECT_TRUE(rig.runUntilComplete());
}

TEST(Send, OneThatCannotBeBuiltSendsNothingAndFails)
{
    TransferRig rig(editedDefinitionFolder({{"LibCateNo=15\nsize=23", "size=23\n1=0,7F0000,7F0000,7F0000"}}));
    // The edited definition spoils the first two. The others ask for voice 32 of a drum bank that
    // ends at 31, for bank -1 and for an import file that is null.
    const std::vector<std::function<void()>> sends{
        [&] { rig.data().monitorVoice(kNormalBank, 0); },
        [&] { rig.data().monitorEditBuffVoice(kNormalBank, 0); },
        [&] { rig.data().monitorVoice(kDrumBank, 32); },
        [&] { rig.data().monitorVoice(-1, 0); },
        [&] { rig.data().monitorImportVoice(nullptr, kDrumBank, 0); },
    };
    for (const auto& send : sends) {
        send();
        settle();
    }
    EXPECT_EQ(rig.sendFailures, std::ssize(sends));
    EXPECT_THAT(rig.progress, IsEmpty());
    EXPECT_EQ(rig.core.port.sentCount(), 0U);
}

TEST(Send, ABankThatNamesAMissingItemSendsNothingAndFails)
{
    TransferRig rig(editedDefinitionFolder({{"0=Normal User 1,1,0", "0=Normal User 1,1,6"}}));
    rig.data().sendUserVoiceBulk(kNormalBank);
    ASSERT_TRUE(rig.runUntil([&] { return rig.sendFailures == 1; }));
    EXPECT_THAT(rig.core.port.takeSentHex(), ElementsAre("F0 7E 01 06 01 F7"));
    EXPECT_THAT(rig.progress, IsEmpty());
}

TEST(Send, ASecondSendJoinsTheFirst)
{
    TransferRig rig;
    {
        // Keeps the voice from finishing before the bank is added; otherwise the two could run one
        // after the other and report 100 twice.
        const MemAPILock holdThePacer(&rig.core.api());
        rig.data().monitorVoice(kNormalBank, 0);
        rig.data().sendUserVoiceBulk(kPluginBank);
    }
    rig.setInterval(0);
    ASSERT_TRUE(rig.runUntilComplete());
    EXPECT_TRUE(rig.bankEqualsModule(kPluginBank));
    EXPECT_THAT(rig.core.port.takeSentHex(), Contains("F0 7D 01 22 00 00 0F 0F 00 62 F7"));
    EXPECT_EQ(rig.completions(), 1);
}

TEST(Send, DamagedVoiceBytesNeverBecomeStatusBytes)
{
    TransferRig rig;
    rig.core.api().lockedMemory().withController([](CPrmCtrl& controller) {
        std::ranges::fill(controller.voiceMemory().voiceData(kNormalBank, 0), 0xF7);
    });
    rig.data().monitorVoice(kNormalBank, 0);
    ASSERT_TRUE(rig.runUntilComplete());
    const zeph::Voice& received = rig.module.editBuffer(rig.module.currentKind());
    // Each byte keeps its low seven bits: F7 & 7F = 77. An F7 sent as it is would end the system
    // exclusive message early.
    EXPECT_EQ(received.record(), Bytes(received.record().size(), 0x77));
}

} // namespace
