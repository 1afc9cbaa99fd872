/*
 * Checks the memory API against a core that CoreRig builds anew for each test: connecting Qt
 * signals and slots by signature text, locking, and opening editors by registered name. Outcomes
 * are read from return codes, from the Qt objects at the far end and from what the rig's services
 * recorded.
 */
#include "contracts/core_signatures.h"
#include "tests/support/core_rig.h"

#include <QAction>
#include <QSpinBox>

#include <gmock/gmock.h>

#include <thread>

namespace {

TEST(StdIMemAPITest, ASignalReachesItsReceiverOnceOnTheGuiThreadUntilDisconnected)
{
    CoreRig rig;
    QSpinBox receiver;
    // The second, equal request also returns S_OK but adds no connection: one emission later gives
    // 1, not 2.
    for (const bool connect : {true, true})
        EXPECT_EQ(
            rig.api().MAPI_signalSlot(CoreSignal::kBulkProgressChanged, &receiver, "1stepUp()", connect),
            S_OK);

    // Emitting from another thread leaves the receiver at 0 even after join(); the step arrives
    // only with settle().
    std::thread([&rig] { emit rig.data().bulkProgressChanged(1); }).join();
    EXPECT_EQ(receiver.value(), 0);
    settle();
    EXPECT_EQ(receiver.value(), 1);

    rig.api().MAPI_signalSlot(CoreSignal::kBulkProgressChanged, &receiver, "1stepUp()", false);
    emit rig.data().bulkProgressChanged(2);
    EXPECT_EQ(receiver.value(), 1);
}

TEST(StdIMemAPITest, SignaturesThatDoNotExistOrFitAreErrors)
{
    allowWarning("No connection is possible");
    CoreRig rig;
    QAction action;
    EXPECT_EQ(rig.api().MAPI_signalSlot("2noSuchSignal()", &action, "1trigger()"), E_INVALIDARG);
    EXPECT_EQ(rig.api().MAPI_slotSignal(CoreSlot::kFileSave, &action, "2triggered(bool)"), E_INVALIDARG);

    // As in Qt's SIGNAL and SLOT macros, a leading 2 marks a signal and 1 a slot.
    EXPECT_EQ(rig.api().MAPI_slotSignal("1dirty(bool)", &action, "2toggled(bool)"), S_OK);
    emit action.toggled(true);
    EXPECT_TRUE(rig.data().isEditBufferDirty());
}

TEST(StdIMemAPITest, TheLockIsRecursiveAndExcludesOtherThreads)
{
    CoreRig rig;
    const MemAPILock lock(&rig.api());
    ASSERT_EQ(rig.api().MAPI_tryLock(), S_OK);
    rig.api().MAPI_lock(false);
    // The holding thread could take the lock again, so it takes a second thread to show the
    // exclusion.
    std::thread([&rig] { EXPECT_NE(rig.api().MAPI_tryLock(), S_OK); }).join();
}

TEST(StdIMemAPITest, ARegisteredEditorOpensAndClosesByName)
{
    CoreRig rig;
    const EditorRef editor = DrumKeyEditor::DrumKey;
    rig.services.addWindow(editor);
    rig.api().MAPI_registerWindowControl("drum", editor.addOn, editor.index);

    EXPECT_EQ(rig.api().MAPI_sendWindowControl("other", 1), E_FAIL);
    rig.api().MAPI_sendWindowControl("drum", 1);
    rig.api().MAPI_sendWindowControl("drum", 0);
    EXPECT_THAT(rig.services.opened, testing::ElementsAre(editor));
    EXPECT_THAT(rig.services.closed, testing::ElementsAre(editor));
}

} // namespace
