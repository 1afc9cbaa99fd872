#pragma once

#include "contracts/editor_info.h"
#include "platform/component/unknown.h"
#include "platform/export.h"

class IClientServices;
class IEditorExtensions;
class IMemAPI;
class QVariant;
class QWidget;

/// What the shell tells the add-ons, and then the core, about its user interface.
enum class UIState { MenusBuilt = 0, Removed = 1, WindowsReopened = 2 };

/// An add-on, which offers the editors numbered 1 to editorCount().
///
/// The shell holds one reference from loading to tear-down and calls everything on the GUI thread.
/// A trailing result pointer may be null.
class VANTO_EXPORT IGenericEditorPluginInterface : public IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{6E5CB24E-A0BB-400D-9B75-042334A0C76A}");

    /// Called once, before the first menus are built. Both objects outlive the add-on's windows, but the
    /// services are gone by the time the add-on is released. Keep them as plain pointers.
    virtual HRESULT initialise(IMemAPI* core, IClientServices* services) = 0;
    /// The shell never calls this.
    virtual HRESULT terminate() = 0;
    virtual HRESULT notifyUIState(UIState state) = 0;

    virtual int editorCount(HRESULT* result) = 0;
    /// A new record, to be given back through releaseEditorInfo; null when there is no such editor.
    virtual EditorInfo* editorInfo(int index, HRESULT* result) = 0;
    /// The record for menus, for saved layouts, and for an opening with Control held.
    virtual EditorInfo* menuEditorInfo(int index, HRESULT* result) = 0;
    /// E_FAIL for null.
    virtual HRESULT releaseEditorInfo(EditorInfo* info) = 0;

    /// A new window, not yet shown, that passes to the shell; null for a command that only acts. `id` is
    /// the record's windowId, or else the index. A window without a parent goes into the workspace.
    virtual QWidget* createEditor(int id, HRESULT* result) = 0;
    /// The extension interface of a window that createEditor made, or null.
    virtual IEditorExtensions* editorExtensions(QWidget* editor, HRESULT* result) = 0;
    /// A window was created or reused. `cookie` is the record's openedCookie, or else the index.
    virtual HRESULT editorOpened(QWidget* editor, int cookie) = 0;
};

/// Every add-on library exports this function with C linkage. It answers the add-on with one reference.
inline constexpr char kAddOnFactorySymbol[] = "vanto_zephqz_vce_factory";
using AddOnFactory = IGenericEditorPluginInterface* (*)();

/// State of its own that a window keeps in the saved layout. GUI thread.
class VANTO_EXPORT IPersistPrivateData {
public:
    virtual HRESULT savePrivateData(QVariant& data) = 0;
    virtual HRESULT restorePrivateData(const QVariant& data) = 0;

protected:
    virtual ~IPersistPrivateData() = default;
};

class VANTO_EXPORT IEditorExtensionsBase : public IPersistPrivateData {
public:
    /// Called once, right after the window was created.
    virtual HRESULT setMemAPI(IMemAPI* core) = 0;
    /// Runs an EI_Dialog editor and returns when it has closed. The shell then deletes it, unless it is
    /// gone already.
    virtual HRESULT runModal() = 0;
};

/// The second base of every editor window, beside its widget class. GUI thread.
class VANTO_EXPORT IEditorExtensions : public IEditorExtensionsBase {
public:
    /// The add-on that made the window, without a new reference; E_FAIL for a null `out` or no add-on.
    virtual HRESULT addOn(IGenericEditorPluginInterface** out) = 0;
};
