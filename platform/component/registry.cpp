/*
 * Keeps registration values in an INI file, with a process-wide map for values whose write failed.
 * Operations that need the file open a settings object of their own, while the map is shared and
 * guarded by its mutex. Reads let a held value win over the file, and a later successful write or
 * deleteTree() takes it out of the map.
 */
#include "platform/component/registry.h"

#include "platform/component/guid.h"
#include "platform/component/plain_files.h"

#include <QSettings>
#include <QStandardPaths>

#include <map>
#include <memory>
#include <mutex>

namespace {

/// Values that could not be written to the file, kept for the rest of the process: a registry that cannot
/// be written (its folder cannot be created, or is read-only) still registers a server for this run.
/// Keyed by the file and the value's whole path.
struct HeldValues {
    std::mutex mutex;
    std::map<QString, QVariant> values;
};

HeldValues& held()
{
    static HeldValues values;
    return values;
}

// The file name comes first, so values held for one file stay out of reads once fileName() names
// another. Held values below one key share a prefix and are neighbours in the sorted map.
QString heldPath(const QString& path)
{
    return Registry::fileName() + '\n' + path;
}

std::unique_ptr<QSettings> openFile()
{
    replaceUnreadableSettings(Registry::fileName());
    return std::make_unique<QSettings>(Registry::fileName(), QSettings::IniFormat);
}

bool commit(QSettings& file)
{
    // Changes may exist only in memory until sync() writes them out, so status() is asked
    // afterwards.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace

namespace Registry {

QString classKey(const QUuid& classId)
{
    return QString(kClassesKey) + '/' + registryText(classId);
}

QString serverKey(const QUuid& classId)
{
    return classKey(classId) + "/InprocServer32";
}

QString pluginKey(const QUuid& classId)
{
    return QString(kPluginsKey) + '/' + registryText(classId);
}

QString fileName()
{
    QString chosen = qEnvironmentVariable(kFileVariable);
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvane/registry.ini";
}

bool setValue(const QString& key, const QString& name, const QVariant& value)
{
    const auto file = openFile();
    file->setValue(key + '/' + name, value);
    const bool written = commit(*file);
    const std::scoped_lock lock(held().mutex);
    // An older held value must go after a successful write, or values() would keep returning it
    // instead of the new one.
    if (written)
        held().values.erase(heldPath(key + '/' + name));
    else
        held().values[heldPath(key + '/' + name)] = value;
    return written;
}

QVariant value(const QString& key, const QString& name)
{
    return values({key}, name).front();
}

QVariantList values(const QStringList& keys, const QString& name)
{
    QVariantList found(keys.size());
    std::unique_ptr<QSettings> file;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString path = keys[i] + '/' + name;
        {
            const std::scoped_lock lock(held().mutex);
            if (const auto entry = held().values.find(heldPath(path)); entry != held().values.end()) {
                found[i] = entry->second;
                continue;
            }
        }
        // Opened at the first key that is not held, and then reused for the rest.
        if (!file)
            file = openFile();
        found[i] = file->value(path);
    }
    return found;
}

QStringList subKeys(const QString& key)
{
    const auto file = openFile();
    file->beginGroup(key);
    QStringList names = file->childGroups();
    const QString below = heldPath(key + '/');
    const std::scoped_lock lock(held().mutex);
    // For `key` "A", a held "A/B/C/Default" leaves "B/C/Default" and adds "B". A held "A/Default"
    // leaves no slash, being a value of "A" itself, and adds nothing.
    for (auto entry = held().values.lower_bound(below);
         entry != held().values.end() && entry->first.startsWith(below); ++entry) {
        const QString rest = entry->first.mid(below.size());
        const qsizetype end = rest.indexOf('/');
        if (end > 0 && !names.contains(rest.left(end)))
            names.append(rest.left(end));
    }
    return names;
}

bool deleteTree(const QString& key)
{
    bool removedHeld = false;
    {
        // The trailing slash keeps "A/BC" out when "A/B" is deleted.
        const QString below = heldPath(key + '/');
        const std::scoped_lock lock(held().mutex);
        auto entry = held().values.lower_bound(below);
        while (entry != held().values.end() && entry->first.startsWith(below)) {
            entry = held().values.erase(entry);
            removedHeld = true;
        }
    }
    const auto file = openFile();
    file->beginGroup(key);
    if (file->allKeys().isEmpty())
        return removedHeld;
    // An empty name removes everything in the group entered above.
    file->remove(QString());
    return commit(*file);
}

} // namespace Registry
