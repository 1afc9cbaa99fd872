/*
 * Runs the host's total recall against a simulated module and checks the reports to the sink, the
 * messages sent, the voices stored and the document's flags. A run starts through
 * MAPI_startTotalRecall, either on the test's own thread, where the call returns while the
 * transfer goes on, or on a second thread, where a download holds its caller until the run is
 * over. Either way the test's thread feeds in the module's answers through the rig. The sink is
 * passed as a plain pointer, so it has to outlive the run.
 */
#include "platform/component/task_memory.h"
#include "platform/utilities/time_scale.h"
#include "tests/core/api/transfer/transfer_rig.h"

#include <QThread>

#include <gmock/gmock.h>

#include <future>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr bool kUpload = true;
constexpr bool kDownload = false;
// A mask bit n selects the feature that stands at place n + 1 of the status list: bit 0 is
// Current, bit 1 is Normal User 1. A mask of 0 selects All, the list's first name.
constexpr int kCurrent = 1;
constexpr int kNormalUser1 = 2;
// 0x20 | 0x40, the bits 5 and 6, for the two plug-in banks at the end of the list.
constexpr int kPluginUsers = 0x60;
constexpr double kFastTime = 0.01;

// Starts the run on the calling thread and pumps the rig until the sink is told of the end. The
// reports are read after settle(), so that one which comes after the end would show up too.
std::vector<std::string> recall(TransferRig& rig, bool upload, int mask)
{
    RecordingSink sink;
    EXPECT_EQ(rig.core.api().MAPI_startTotalRecall(0, upload, mask, &sink, 0), S_OK);
    EXPECT_TRUE(rig.runUntil([&] { return sink.hasEnded(); }));
    settle();
    return sink.reports();
}

template <typename Call>
auto onHostThread(Call call)
{
    // Without the launch policy the call might be deferred until someone waits for it, and
    // hasReturned() would then never become true.
    return std::async(std::launch::async, call);
}

