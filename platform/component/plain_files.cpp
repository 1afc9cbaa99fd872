#include "platform/component/plain_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// What is read at a time beyond the size that the file had when it was opened.
constexpr qint64 kReadStep = 64 * 1024;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<QByteArray> fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return std::nullopt;
}

/// What the saved file adds to the name of a file that it replaces for the name of its new bytes on the way:
/// a dot and six letters.
constexpr int kReplacementSuffix = 7;

/// That name can be too long where the file's own is not, and then every save after the first would fail.
/// `target` is the file with its links followed, and empty while there is none.
bool replacementNameTooLong(const QString& target)
{
    return !target.isEmpty() &&
           (QFile::encodeName(QFileInfo(target).fileName()).size() + kReplacementSuffix > NAME_MAX ||
            QFile::encodeName(target).size() + kReplacementSuffix >= PATH_MAX);
}

/// A file system that cannot sync a file at all says so; its saves go on, as the toolkit's own would.
bool syncData(int handle)
{
    return fdatasync(handle) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

void syncFolder(int folder)
{
    fsync(folder);
    close(folder);
}

/// The saved file gives the file that replaces another its permissions, but the owner and group are the
/// saver's. Another user's file in a shared folder would then be the saver's, and its owner might no longer
/// write it. They are kept as far as the system lets this user: the group of which it is a member, the owner
/// only when it may give files away.
void keepOwnerOf(const QString& target, int handle)
{
    struct stat old {};
    struct stat mine {};
    if (target.isEmpty() || stat(QFile::encodeName(target).constData(), &old) != 0 ||
        fstat(handle, &mine) != 0 || (old.st_uid == mine.st_uid && old.st_gid == mine.st_gid))
        return;
    if (fchown(handle, old.st_uid, old.st_gid) != 0) [[maybe_unused]]
        const int groupOnly = fchown(handle, uid_t(-1), old.st_gid);
}

/// Does what the saved file's commit does, through a short name of its own: gives the open, synced `file`
/// that name in the folder of `target`, and renames it over `target`. The bytes stay in the same file, so
/// they keep the permissions that it took over from the file it replaces. Names relative to the folder,
/// since the whole path may be as long as the system allows.
bool replaceUnderShortName(QSaveFile& file, const QString& target, QString* reason)
{
    int error = 0;
    const int folder = open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        error = errno;
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(file.handle());
    QByteArray temporary;
    for (int attempt = 0; folder >= 0 && attempt < 100; ++attempt) {
        temporary = ".vanto-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        error = linkat(AT_FDCWD, source.constData(), folder, temporary.constData(), AT_SYMLINK_FOLLOW) == 0
                    ? 0
                    : errno;
        if (error != EEXIST)
            break;
    }
    if (folder >= 0 && error == 0 &&
        renameat(folder, temporary.constData(), folder,
                 QFile::encodeName(QFileInfo(target).fileName()).constData()) != 0) {
        error = errno;
        unlinkat(folder, temporary.constData(), 0);
    }
    // Its own way is not taken; what it wrote is in place by now, or the old file is as it was.
    file.cancelWriting();
    file.commit();
    if (folder >= 0)
        syncFolder(folder);
    if (error != 0 && reason)
        *reason = systemReason(error);
    return error == 0;
}

} // namespace

std::optional<QByteArray> readPlainFile(const QString& fileName, qint64 largest, QString* reason)
{
    // Opened without waiting, so that a pipe without a writer is refused rather than waited for.
    const int handle = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return fail(reason, systemReason(errno));
    QFile file;
    file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat status {};
    if (fstat(handle, &status) != 0)
        return fail(reason, systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return fail(reason, QCoreApplication::translate("PlainFiles", "It is not a regular file."));
    if (status.st_size > largest)
        return fail(reason, systemReason(EFBIG));
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);

    // A file that grows while it is read is not read beyond the limit. The buffer is sized by the file, since
    // a read keeps the room that it asks for however little it finds.
    QByteArray content = file.read(std::min<qint64>(status.st_size, largest) + 1);
    while (content.size() <= largest && file.error() == QFileDevice::NoError) {
        const QByteArray more = file.read(std::min<qint64>(largest + 1 - content.size(), kReadStep));
        if (more.isEmpty())
            break;
        content += more;
    }
    if (file.error() != QFileDevice::NoError)
        return fail(reason, file.errorString());
    if (content.size() > largest)
        return fail(reason, systemReason(EFBIG));
    return content;
}

