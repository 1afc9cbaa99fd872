/*
 * Works out where the definition folder, its main file and the preset store lie. Paths are joined
 * by plain concatenation, so the functions that take a definition folder need the final slash that
 * absoluteDefinitionFolder() adds.
 */
#include "core/definition/definition_paths.h"

#include "platform/component/module_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr char kPresetStoreName[] = "VANTO-ZEPHPRESETS";

} // namespace

QString coreLibraryFolder()
{
    return moduleFolder(kPresetStoreName);
}

QString defaultDefinitionFolder()
{
    // A variable that is set but empty counts as not set.
    const QString chosen = qEnvironmentVariable("VANTO_DEFINITIONS");
    return chosen.isEmpty() ? coreLibraryFolder() + QStringLiteral("/VTEDITOR/VANTO-ZEPHQZ") : chosen;
}

QString absoluteDefinitionFolder(const QString& folder)
{
    return QDir(folder).absolutePath() + u'/';
}

QString mainDefinitionFile(const QString& absoluteFolder)
{
    return absoluteFolder + QStringLiteral("VEVANTO-ZEPHQZ.tpm");
}

QString presetStoreToWrite(const QString& definitionFolder)
{
    // Tested on each call, so the answer follows the folder's present permissions. Reading asks
    // here first and so looks where writing would go.
    if (QFileInfo(definitionFolder).isWritable())
        return definitionFolder + kPresetStoreName;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vanto-editor/" +
           kPresetStoreName;
}

QString presetStoreToRead(const QString& definitionFolder)
{
    const QString own = presetStoreToWrite(definitionFolder);
    return QFile::exists(own) ? own : definitionFolder + kPresetStoreName;
}
