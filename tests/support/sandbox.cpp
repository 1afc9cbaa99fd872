/*
 * Redirects the process's home and XDG folders into a temporary folder and puts a copy of the
 * built definitions there. The scratch paths are found through the home folder, so they lead into
 * the sandbox only once it has been constructed.
 */
#include "tests/support/sandbox.h"

#include <QDir>

#include <filesystem>

Sandbox::Sandbox()
{
    qputenv("HOME", m_home.path().toLocal8Bit());
    // Qt warns about a runtime folder that others can enter, hence the owner-only permissions.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = m_home.filePath(variable);
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, folder.toLocal8Bit());
    }

    // A copy, because the editor keeps its preset store in the definition folder.
    const QString definitions = m_home.filePath("definitions");
    // With an error code the copy does not throw when the source folder is absent.
    std::error_code notBuilt;
    std::filesystem::copy(buildPath("lib/vanto-editor/VTEDITOR/VANTO-ZEPHQZ").toStdString(),
                          definitions.toStdString(), std::filesystem::copy_options::recursive, notBuilt);
    QFile::remove(definitions + "/VANTO-ZEPHPRESETS");
    qputenv("VANTO_DEFINITIONS", definitions.toLocal8Bit());
}

QString scratchPath(const QString& name)
{
    return QDir::home().filePath(name);
}

QString buildPath(const QString& name)
{
    return QDir(VANTO_BUILD_DIR).filePath(name);
}

QString shippedDefinitionsPath()
{
    return scratchPath("definitions");
}
