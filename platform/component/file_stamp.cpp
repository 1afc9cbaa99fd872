#include "platform/component/file_stamp.h"

#include "platform/component/plain_files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <sys/stat.h>

namespace {

/// The size and a quick hash of the bytes. That tells our own bytes from another writer's, and it costs a
/// fraction of a cryptographic digest on every open and save: nobody gains anything by matching it.
QByteArray digestOf(const QString& file, qint64 largest)
{
    constexpr std::size_t kSeed = 0x5a3c96e1;
    const std::optional<QByteArray> content = readPlainFile(file, largest);
    if (!content)
        return {};
    const std::array<quint64, 2> digest{quint64(content->size()),
                                        quint64(qHashBits(content->constData(), content->size(), kSeed))};
    return QByteArray(reinterpret_cast<const char*>(digest.data()), sizeof digest);
}

/// The device that holds the folder of `file`, as a mount on it shows.
std::optional<quint64> folderDiskOf(const QString& file)
{
    struct stat folder {};
    if (stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &folder) != 0)
        return std::nullopt;
    return quint64(folder.st_dev);
}

} // namespace

FileStamp FileStamp::of(const QString& file, qint64 largest)
{
    FileStamp stamp;
    stamp.m_digest = digestOf(file, largest);
    stamp.m_largest = largest;
    stamp.m_folderDisk = folderDiskOf(file);
    return stamp;
}

bool FileStamp::changedSince(const QString& file) const
{
    if (m_digest.isEmpty())
        return false;
    if (!QFileInfo(file).exists()) {
        const std::optional<quint64> disk = folderDiskOf(file);
        return m_folderDisk && disk && disk != m_folderDisk;
    }
    // One that can no longer be read is no longer what was read or written.
    return digestOf(file, m_largest) != m_digest;
}
