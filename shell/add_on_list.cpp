/*
 * Finds the add-ons of a folder and reads the records in which they describe their editors.
 * discoverAddOns() tries the folder's .so files one by one through loadAddOn(), and what a factory
 * returned decides whether a file counts. readEditorInfo() is then asked per add-on and index.
 */
#include "shell/add_on_list.h"

#include "platform/component/module_file.h"
#include "platform/utilities/utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcAddOns, "vanto.shell.addons", QtWarningMsg)

IGenericEditorPluginInterface* loadAddOn(const QString& path)
{
    QLibrary library(path);
    // resolve() loads the library itself, so a failed load and a missing symbol both end in a null
    // factory.
    const auto factory = reinterpret_cast<AddOnFactory>(library.resolve(kAddOnFactorySymbol));
    IGenericEditorPluginInterface* addOn = factory ? factory() : nullptr;
    if (!addOn) {
        qCDebug(lcAddOns) << path << "is no add-on:" << library.errorString();
        // Only a rejected file is unloaded. QLibrary's destructor leaves a library loaded, so the
        // add-on's code outlives this local object.
        library.unload();
    }
    return addOn;
}

} // namespace

AddOnList discoverAddOns(const QString& folder)
{
    // The shell lies in the same folder. Unloading it after a look for the add-on's entry would take away
    // the code that is running, where nothing else keeps it loaded.
    static const int ownAnchor = 0;
    const QString shell = QFileInfo(moduleFileName(&ownAnchor)).canonicalFilePath();

    AddOnList addOns;
    const QDir entries(folder, QString(), QDir::Name | QDir::IgnoreCase, QDir::AllEntries);
    for (const QString& path : NS_Utilities::enumDirectory(entries)) {
        if (!path.endsWith(".so", Qt::CaseInsensitive) || QFileInfo(path).canonicalFilePath() == shell)
            continue;
        if (auto addOn = TComPtr<IGenericEditorPluginInterface>::adopt(loadAddOn(path)))
            addOns.push_back({QUuid(), std::move(addOn), QFileInfo(path).path()});
    }
    return addOns;
}

std::optional<EditorInfo> readEditorInfo(IGenericEditorPluginInterface& addOn, int index, RecordKind kind)
{
    EditorInfo* record =
        kind == RecordKind::Menu ? addOn.menuEditorInfo(index, nullptr) : addOn.editorInfo(index, nullptr);
    if (!record)
        return std::nullopt;

    // The copy must come first, as the record belongs to its provider again after the release.
    EditorInfo info = *record;
    if (!info.provider)
        info.provider = &addOn;
    info.provider->releaseEditorInfo(record);
    return info;
}
