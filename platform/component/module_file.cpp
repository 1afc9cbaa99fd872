#include "platform/component/module_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

// The loader keeps relative names as they were given, and file commands change the working directory.
const QString kStartFolder = QDir::currentPath();

} // namespace

QString moduleFileName(const void* address)
{
    Dl_info module{};
    if (dladdr(address, &module) == 0 || !module.dli_fname)
        return {};
    return QDir::cleanPath(QDir(kStartFolder).absoluteFilePath(QFile::decodeName(module.dli_fname)));
}

QString moduleFolder(const void* address)
{
    return QFileInfo(moduleFileName(address)).path();
}
