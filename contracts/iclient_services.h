#pragma once

#include "contracts/editors.h"
#include "platform/component/unknown.h"
#include "platform/export.h"

class IGenericEditorPluginInterface;
class QDataStream;
class QMenu;
class QPoint;
class QRect;
class QWidget;

/// What the shell does for the add-ons and the core. The shell owns it. GUI thread.
///
/// Every operation answers S_OK or E_FAIL, and E_FAIL for a null out pointer. No pointer that it hands out
/// carries a reference or ownership.
class VANTO_EXPORT IClientServices {
public:
    /// The CWorkspace; null while no page is active.
    virtual HRESULT workspace(QWidget** out) = 0;
    /// The folder from which `addOn` was loaded.
    virtual HRESULT addOnFolder(IGenericEditorPluginInterface* addOn, QString* out) = 0;
    /// Add-ons are known by their identifiers only once the menus have been built.
    virtual HRESULT findAddOn(const QUuid& id, IGenericEditorPluginInterface** out) = 0;

    /// The window of an editor, shown or hidden; null, and still S_OK, when there is none.
    virtual HRESULT findEditor(const QUuid* addOnId, int index, QWidget** out) = 0;
    /// Takes a window out of the workspace into `parent`, or makes it top-level.
    virtual HRESULT reparentEditor(QWidget* editor, QWidget* parent, const QPoint& position, bool show) = 0;
    /// Opens an editor; with a null identifier, every editor that asks to be opened at start. A dialog has
    /// run by the time this returns. S_OK only when a window came back, so E_FAIL after a dialog or a
    /// command. Opens nothing when `out` is null.
    virtual HRESULT openEditor(const QUuid* addOnId, int index, QWidget** out, const QRect* geometry,
                               bool activate) = 0;
    /// Closes one window, or all of them for null, and processes pending events. E_FAIL on other threads.
    virtual HRESULT closeEditor(QWidget* editor) = 0;
    /// Asks for a reopening: of the windows that were open when the page was removed (`now`), or else of
    /// the pending layout.
    virtual HRESULT restoreEditors(bool now) = 0;

    /// The menu with that text, created outside the menu bar when absent. Its id becomes -1.
    virtual HRESULT findMenu(const QString& name, QMenu** out) = 0;
    /// Leaves `out` alone when no menu has that id. Menus last until the page is removed.
    virtual HRESULT findMenuById(int id, QMenu** out) = 0;
    virtual HRESULT activeEditor(QWidget** out) = 0;

    /// Lists the host's ports again. Nothing is sent or received until the ports are bound anew.
    virtual HRESULT rescanPorts() = 0;
    /// Closes the top-level window that holds the workspace.
    virtual HRESULT closeMainWindow() = 0;
    /// Shows `document`, named without its ".pdf", from the shell's folder.
    virtual HRESULT showHelp(const QString& document) = 0;

    /// The window layout. A loaded one is opened when the page is next shown.
    virtual HRESULT saveLayout(QDataStream& stream) = 0;
    virtual HRESULT loadLayout(QDataStream& stream) = 0;

    /// The root plug-in object.
    virtual IUnknown* owner() = 0;

protected:
    virtual ~IClientServices() = default;
};

/// Opens and activates an editor. Null after a dialog or a command, and without services.
inline QWidget* openEditor(IClientServices* services, const EditorRef& editor)
{
    QWidget* window = nullptr;
    if (services)
        services->openEditor(&editor.addOn, editor.index, &window, nullptr, true);
    return window;
}

/// The window of an editor, shown or hidden. Null when there is none, and without services.
inline QWidget* findEditor(IClientServices* services, const EditorRef& editor)
{
    QWidget* window = nullptr;
    if (services)
        services->findEditor(&editor.addOn, editor.index, &window);
    return window;
}

/// The menu with one of the ids of MenuId. Null when there is none, and without services.
inline QMenu* findMenuById(IClientServices* services, int id)
{
    QMenu* menu = nullptr;
    if (services)
        services->findMenuById(id, &menu);
    return menu;
}
