#include "contracts/core_signatures.h"
#include "tests/host/hanging_mount.h"
#include "tests/support/editor_rig.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <climits>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

QString currentDirectory()
{
    char name[PATH_MAX];
    return getcwd(name, sizeof name) ? QString::fromLocal8Bit(name) : QString();
}

} // namespace

TEST(HangingDisk, EditingGoesOnWhileTheLibrarysDiskDoesNotAnswer)
{
    HangingMount disk;
    if (!disk.usable())
        GTEST_SKIP() << "No file system of the test's own can be mounted here.";
    EditorRig rig;
    QWidget* library = rig.find(LibraryCommand::Library);
    ASSERT_NE(library, nullptr);
    rig.voices().setCurrentFileName(disk.path("far.w9e"));
    const QString folder = QFileInfo(disk.path("far.w9e")).absolutePath();
    ASSERT_EQ(currentDirectory(), folder);

    // Long enough that an edit which waits for it cannot pass unseen.
    disk.hold(5s);
    auto& view =
        *qobject_cast<QAbstractItemView*>(child<QTabWidget>(library, "voiceBankTabWidget").currentWidget());
    view.setCurrentIndex(view.model()->index(2, 2));
    QTest::keyClick(&view, Qt::Key_F2);
    auto* name = view.findChild<QLineEdit*>();
    ASSERT_TRUE(name);
    name->setText("Hill Fog");
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    settle();
    EXPECT_EQ(library->windowTitle(), "Voice Library*");
    EXPECT_EQ(disk.waits(), 0);
    EXPECT_EQ(currentDirectory(), folder);
    disk.letGo();

    // A file named anew in another folder is still followed there, and back.
    const QString other = scratchPath("near/near.w9e");
    QDir().mkpath(QFileInfo(other).absolutePath());
    rig.voices().setCurrentFileName(other);
    EXPECT_EQ(currentDirectory(), QFileInfo(other).absolutePath());
    rig.voices().setCurrentFileName(disk.path("far.w9e"));
    EXPECT_EQ(currentDirectory(), folder);
    QDir::setCurrent(QFileInfo(other).absolutePath());
    settle();
    rig.voices().setCurrentFileName(disk.path("far.w9e"));
    EXPECT_EQ(currentDirectory(), folder);
    QDir::setCurrent(QDir::tempPath());
}

// The bank comes in whole while the windows wait, and nothing of it is lost or misplaced.
TEST(HangingDisk, AReceiveGoesOnWhileTheWindowsWaitForADisk)
{
    HangingMount disk;
    if (!disk.usable())
        GTEST_SKIP() << "No file system of the test's own can be mounted here.";
    disk.addFile("far.w9e", "x");
    EditorRig rig;
    constexpr int kBank = 0;
    const auto arrived = [&] {
        int count = 0;
        for (int voice = 0; voice < voiceCountOf(rig.voices(), kBank); ++voice)
            count += rig.storedRecord(kBank, voice) == rig.module().storedVoice(kBank, voice).record();
        return count;
    };
    ASSERT_EQ(arrived(), 0);
    const int whole = voiceCountOf(rig.voices(), kBank);
    const bool complete = rig.tryTransfer(
        [&](QObject& watcher) {
            // As a save would, on a disk that answers only once the whole bank has come (the voices are read
            // under the core's lock): a receive that waited for the windows would hold it for the minute.
            disk.hold(60s);
            const std::jthread letGo([&](const std::stop_token& stop) {
                while (!stop.stop_requested() && arrived() < whole)
                    std::this_thread::sleep_for(10ms);
                disk.letGo();
            });
            rig.api().MAPI_slotSignal(CoreSlot::kRequestUserVoiceBulk, &watcher, SIGNAL(start(int)));
            QMetaObject::invokeMethod(&watcher, "start", Q_ARG(int, kBank));
            EXPECT_TRUE(QFileInfo::exists(disk.path("far.w9e")));
            EXPECT_EQ(arrived(), whole);
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(complete);
    EXPECT_EQ(disk.waits(), 1);
    EXPECT_EQ(arrived(), voiceCountOf(rig.voices(), kBank));
}
