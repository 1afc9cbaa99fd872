#include "platform/component/file_stamp.h"

#include "platform/component/plain_files.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

QByteArray digestOf(const QString& file, qint64 largest)
{
    const std::optional<QByteArray> content = readPlainFile(file, largest);
    return content ? QCryptographicHash::hash(*content, QCryptographicHash::Sha256) : QByteArray();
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
