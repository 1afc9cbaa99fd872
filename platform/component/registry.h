#pragma once

#include "platform/export.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

/// Where component servers make themselves known to the host: one INI file per user. Keys are paths
/// with "/" between their parts. Any thread; every write is on disk when it returns true. A write that
/// returns false is still held in memory, and read back, until the process ends.
namespace Registry {

/// Names another file in place of the one in the user's configuration folder.
inline constexpr char kFileVariable[] = "VANTO_REGISTRY";

inline constexpr char kClassesKey[] = "HKEY_CLASSES_ROOT/CLSID";
inline constexpr char kPluginsKey[] = "HKEY_LOCAL_MACHINE/Software/Orvane/TQ2/Plugins";

/// The name of the value that every key has.
inline constexpr char kDefaultValue[] = "Default";
inline constexpr char kThreadingModelValue[] = "ThreadingModel";
inline constexpr char kPluginTypeValue[] = "TQ2_KEY_TYPE";
inline constexpr char kPluginNameValue[] = "TQ2_KEY_PLUGIN_NAME";
/// The plug-in type of a device editor.
inline constexpr int kEditorPluginType = 10818;

/// A class's key, whose default value describes it.
VANTO_EXPORT QString classKey(const QUuid& classId);
/// The "InprocServer32" key of a class, whose default value is the file of its library.
VANTO_EXPORT QString serverKey(const QUuid& classId);
/// The key below kPluginsKey by which the host finds a plug-in.
VANTO_EXPORT QString pluginKey(const QUuid& classId);

VANTO_EXPORT QString fileName();

/// Stores a text or a number, creating the key and its parents.
VANTO_EXPORT bool setValue(const QString& key, const QString& name, const QVariant& value);
/// Invalid when there is no such value.
VANTO_EXPORT QVariant value(const QString& key, const QString& name = kDefaultValue);
/// The value `name` of each of `keys`, from one reading of the file, which takes long for a large one.
VANTO_EXPORT QVariantList values(const QStringList& keys, const QString& name = kDefaultValue);
/// The names of the keys directly below `key`.
VANTO_EXPORT QStringList subKeys(const QString& key);
/// Removes a key with everything below it; false when there is no such key.
VANTO_EXPORT bool deleteTree(const QString& key);

} // namespace Registry