template <typename Result>
bool hasReturned(const std::future<Result>& call)
{
    // A wait of zero seconds is a mere poll, so the predicate does not block the thread that has
    // to feed the run.
    return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TEST(Recall, StatusNamesTheFeatures)
{
    CoreRig rig;
    int state = 0;
    char16_t* names = nullptr;
    // The variables start with values other than the expected ones, which shows that the call
    // writes them all.
    int reserved = 9;
    bool offline = true;
    int status = 0;
    EXPECT_EQ(rig.api().MAPI_totalRecallStatus(&state, &names, &reserved, &offline, &status), S_OK);
    EXPECT_EQ(
        QString::fromUtf16(names),
        "All;Current;Normal User 1;Normal User 2;Normal User 3;Drum User;Plug-in 1 User;Plug-in 2 User");
    EXPECT_EQ(std::tuple(state, reserved, offline, status), std::tuple(-1, 0, false, 1));
    // The call hands the text over to its caller, who releases it with free(), not delete.
    std::free(names);
}

// The refusal comes from the call itself: the report is in the sink before any event loop has run.
TEST(Recall, NeedsItsPorts)
{
    CoreRig rig;
    RecordingSink sink;
    rig.port.present = false;
    EXPECT_EQ(rig.api().MAPI_startTotalRecall(0, kUpload, 0, &sink, 0), E_FAIL);
    EXPECT_THAT(sink.reports(), ElementsAre("0 VANTO-ZEPH QZ Editor ports are not setup!"));
}

TEST(Recall, ADownloadHoldsTheHostThreadUntilTheDocumentIsMarked)
{
    TransferRig rig;
    RecordingSink sink;
    rig.module.setEditBuffer(rig.module.storedVoice(kDrumBank, 2));
    auto call = onHostThread([&] {
        rig.core.api().MAPI_startTotalRecall(0, kDownload, kCurrent | kNormalUser1, &sink, 0);
        // The flags are read on the host's thread as soon as the call returns. If the document
        // were marked by something still queued for the other thread, this could yield false.
        return rig.data().isEditBufferDirty() && rig.data().isVoiceLibraryDirty() && rig.data().isModified();
    });
    ASSERT_TRUE(rig.runUntil([&] { return hasReturned(call); }));

    EXPECT_TRUE(call.get());
    // The percentage covers the whole recall: Current reports 50 as one of two features, 33 as one
    // of three and 100 when alone.
    EXPECT_EQ(sink.reports().front(), "50 Downloading Current");
    EXPECT_EQ(sink.reports().back(), "100 Completed download of Current, Normal User 1");
    EXPECT_EQ(rig.core.editBuffer(), rig.module.storedVoice(kDrumBank, 2).record());
    EXPECT_TRUE(rig.bankEqualsModule(kNormalBank));
}

TEST(Recall, AnUploadFramesItsBanksTogetherAndLeavesTheProjectModified)
{
    setTimeScale(kFastTime);
    TransferRig rig;
    rig.data().loadToEditBuffer(kDrumBank, 0, false);
    // Set beforehand, so that the check at the end shows that an upload does not clear it.
    rig.data().setModified(true);
    const auto reports = recall(rig, kUpload, kCurrent | kPluginUsers);

    EXPECT_THAT(reports, Contains("33 Uploading Current"));
    EXPECT_THAT(reports, Contains("50 Uploading Plug-in 1 User"));
    EXPECT_EQ(reports.back(), "100 Completed upload of Current, Plug-in 1 User, Plug-in 2 User");
    const auto sent = rig.core.port.takeSentHex();
    EXPECT_EQ(sent.front(), "F0 7E 01 06 01 F7");
    // A header without data: byte count 00 00, address 0E 70 00 and checksum 02, since 0E + 70 +
    // 00 + 02 is 80, whose low seven bits are zero. Finding it once shows that both banks share
    // one frame, which the footer at 0F 70 00 closes.
    EXPECT_EQ(std::ranges::count(sent, "F0 7D 01 22 00 00 0E 70 00 02 F7"), 1);
    EXPECT_EQ(sent.back(), "F0 7D 01 22 00 00 0F 70 00 01 F7");
    EXPECT_EQ(rig.module.editBuffer(rig.module.currentKind()).record(), rig.core.editBuffer());
    EXPECT_TRUE(rig.bankEqualsModule(kPluginBank) && rig.bankEqualsModule(kPluginBank + 1));
    EXPECT_TRUE(rig.data().isModified());
    EXPECT_FALSE(rig.data().isVoiceLibraryDirty());
}

TEST(Recall, CopesWithAModuleOfFewWords)
{
    setTimeScale(kFastTime);
    TransferRig rig;
    rig.module.setFaults({.noIdentityReply = true});
    EXPECT_EQ(recall(rig, kUpload, kCurrent).back(), "100 Completed upload of Current");

    setTimeScale(0.25); // The watchdog is to leave room for the retry.
    rig.module.setFaults({.ignoresIntervalRequests = true});
    // Drops the messages of the upload, which would otherwise be in the count below.
    rig.core.port.takeSent();
    EXPECT_EQ(recall(rig, kDownload, kPluginUsers).back(),
              "100 Completed download of Plug-in 1 User, Plug-in 2 User");
    // One request with an interval stays unanswered. Its plain repeat and the plain requests for
    // the other 127 voices make up the 2 * 64.
    EXPECT_EQ(rig.core.port.sentCount(), 1U + 2 * 64) << "only the first request names an interval";
}

TEST(Recall, ASilentModuleIsAskedAgainAndThenGivenUp)
{
    setTimeScale(kFastTime);
    TransferRig rig;
    rig.data().loadToEditBuffer(kDrumBank, 4, false);
    rig.module.setFaults({.silent = true});
    EXPECT_THAT(recall(rig, kDownload, kCurrent), ElementsAre("0 Receiving timed out!", "done 1460"));
    // Three requests go out with the interval 05, then the same three in the plain form, so that
    // 12 0F 00 05 becomes 0E 0F 00. Nothing follows the second round.
    EXPECT_THAT(rig.core.port.takeSentHex(),
                ElementsAre("F0 7D 21 22 12 0F 00 05 F7", "F0 7D 21 22 12 1F 00 05 F7",
                            "F0 7D 21 22 12 2F 00 05 F7", "F0 7D 21 22 0E 0F 00 F7",
                            "F0 7D 21 22 0E 1F 00 F7", "F0 7D 21 22 0E 2F 00 F7"));
    EXPECT_EQ(rig.core.api().lockedMemory()->controller()->editBufferOrigin(),
              (EditBufferOrigin{1, kDrumBank, 4}));
}

TEST(Recall, TheHostThreadReturnsWithoutASinkAndWithNothingToDo)
{
    setTimeScale(kFastTime);
    TransferRig rig;
    rig.module.setFaults({.silent = true});
    // The mask 0x80 lies just above the last feature's bit, so it selects nothing. The silent
    // module makes the first case end by its timeout instead.
    for (const auto& [upload, mask] : {std::pair(kDownload, kCurrent), {kDownload, 0x80}, {kUpload, 0x80}}) {
        const auto call = onHostThread([&, upload = upload, mask = mask] {
            rig.core.api().MAPI_startTotalRecall(0, upload, mask, nullptr, 0);
        });
        EXPECT_TRUE(rig.runUntil([&] { return hasReturned(call); }));
    }
}

TEST(Recall, ADamagedDumpFailsItAndTheNextOneSucceeds)
{
    TransferRig rig;
    const std::vector<std::pair<zeph::SimulatedModule::Faults, std::string>> cases{
        {{.badChecksum = true}, "0 Bulk Data Checksum Error!"},
        {{.badByteCount = true}, "0 Bulk Data Byte Count Error!"},
        {{.missingBlock = true}, "0 Bulk Data Number Error!"}};
    // The cases share one rig, so each run also shows that the failed one before it does not block
    // the next.
    for (const auto& [faults, report] : cases) {
        rig.module.setFaults(faults);
        EXPECT_THAT(recall(rig, kDownload, kCurrent), ElementsAre(report, RecordingSink::doneText(E_FAIL)));
    }
    rig.module.setFaults({});
    EXPECT_EQ(recall(rig, kDownload, 0).back(), "100 Completed download of All");
}

TEST(Recall, AnUploadThatCannotBeBuiltSendsNoBank)
{
    TransferRig rig(editedDefinitionFolder({{"LibCateNo=5", "LibCateNo=0"}}));
    EXPECT_EQ(recall(rig, kUpload, kPluginUsers).back(), RecordingSink::doneText(E_FAIL));
    // The identity request goes out before the banks are built, so it is sent even though the run
    // then fails.
    EXPECT_THAT(rig.core.port.takeSentHex(), ElementsAre("F0 7E 01 06 01 F7"));
}

TEST(Recall, ACancelReleasesTheHostThreadWithoutAWord)
{
    TransferRig rig;
    RecordingSink sink;
    const auto call = onHostThread([&] { rig.core.api().MAPI_startTotalRecall(0, kDownload, 0, &sink, 0); });
    // Waits until the run has really begun, because a cancel before that would have nothing to
    // release. The loop handles no events, so the request must leave from the host's thread.
    while (rig.core.port.sentCount() == 0)
        std::this_thread::yield();
    rig.core.api().MAPI_cancelTotalRecall();
    call.wait(); // Needs no event loop.
    // The answer to the one request now arrives too late. It must neither be reported nor lead to
    // a second request.
    rig.answer();
    settle();
    EXPECT_THAT(sink.reports(), IsEmpty());
    EXPECT_EQ(rig.core.port.sentCount(), 1U);
    // Nothing has arrived, so nothing asks to be saved.
    EXPECT_FALSE(rig.data().isVoiceLibraryDirty());
    EXPECT_FALSE(rig.data().isModified());
}

TEST(Recall, ABankThatBreaksOffShowsHowFarItGotAndMarksWhatArrived)
{
    TransferRig rig;
    RecordingSink sink;
    rig.core.api().MAPI_startTotalRecall(0, kDownload, kNormalUser1, &sink, 0);
    rig.answer(64 * 25 - 1); // all but the footer of voice 63
    // The fault is set while the footer of voice 63 is still to come, as that footer sends the
    // request for voice 64. So voice 64 is the first to lack a block.
    rig.module.setFaults({.missingBlock = true});
    ASSERT_TRUE(rig.runUntil([&] { return sink.hasEnded(); }));
    settle();
    // Voice 64 is the 65th of 128 requests, and 65 * 100 / 128 gives 50.
    EXPECT_THAT(sink.reports(), Contains("50 Bulk Data Number Error!"));
    EXPECT_EQ(sink.reports().back(), RecordingSink::doneText(E_FAIL));
    EXPECT_TRUE(rig.data().isVoiceLibraryDirty());
    EXPECT_TRUE(rig.data().isModified());
}

TEST(Recall, ItAndAWindowsTransferInterruptEachOtherOpenly)
{
    TransferRig rig;
    RecordingSink sink;
    rig.data().sendUserVoiceBulk(kNormalBank);
    rig.core.api().MAPI_startTotalRecall(0, kUpload, 0, &sink, 0);
    settle();
    // The recall breaks off the window's send, which the window counts as a failure. The exchange
    // also resets the count for the rest of the test.
    EXPECT_EQ(std::exchange(rig.sendFailures, 0), 1);

    rig.answer();
    rig.data().monitorVoice(kNormalBank, 0);
    EXPECT_EQ(sink.reports().back(), RecordingSink::doneText(E_ABORT));
    EXPECT_TRUE(rig.runUntilComplete());
}

TEST(Recall, ACurrentVoiceReportsNoProgressBeforeItHasArrived)
{
    setTimeScale(0.001);
    TransferRig rig;
    rig.module.setEditBuffer(rig.module.storedVoice(kNormalBank, 2));
    RecordingSink sink;
    rig.core.api().MAPI_startTotalRecall(0, kDownload, kCurrent, &sink, 0);
    // Each answer comes after a pause that would let a report through; the run waits for its footer only.
    for (int message = 0; message < 2 * 25; ++message) {
        QThread::msleep(3);
        rig.answer(1);
    }
    ASSERT_TRUE(rig.runUntil([&] { return sink.hasEnded(); }));
    EXPECT_THAT(sink.reports(), ElementsAre("100 Downloading Current", "100 Completed download of Current"));
    EXPECT_EQ(rig.core.editBuffer(), rig.module.storedVoice(kNormalBank, 2).record());
}

TEST(Recall, OpeningALibraryEndsItBeforeItWritesIntoTheOpenedOne)
{
    TransferRig rig;
    const QString file = scratchPath("saved.w9e");
    rig.data().fileSave(file);
    // Voice 63 lies far behind the three voices that arrive before the file is opened, so it
    // changes only if the recall goes on afterwards.
    const Bytes saved = rig.core.storedVoice(kNormalBank, 63);
    RecordingSink sink;
    rig.core.api().MAPI_startTotalRecall(0, kDownload, kNormalUser1, &sink, 0);
    rig.answer(25 * 3); // three voices of the bank
    rig.data().setDocDirty(false);
    rig.data().fileOpen(file);
    settle();
    EXPECT_TRUE(sink.hasEnded());
    rig.answer(); // the rest of the bank, which nobody waits for any more
    settle();
    EXPECT_EQ(rig.core.storedVoice(kNormalBank, 63), saved);
}

TEST(Recall, ACurrentVoiceThatDoesNotArriveWholeLeavesTheComparedEditAlone)
{
    for (const int messages : {0, 3}) {
        SCOPED_TRACE(messages);
        TransferRig rig;
        rig.module.setEditBuffer(rig.module.storedVoice(kDrumBank, 2));
        rig.data().loadToEditBuffer(kNormalBank, 4, false);
        // The changed value makes the edit differ from its stored voice, so a reload from the
        // library could not pass for it.
        rig.core.setValue(0x41, 0, 0x20, 11);
        const Bytes edit = rig.core.editBuffer();
        rig.data().setCompareMode(true);
        rig.data().setModified(false);

        rig.core.api().MAPI_startTotalRecall(0, kDownload, kCurrent, nullptr, 0);
        rig.answer(messages);
        rig.core.api().MAPI_cancelTotalRecall();
        settle();
        EXPECT_FALSE(rig.data().isModified());
        EXPECT_TRUE(rig.data().compareMode());
        // Leaving the compare mode brings the edit back, and only then can it be compared with the
        // copy taken before.
        rig.data().setCompareMode(false);
        EXPECT_EQ(rig.core.editBuffer(), edit);
    }
}

} // namespace
