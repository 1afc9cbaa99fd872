#pragma once

#include "contracts/add_on.h"
#include "platform/component/com_ptr.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

/// One loaded add-on. Its library is never unloaded: meta-objects and queued events point into it.
struct TAddOnDescriptor {
    /// Null until the menus have been built, which takes it from the add-on's records.
    QUuid id;
    TComPtr<IGenericEditorPluginInterface> addOn;
    QString folder;
};

using AddOnList = std::vector<TAddOnDescriptor>;

/// Loads the add-ons in `folder`, in name order. Other files are passed over in silence.
AddOnList discoverAddOns(const QString& folder);

enum class RecordKind { Window, Menu };

/// A copy of an add-on's record for an editor, with `provider` always filled in. The add-on has its own
/// record back when this returns.
std::optional<EditorInfo> readEditorInfo(IGenericEditorPluginInterface& addOn, int index, RecordKind kind);
