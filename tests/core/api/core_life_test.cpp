/*
 * Checks how cores are created, released and torn down, and what they answer when their
 * definitions cannot be read. Cores come from one shared factory and belong to the GUI thread,
 * whichever thread asks for them. Tests that count failures install a reporter first, because
 * loading reports while the core is being built. The last test checks the published signal and
 * slot strings against the core's meta-object.
 */
#include "contracts/core_signatures.h"
#include "core/api/vanto_mem_api_factory.h"
#include "core/definition/failure_report.h"
#include "platform/memapi/mem_api_task.h"
#include "tests/support/core_rig.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QScopeGuard>

#include <gmock/gmock.h>

#include <thread>

namespace {

TEST(CoreLifeTest, TheOneFactoryBuildsANewCoreForEachQuery)
{
    // adopt takes over the reference that acquire returns. The second acquire adds another to the
    // same object, and releasing that one must leave exactly 1.
    const auto factory = TComPtr<IUnknown>::adopt(VantoMemAPIFactory::acquire());
    EXPECT_EQ(VantoMemAPIFactory::acquire(), factory.get());
    EXPECT_EQ(factory->Release(), 1u);
    // The factory does not answer for IUnknown, while a core returns itself for it, as checked
    // below.
    EXPECT_FALSE(queryInterface<IUnknown>(factory.get()));

    const auto first = queryInterface<IMemAPI>(factory.get());
    const auto second = queryInterface<IMemAPI>(factory.get());
    ASSERT_TRUE(first && second);
    EXPECT_NE(voiceDataOf(first.get()), voiceDataOf(second.get()));
    EXPECT_EQ(queryInterface<IUnknown>(first.get()).get(), first.get());
    EXPECT_EQ(queryInterface<IMemAPI>(first.get()).get(), first.get());
}

TEST(CoreLifeTest, ACoreMadeAndReleasedOnAHostThreadLivesOnTheGuiThread)
{
    std::atomic<bool> done = false;
    std::thread host([&done] {
        const auto factory = TComPtr<IUnknown>::adopt(VantoMemAPIFactory::acquire());
        auto core = queryInterface<IMemAPI>(factory.get());
        EXPECT_EQ(core->MAPI_qself()->thread(), qApp->thread());
        // A change right before the release leaves the core with notifications that may still be
        // pending when it goes.
        core->MAPI_setValue(0x4C, 0x40, 0x20, 2);
        core.reset();
        done = true;
    });
    // Waiting for the flag keeps the GUI thread serving events while the host thread creates and
    // releases its core. Joining at once would block any work handed over to it.
    EXPECT_TRUE(waitUntil([&done] { return done.load(); }));
    host.join();
}

TEST(CoreLifeTest, TeardownInMidSendEndsEveryThreadAndDropsPostedWork)
{
    CoreRig rig;
    const QPointer<QObject> task = rig.api().MAPI_notificationTask();
    ASSERT_TRUE(rig.data().loadToEditBuffer(3, 0, false));
    rig.data().monitorVoice(3, 0);
    // At least one message must be out, so that the release falls into a running transfer and not
    // before it.
    ASSERT_TRUE(waitUntil([&rig] { return rig.port.sentCount() > 0; }));
    rig.api().MAPI_uiEvent(2);

    rig.releaseCore();
    EXPECT_TRUE(task.isNull());
    // What was sent up to the release is discarded; anything found after settling would come from
    // a thread or a posted event that outlived the core.
    rig.port.takeSent();
    settle();
    EXPECT_EQ(rig.port.sentCount(), 0u);
}

TEST(CoreLifeTest, WithoutDefinitionsEverythingAnswersNeutrally)
{
    int reports = 0;
    // The reporter refers to a local counter, so it is taken out again before the test ends.
    setFailureReporter([&reports](const QString&, const QString&) { ++reports; });
    CoreRig rig(scratchPath("no definitions"));
    EXPECT_EQ(reports, 1);

    EXPECT_EQ(rig.setValue(0x41, 0x03, 0x20, 0x40), E_FAIL);
    EXPECT_EQ(rig.value(0x41, 0x03, 0x20), 0);
    EXPECT_EQ(rig.data().bankName(0), "");
    EXPECT_EQ(rig.data().voiceCount(0), 0);
    EXPECT_FALSE(rig.data().loadToEditBuffer(0, 0, true));
    EXPECT_FALSE(rig.data().initVoice(0, 0));
    rig.data().setCompareMode(true);
    EXPECT_FALSE(rig.data().compareMode());
    // These calls have no result to check; they only have to return with no voice data behind
    // them.
    rig.data().flush(true);
    rig.data().initPluginBoardData();
    rig.api().MAPI_notificationTask()->alert();
    EXPECT_THAT(rig.services.opened, testing::IsEmpty());
    setFailureReporter({});
}

// The factory starts reading the default definitions ahead; a first core that finds them missing or
// damaged must report them once, as it does when it reads them itself.
TEST(CoreLifeTest, DefinitionsReadAheadThatDoNotLoadAreReportedOnceByTheCore)
{
    const QByteArray shipped = qgetenv("VANTO_DEFINITIONS");
    // The guard puts the variable back even when an ASSERT leaves the test early, so later tests
    // find the shipped definitions.
    const auto restore = qScopeGuard([&shipped] { qputenv("VANTO_DEFINITIONS", shipped); });
    const QString damaged = scratchPath("damaged definitions");
    writeFile(damaged + "/VEVANTO-ZEPHQZ.tpm", "[HEADER]\n0=not a header at all\n");

    for (const QString& folder : {scratchPath("missing definitions"), damaged}) {
        // The folder must be set before the factory is acquired, because that starts the reading.
        // Factory and core last for one round only, so the second folder is met by a new acquire.
        qputenv("VANTO_DEFINITIONS", folder.toLocal8Bit());
        int reports = 0;
        setFailureReporter([&reports](const QString&, const QString&) { ++reports; });
        const auto factory = TComPtr<IUnknown>::adopt(VantoMemAPIFactory::acquire());
        const auto core = queryInterface<IMemAPI>(factory.get());
        ASSERT_TRUE(core) << folder.toStdString();
        EXPECT_EQ(reports, 1) << folder.toStdString();
        EXPECT_EQ(voiceDataOf(core.get())->bankName(0), "") << folder.toStdString();
        setFailureReporter({});
    }
}

TEST(CoreLifeTest, EveryPublishedSignatureExists)
{
    using namespace CoreSignal;
    using namespace CoreSlot;
    CoreRig rig;
    const QMetaObject* meta = rig.data().metaObject();
    for (const char* signature : {kEditBufferLoaded,
                                  kEnterCompareMode,
                                  kOnDirty,
                                  kEditVoiceNameChanged,
                                  kVoiceStored,
                                  kDrumKeyNoteChange,
                                  kNewDoc,
                                  kVoiceLibraryOpened,
                                  kVoiceLibrarySaved,
                                  kVoiceLibraryModified,
                                  kCurrentFileNameChanged,
                                  kBulkProgressChanged,
                                  kBulkRcvErrorOccurred,
                                  kBulkSendFailed,
                                  kOpenGuiWindow,
                                  kRemoteControlFocus,
                                  kRequestPresetVoiceBulk,
                                  kRequestMultiBulk,
                                  kRequestUserVoiceBulk,
                                  kSendMultiBulk,
                                  kSendUserVoiceBulk,
                                  kStopBulkRequest,
                                  kCancelBulkReceive,
                                  kFileNew,
                                  kFileOpen,
                                  kFileSave,
                                  kGetVoiceParameterData,
                                  kResetVoiceParameterData,
                                  kDeleteVoiceParameterData}) {
        // Qt's SIGNAL and SLOT strings begin with a code digit, 2 for signals and 1 for slots. The
        // digit selects the lookup and is cut off for it, as the meta-object knows only the plain
        // normalized signature and answers -1 for one it lacks. A string-based connect to such a
        // name would fail only at run time.
        const QByteArray plain = QMetaObject::normalizedSignature(signature + 1);
        EXPECT_GE(signature[0] == '2' ? meta->indexOfSignal(plain) : meta->indexOfSlot(plain), 0)
            << signature;
    }
}

} // namespace
