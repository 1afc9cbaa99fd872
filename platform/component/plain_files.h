#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QSaveFile;

/// Reads the whole of a regular file of at most `largest` bytes. A pipe, a device or a folder is refused
/// before it can block or be read without end, and so is a longer file. On failure `reason`, when given,
/// says why, in the system's words where it gave some.
VANTO_EXPORT std::optional<QByteArray> readPlainFile(const QString& fileName, qint64 largest,
                                                     QString* reason = nullptr);

/// Puts what was written to `file` in place of the file it replaces, once it is on the disk: a write or a
/// sync that fails leaves the old file as it was. Afterwards the folder is synced, so that the replacement
/// outlasts a power loss too. On failure `reason`, when given, says why, in the system's words.
VANTO_EXPORT bool commitPlainFile(QSaveFile& file, QString* reason = nullptr);

/// No settings file of this editor comes near this size.
inline constexpr qint64 kLargestSettingsFile = qint64{4} << 20;

/// The file of the user's INI settings of an application, as a settings object of the user scope names it.
VANTO_EXPORT QString settingsFileOf(const QString& organisation, const QString& application);

/// Removes a settings file that could not be read: one that is not a regular file, is larger than any
/// settings file, or is no INI file at all (as a power loss can leave it). The next settings object on
/// that name then starts empty and can write again. A missing file is left missing. What stands in the place
/// of the file's lock but could never be taken as one, such as a folder, is removed too, since a settings
/// object that writes would wait for it without end.
VANTO_EXPORT void replaceUnreadableSettings(const QString& fileName);
