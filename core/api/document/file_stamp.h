#pragma once

#include <QByteArray>
#include <QString>

/// What a library file held when this editor last read or wrote it, so that a save can tell whether another
/// program, such as a second editor on the same file, has written it since.
class FileStamp {
public:
    FileStamp() = default;
    /// The file's bytes as they are now; an empty stamp when it cannot be read.
    static FileStamp of(const QString& file);

    /// True when the file now holds other bytes than it did when stamped. A file that is gone holds
    /// nobody's work, and an empty stamp knows no bytes to compare.
    bool changedSince(const QString& file) const;

private:
    QByteArray m_digest; ///< empty for no stamp
};
