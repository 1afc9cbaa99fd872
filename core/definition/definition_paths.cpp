#include "core/definition/definition_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dlfcn.h>

namespace {

constexpr char kPresetStoreName[] = "VANTO-ZEPHPRESETS";

QString findCoreLibraryFolder()
{
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&findCoreLibraryFolder), &library);
    return QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath();
}

/// Found when the library is loaded: its path may be relative, and file commands change the working directory.
const QString kCoreLibraryFolder = findCoreLibraryFolder();

} // namespace

QString coreLibraryFolder()
{
    return kCoreLibraryFolder;
}

QString defaultDefinitionFolder()
{
    const QString chosen = qEnvironmentVariable("VANTO_DEFINITIONS");
    return chosen.isEmpty() ? coreLibraryFolder() + QStringLiteral("/VTEDITOR/VANTO-ZEPHQZ") : chosen;
}

QString presetStoreToWrite(const QString& definitionFolder)
{
    if (QFileInfo(definitionFolder).isWritable())
        return definitionFolder + kPresetStoreName;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vanto-editor/" + kPresetStoreName;
}

QString presetStoreToRead(const QString& definitionFolder)
{
    const QString own = presetStoreToWrite(definitionFolder);
    return QFile::exists(own) ? own : definitionFolder + kPresetStoreName;
}
