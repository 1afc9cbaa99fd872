#include "contracts/settings_keys.h"
#include "host/host_error.h"
#include "platform/component/registry.h"
#include "tests/core/api/transfer/transfer_rig.h"
#include "tests/support/editor_rig.h"

#include <QDir>
#include <gmock/gmock.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>

namespace {

/// While it lives no file grows beyond `room` bytes. At the write that hits the limit, the system would kill
/// the process; this reads what such a kill would leave of the file, and lets the write fail as on a full
/// disk.
class FullDisk {
public:
    FullDisk(const QString& file, qsizetype room) : m_file(QFile::encodeName(file)), m_left(kLargestFile, 0)
    {
        s_current = this;
        std::signal(SIGXFSZ, [](int) { s_current->readFile(); });
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{rlim_t(room), m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, SIG_DFL);
    }

    QByteArray leftByKill() const { return m_left.left(m_leftSize); }

private:
    static constexpr int kLargestFile = 4 << 20;
    static inline FullDisk* s_current = nullptr;

    void readFile()
    {
        const int file = open(m_file.constData(), O_RDONLY);
        m_leftSize = std::max<ssize_t>(read(file, m_left.data(), kLargestFile), 0);
        close(file);
    }

    QByteArray m_file;
    QByteArray m_left;
    std::atomic<qsizetype> m_leftSize = 0;
    rlimit m_before{};
};

/// While it lives, every sync of a file's data fails with `error`: EIO as on a disk that took the bytes but
/// could not keep them, EINVAL as on a file system that cannot sync at all.
class FailingSync {
public:
    explicit FailingSync(int error) { s_error = error; }
    ~FailingSync() { s_error = 0; }
    static int error() { return s_error; }

private:
    static inline std::atomic<int> s_error = 0;
};

/// While it lives, keeps what each sync of a whole file or folder synced.
class SyncedFiles {
public:
    SyncedFiles() { s_current = this; }
    ~SyncedFiles() { s_current = nullptr; }
    SyncedFiles(const SyncedFiles&) = delete;
    SyncedFiles& operator=(const SyncedFiles&) = delete;

    static void note(int handle)
    {
        if (SyncedFiles* current = s_current) {
            const QString synced = QFile::symLinkTarget("/proc/self/fd/" + QString::number(handle));
            const std::scoped_lock lock(current->m_mutex);
            current->m_names.append(synced);
        }
    }

    QStringList names() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_names;
    }

private:
    static inline std::atomic<SyncedFiles*> s_current = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_names;
};

} // namespace

extern "C" __attribute__((visibility("default"))) int fsync(int handle)
{
    SyncedFiles::note(handle);
    static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return system(handle);
}

// Takes the place of the system's for every library of this program.
extern "C" __attribute__((visibility("default"))) int fdatasync(int handle)
{
    if (const int error = FailingSync::error()) {
        errno = error;
        return -1;
    }
    static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return system(handle);
}

namespace {

/// `save` answers whether it told the user of success. The last bytes matter most: they are written when
/// the file is closed, where an error is easily missed.
void expectOldFileSurvives(const QString& file, const std::function<bool(int error)>& save)
{
    ASSERT_TRUE(save(0));
    const qsizetype size = QFileInfo(file).size();
    const QByteArray old = "what was saved before";
    const QDir folder = QFileInfo(file).dir();
    const QStringList files = folder.entryList();

    for (const qsizetype room : {qsizetype(0), size / 2, size - 1}) {
        SCOPED_TRACE(room);
        writeFile(file, old);
        std::optional<FullDisk> disk(std::in_place, file, room);
        const bool reportedSaved = save(EFBIG);
        const QByteArray leftByKill = disk->leftByKill();
        disk.reset();

        EXPECT_FALSE(reportedSaved);
        EXPECT_EQ(leftByKill, old);
        EXPECT_EQ(readFile(file), old);
        EXPECT_EQ(folder.entryList(), files);
    }

    // A file system that cannot sync at all still takes the save.
    writeFile(file, old);
    {
        const FailingSync sync(EINVAL);
        EXPECT_TRUE(save(0));
    }
    EXPECT_NE(readFile(file), old);
    EXPECT_EQ(folder.entryList(), files);

    writeFile(file, old);
    {
        const FailingSync sync(EIO);
        EXPECT_FALSE(save(EIO));
    }
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(folder.entryList(), files);
}

} // namespace

