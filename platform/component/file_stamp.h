#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// What a file held when this editor last read or wrote it, so that a save can tell whether another
/// program, such as a second editor on the same file, has written it since.
class VANTO_EXPORT FileStamp {
public:
    FileStamp() = default;
    /// The file's bytes as they are now, when it is a regular file of at most `largest` bytes; an empty
    /// stamp otherwise.
    static FileStamp of(const QString& file, qint64 largest);

    /// True when the file now holds other bytes than it did when stamped. A file that is gone holds
    /// nobody's work, and an empty stamp knows no bytes to compare. But a file that has gone with the disk
    /// that held it counts as changed: the folder that the disk was mounted on stays behind, empty, and what
    /// is written there is hidden again once the disk is back.
    bool changedSince(const QString& file) const;

private:
    QByteArray m_digest; ///< empty for no stamp
    qint64 m_largest = 0;
    std::optional<quint64> m_folderDisk; ///< the device of the file's folder, when it could be told
};
