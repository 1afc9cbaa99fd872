#pragma once

#include "contracts/iclient_services.h"
#include "platform/appserver/workspace.h"
#include "platform/utilities/modal_dialog_observer.h"
#include "shell/windows/core_lock.h"
#include "shell/windows/editor_menus.h"
#include "shell/windows/editor_opener.h"
#include "shell/windows/editor_windows.h"
#include "shell/windows/window_layout.h"

#include <QMenuBar>
#include <QObject>
#include <QPointer>

#include <memory>

class CompIHXInitialise;

/// The editor-window manager, and the services that the shell offers the add-ons and the core. The root
/// owns it. It borrows the menu bar and the workspace while a page is active. GUI thread.
class CUserInterfaceServer : public QObject, public IClientServices {
    Q_OBJECT

public:
    explicit CUserInterfaceServer(CompIHXInitialise& root);

    HRESULT workspace(QWidget** out) override;
    HRESULT addOnFolder(IGenericEditorPluginInterface* addOn, QString* out) override;
    HRESULT findAddOn(const QUuid& id, IGenericEditorPluginInterface** out) override;
    HRESULT findEditor(const QUuid* addOnId, int index, QWidget** out) override;
    HRESULT reparentEditor(QWidget* editor, QWidget* parent, const QPoint& position, bool show) override;
    HRESULT openEditor(const QUuid* addOnId, int index, QWidget** out, const QRect* geometry,
                       bool activate) override;
    HRESULT closeEditor(QWidget* editor) override;
    HRESULT restoreEditors(bool now) override;
    HRESULT findMenu(const QString& name, QMenu** out) override;
    HRESULT findMenuById(int id, QMenu** out) override;
    HRESULT activeEditor(QWidget** out) override;
    HRESULT rescanPorts() override;
    HRESULT closeMainWindow() override;
    HRESULT showHelp(const QString& document) override;
    HRESULT saveLayout(QDataStream& stream) override;
    HRESULT loadLayout(QDataStream& stream) override;
    IUnknown* owner() override;

    // For the page and the root.

    /// Two nulls give both back. Either way the old menus are deleted.
    void setMenuBarAndWorkspace(QMenuBar* menuBar, CWorkspace* workspace);
    /// Fills the menu bar and tells the add-ons.
    void buildEditorMenus();
    /// Completes a page that was activated before there was a core.
    void catchUpWithCore();
    void snapshotLayout() { m_layout.snapshotLayout(); }
    /// A widget that is never shown, under which the workspace waits while there is no page.
    QWidget* hiddenParent();

    /// Cancels the modal dialogs. True when nothing is left to unwind, so that the manager may be deleted.
    bool prepareToEnd();
    /// Deletes the menus, every editor window and a parked workspace.
    void destroyWindows();

    // Commands.

    /// A menu item was chosen with these NS_Utilities::modifierState() bits.
    void editor_helper(int index, const TAddOnDescriptor& descriptor, unsigned modifiers);
    void doCloseWindow();
    void doCloseAllWindows();
    void doCascadeWindows() { arrangeWindows(&CWorkspace::cascade); }
    void doTileWindows() { arrangeWindows(&CWorkspace::tile); }

    // For the manager's parts.

    /// Marks a scope that may run an event loop. The tear-down waits until none is left.
    class Busy {
    public:
        explicit Busy(CUserInterfaceServer& manager) : m_count(manager.m_busyCount) { ++m_count; }
        ~Busy() { --m_count; }
        Q_DISABLE_COPY_MOVE(Busy)

    private:
        int& m_count;
    };

    /// Opens an editor of the add-on with that identifier, or for a null one the start-up editors of all.
    /// Answers the window of the last add-on asked.
    QWidget* openAddOnEditors(const EditorRef& editor, const OpenOptions& options);

    CompIHXInitialise& root() const { return m_root; }
    CWorkspace* currentWorkspace() const { return m_workspace; }
    CoreLock& coreLock() { return m_coreLock; }
    EditorWindows& windows() { return m_windows; }

private:
    void closeEditorWindow(QWidget* window);
    void arrangeWindows(void (CWorkspace::*operation)());
    void focusEmptyWorkspace();

    CompIHXInitialise& m_root;
    QPointer<CWorkspace> m_workspace;
    QPointer<QMenuBar> m_menuBar;
    CoreLock m_coreLock;
    EditorWindows m_windows;
    EditorMenus m_menus{*this};
    WindowLayout m_layout{*this};
    TModalDialogObserver m_modalDialogs;
    std::unique_ptr<QWidget> m_hiddenParent;
    int m_busyCount = 0;
};
