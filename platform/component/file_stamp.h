#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QString>

/// What a file held when this editor last read or wrote it, so that a save can tell whether another
/// program, such as a second editor on the same file, has written it since.
class VANTO_EXPORT FileStamp {
public:
    FileStamp() = default;
    /// The file's bytes as they are now, when it is a regular file of at most `largest` bytes; an empty
    /// stamp otherwise.
    static FileStamp of(const QString& file, qint64 largest);

    /// True when the file now holds other bytes than it did when stamped. A file that is gone holds
    /// nobody's work, and an empty stamp knows no bytes to compare.
    bool changedSince(const QString& file) const;

private:
    QByteArray m_digest; ///< empty for no stamp
    qint64 m_largest = 0;
};
