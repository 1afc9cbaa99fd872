/*
 * Runs total recalls between the library and the module through the host's dialog and checks the
 * text each ends with. Faults set on the module beforehand bring about the endings other than
 * success, and stored records on both sides are compared after a full transfer.
 */
#include "tests/support/editor_rig.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

/// Runs a recall of one part through the host's dialog and answers the text it ends with.
QString recall(EditorRig& rig, const QString& button, const QString& part, bool cancel = false)
{
    return rig.recall(button, part, [&](QDialog& dialog) {
        if (!cancel)
            return;
        // Cancelling waits until something has been sent, so that it meets a recall under way. The
        // dialog must stay visible after it, since it still has to show how the recall ended.
        EXPECT_TRUE(waitUntil([&] { return !rig.takeSent().empty(); }));
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible());
    });
}

} // namespace

TEST(TotalRecall, GoesBothWays)
{
    EditorRig rig;
    EXPECT_EQ(recall(rig, "Recall from Module...", "Plug-in 2 User"), "Completed download of Plug-in 2 User");
    EXPECT_EQ(rig.storedRecord(5, 10), rig.module().storedVoice(5, 10).record());
    EXPECT_TRUE(rig.session().isDirty());

    EXPECT_EQ(recall(rig, "Recall to Module...", "Plug-in 1 User"), "Completed upload of Plug-in 1 User");
    EXPECT_EQ(rig.module().storedVoice(4, 63).record(), rig.storedRecord(4, 63));
}

TEST(TotalRecall, SaysHowItEndedWhenItDidNotComplete)
{
    EditorRig rig;
    rig.module().setFaults({.silent = true});
    EXPECT_TRUE(recall(rig, "Recall from Module...", "Current", true).startsWith("Cancelled"));

    rig.module().setFaults({.badChecksum = true});
    EXPECT_EQ(recall(rig, "Recall from Module...", "Current"), "Bulk Data Checksum Error!");

    rig.setPlugged(false);
    EXPECT_EQ(recall(rig, "Recall to Module...", "Current"), "VANTO-ZEPH QZ Editor ports are not setup!");
}
