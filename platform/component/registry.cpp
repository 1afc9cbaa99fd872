#include "platform/component/registry.h"

#include "platform/component/guid.h"
#include "platform/component/plain_files.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QSettings openFile()
{
    replaceUnreadableSettings(Registry::fileName());
    return {Registry::fileName(), QSettings::IniFormat};
}

bool commit(QSettings& file)
{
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
    QSettings file = openFile();
    file.setValue(key + '/' + name, value);
    return commit(file);
}

QVariant value(const QString& key, const QString& name)
{
    return openFile().value(key + '/' + name);
}

QStringList subKeys(const QString& key)
{
    QSettings file = openFile();
    file.beginGroup(key);
    return file.childGroups();
}

bool deleteTree(const QString& key)
{
    QSettings file = openFile();
    file.beginGroup(key);
    if (file.allKeys().isEmpty())
        return false;
    file.remove(QString());
    return commit(file);
}

} // namespace Registry
