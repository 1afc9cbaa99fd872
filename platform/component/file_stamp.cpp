#include "platform/component/file_stamp.h"

#include "platform/component/plain_files.h"

#include <QFileInfo>
#include <QHash>

#include <array>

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

} // namespace

FileStamp FileStamp::of(const QString& file, qint64 largest)
{
    FileStamp stamp;
    stamp.m_digest = digestOf(file, largest);
    stamp.m_largest = largest;
    return stamp;
}

bool FileStamp::changedSince(const QString& file) const
{
    if (m_digest.isEmpty() || !QFileInfo(file).exists())
        return false;
    // One that can no longer be read is no longer what was read or written.
    return digestOf(file, m_largest) != m_digest;
}