bool commitPlainFile(QSaveFile& file, QString* reason)
{
    // commit() does not notice an error in its own final flush, and it goes on when its sync fails, after
    // which the file that replaces the old one may never have reached the disk.
    const bool written = file.flush();
    if (!written || !syncData(file.handle())) {
        if (reason)
            *reason = written ? systemReason(errno) : file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    // A link is followed to the file that it names, as the saved file does.
    const QString target = QFileInfo(file.fileName()).canonicalFilePath();
    keepOwnerOf(target, file.handle());
    if (replacementNameTooLong(target))
        return replaceUnderShortName(file, target, reason);
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // The file is in place by now; a folder that cannot be synced does not undo that. Through a link it was
    // put in place in the folder of the file that the link names, which may be another than the link's own.
    const QFileInfo placed(QFileInfo(file.fileName()).canonicalFilePath());
    const QString placedIn =
        placed.fileName().isEmpty() ? QFileInfo(file.fileName()).absolutePath() : placed.absolutePath();
    const int folder = open(QFile::encodeName(placedIn).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
        syncFolder(folder);
    return true;
}

QString settingsFileOf(const QString& organisation, const QString& application)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + organisation +
           '/' + application + ".ini";
}

namespace {

/// A settings object that writes waits for its file's lock without end, and it can take or clear one only in
/// place of a plain file that it may write. So what stands there instead is removed: a folder, a link, a
/// pipe or a device, and a lock file that this user may not write, as a run as another user leaves it, once
/// no program holds it. A folder that holds anything is moved aside. A lock that a running program holds
/// is left to it.
void clearLockThatCannotBeTaken(const QString& lockName)
{
    const QByteArray name = QFile::encodeName(lockName);
    struct stat info {};
    if (lstat(name.constData(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        if (rmdir(name.constData()) != 0)
            QFile::rename(lockName, lockName + ".stray");
    } else if (!S_ISREG(info.st_mode)) {
        unlink(name.constData());
    } else if (const int writable = open(name.constData(), O_WRONLY | O_CLOEXEC); writable >= 0) {
        // The settings object clears such a one itself once it is stale.
        close(writable);
    } else if (const int readable = open(name.constData(), O_RDONLY | O_CLOEXEC); readable >= 0) {
        const bool held = flock(readable, LOCK_EX | LOCK_NB) != 0;
        close(readable);
        if (!held)
            unlink(name.constData());
    }
}

/// What tells one state of a file from another: a write or a replacement changes its change time.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static std::optional<FileState> of(const QString& fileName)
    {
        struct stat info {};
        if (stat(QFile::encodeName(fileName).constData(), &info) != 0)
            return std::nullopt;
        return FileState{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }

    bool operator==(const FileState& other) const
    {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

/// The settings files found readable, as they were then. Reading every key of a large file takes long,
/// and each user of the settings opens them afresh. Any thread.
class ReadableSettings {
public:
    bool contains(const QString& fileName, const std::optional<FileState>& stamp)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_files.find(fileName);
        return stamp && found != m_files.end() && found->second == *stamp;
    }

    /// Forgets the file without a stamp.
    void note(const QString& fileName, const std::optional<FileState>& stamp)
    {
        const std::lock_guard lock(m_mutex);
        if (stamp)
            m_files.insert_or_assign(fileName, *stamp);
        else
            m_files.erase(fileName);
    }

private:
    std::mutex m_mutex;
    std::map<QString, FileState> m_files;
};

ReadableSettings& readableSettings()
{
    static ReadableSettings files;
    return files;
}

/// Whether a link names a file that is not there yet but that a save through the link makes, as it does
/// one of a library: its chain ends, and in a folder that is there. A loop, or a folder that is gone, leaves
/// settings that could never be written.
bool linkCanBeWrittenThrough(QFileInfo link)
{
    constexpr int kLongestChain = 40;
    for (int step = 0; step < kLongestChain && link.isSymLink(); ++step)
        link.setFile(link.symLinkTarget());
    return !link.isSymLink() && !link.exists() && link.dir().exists();
}

} // namespace

void replaceUnreadableSettings(const QString& fileName)
{
    // The settings object clears a lock that it finds stale with the help of a second one.
    for (const QString& lockName : {fileName + ".lock", fileName + ".lock.rmlock"})
        clearLockThatCannotBeTaken(lockName);

    const QFileInfo info(fileName);
    if (!info.exists() && (!info.isSymLink() || linkCanBeWrittenThrough(info)))
        return;
    // Opened here, since a file that this user may not read gives the same error as a change that could
    // not be written, as on a full disk, after which the file is as good as it was.
    bool readable =
        info.isFile() && info.size() <= kLargestSettingsFile && QFile(fileName).open(QIODevice::ReadOnly);
    const std::optional<FileState> stamp = readable ? FileState::of(fileName) : std::nullopt;
    if (readable && !readableSettings().contains(fileName, stamp)) {
        const QSettings probe(fileName, QSettings::IniFormat);
        probe.allKeys();
        readable = probe.status() != QSettings::FormatError;
        if (readable)
            readableSettings().note(fileName, stamp);
    }
    if (!readable) {
        readableSettings().note(fileName, std::nullopt);
        QFile::remove(fileName);
    }
}