TEST(InterruptedSave, OfALibrary)
{
    CoreRig rig;
    DialogScript dialogs;
    bool complained = false;
    dialogs.setFallback([&](QDialog& message) {
        complained = true;
        message.reject();
    });
    const QString file = scratchPath("saved/voices.w9e");
    writeFile(file, {});

    expectOldFileSurvives(file, [&](int) {
        complained = false;
        rig.data().setDocDirty(true);
        rig.data().fileSave(file);
        return !complained || !rig.data().isDocDirty();
    });
}

TEST(InterruptedSave, OfAProject)
{
    EditorRig rig;
    const QString file = scratchPath("saved/song.vproj");
    writeFile(file, {});

    expectOldFileSurvives(file, [&](int error) {
        try {
            rig.window().saveProject(file);
            return true;
        } catch (const HostError& failure) {
            // In the system's words; a full disk would say "No space left on device".
            EXPECT_EQ(failure.message(),
                      file + " could not be written: " + QString::fromLocal8Bit(std::strerror(error)));
            return false;
        }
    });
    rig.dialogs().answer("not saved", "Cancel");
    EXPECT_FALSE(rig.window().close());
}

// A link in one folder may name a file in another, where the replacement is renamed into place; that folder
// is the one that must reach the disk for the new file to outlast a power loss.
TEST(InterruptedSave, ThroughALinkSyncsTheFolderOfTheFileThatItNames)
{
    EditorRig rig;
    const QString file = scratchPath("kept/song.vproj");
    writeFile(file, {});
    QDir().mkpath(scratchPath("desk"));
    const std::pair<const char*, const char*> links[] = {{"song.vproj", "../kept/song.vproj"},
                                                         {"chain.vproj", "song.vproj"},
                                                         {"new.vproj", "../kept/new.vproj"}};
    for (const auto& [name, target] : links)
        ASSERT_TRUE(QFile::link(target, scratchPath("desk/") + name));
    for (const auto& [name, target] : links) {
        SCOPED_TRACE(name);
        const SyncedFiles synced;
        rig.window().saveProject(scratchPath("desk/") + name);
        EXPECT_THAT(synced.names(), testing::Contains(QFileInfo(scratchPath("kept")).canonicalFilePath()));
        EXPECT_GT(QFileInfo(scratchPath("kept/") + QFileInfo(target).fileName()).size(), 0);
        EXPECT_TRUE(QFileInfo(scratchPath("desk/") + name).isSymLink());
    }
}

TEST(InterruptedSave, OfThePresetStore)
{
    TransferRig rig;
    expectOldFileSurvives(shippedDefinitionsPath() + "/VANTO-ZEPHPRESETS", [&](int) {
        rig.errors.clear();
        rig.data().requestPresetVoiceBulk();
        return rig.runUntilComplete();
    });
}

TEST(InterruptedSave, OfTheSettingsAndTheRegistryKeepsWhatTheyHeld)
{
    qputenv(Registry::kFileVariable, scratchPath("settings/registry.ini").toLocal8Bit());
    const std::function<QSettings()> open[] = {
        openUserSettings, [] { return QSettings(Registry::fileName(), QSettings::IniFormat); }};
    for (const auto& settings : open) {
        const QString file = settings().fileName();
        SCOPED_TRACE(file.toStdString());
        settings().setValue(SettingsKey::kMidiCh, 3);
        const QByteArray before = readFile(file);
        ASSERT_FALSE(before.isEmpty());

        const FullDisk disk(file, 0);
        QSettings unsaved = settings();
        unsaved.setValue(SettingsKey::kMidiCh, 5);
        unsaved.sync();
        EXPECT_NE(unsaved.status(), QSettings::NoError);
        // Each use of the settings or the registry looks whether the file can be read.
        openUserSettings();
        EXPECT_FALSE(Registry::value("Root").isValid());
        EXPECT_EQ(readFile(file), before);
    }
}
