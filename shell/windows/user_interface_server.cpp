/*
 * Receives the calls of the add-ons, the core and the page and hands them to its parts: the menus,
 * the windows, the layout, or an EditorOpener made for the request. The page lends a menu bar and
 * a workspace through setMenuBarAndWorkspace before buildEditorMenus fills the bar; both sit in
 * QPointers and may be gone at a later call. Scopes that may run an event loop are counted in
 * m_busyCount, and prepareToEnd stays false while one is open.
 */
#include "shell/windows/user_interface_server.h"

#include "contracts/product.h"
#include "platform/appserver/app_server.h"
#include "platform/appserver/menu_ids.h"
#include "platform/utilities/utilities.h"
#include "shell/root.h"
#include "shell/windows/window_key.h"

#include <algorithm>

using NS_Utilities::mainThreadRunning;

namespace {

template <class T, class Value>
HRESULT answer(T* out, const Value& value)
{
    // A null value is still a success: with no page, workspace() answers S_OK and a null pointer.
    // Only a null `out` fails here.
    if (!out)
        return E_FAIL;
    *out = value;
    return S_OK;
}

} // namespace

CUserInterfaceServer::CUserInterfaceServer(CompIHXInitialise& root)
    : m_root(root), m_coreLock(root), m_windows(root, m_coreLock)
{
    // Queued, since the window is still half there.
    connect(&m_windows, &EditorWindows::windowDestroyed, this, &CUserInterfaceServer::focusEmptyWorkspace,
            Qt::QueuedConnection);
}

HRESULT CUserInterfaceServer::workspace(QWidget** out)
{
    return answer(out, m_workspace.data());
}

HRESULT CUserInterfaceServer::addOnFolder(IGenericEditorPluginInterface* addOn, QString* out)
{
    const AddOnList& addOns = m_root.addOns();
    const auto found = std::ranges::find(addOns, addOn, [](const auto& entry) { return entry.addOn.get(); });
    return found == addOns.end() ? E_FAIL : answer(out, found->folder);
}

HRESULT CUserInterfaceServer::findAddOn(const QUuid& id, IGenericEditorPluginInterface** out)
{
    const AddOnList& addOns = m_root.addOns();
    const auto found = std::ranges::find(addOns, id, &TAddOnDescriptor::id);
    return found == addOns.end() ? E_FAIL : answer(out, found->addOn.get());
}

HRESULT CUserInterfaceServer::findEditor(const QUuid* addOnId, int index, QWidget** out)
{
    // `out` is cleared first, so a failure leaves null there. A valid question about a window that
    // is not open gets S_OK with null.
    if (failed(answer(out, nullptr)) || !addOnId || index <= 0)
        return E_FAIL;
    return answer(out, m_windows.find(windowKey({*addOnId, index})));
}

HRESULT CUserInterfaceServer::reparentEditor(QWidget* editor, QWidget* parent, const QPoint& position,
                                             bool show)
{
    if (!editor)
        return E_FAIL;
    // Qt hides a widget when its parent changes, hence the separate show(). A parent turns the
    // recorded number 3 into -3, and a null parent turns it back.
    editor->setParent(parent);
    m_windows.setReparented(editor, parent != nullptr);
    editor->move(position);
    if (show)
        editor->show();
    return S_OK;
}

HRESULT CUserInterfaceServer::openEditor(const QUuid* addOnId, int index, QWidget** out,
                                         const QRect* geometry, bool activate)
{
    if (failed(answer(out, nullptr)) || !mainThreadRunning())
        return E_FAIL;
    const OpenOptions options{.geometry = geometry ? std::optional(*geometry) : std::nullopt,
                              .activate = activate};
    *out = openAddOnEditors({addOnId ? *addOnId : QUuid(), index}, options);
    return *out ? S_OK : E_FAIL;
}

HRESULT CUserInterfaceServer::closeEditor(QWidget* editor)
{
    if (!mainThreadRunning())
        return E_FAIL;
    const Busy busy(*this);
    if (editor)
        closeEditorWindow(editor);
    else
        doCloseAllWindows();
    m_coreLock.processEvents();
    return S_OK;
}

HRESULT CUserInterfaceServer::restoreEditors(bool now)
{
    // Either way the windows open later, from a posted call. True brings back the snapshot and
    // posts only if something is due; false asks for the call regardless, and with nothing pending
    // the start-up editors open.
    if (now)
        m_layout.restoreLayoutSnapshot();
    else
        m_layout.postReopenEditors(true);
    return S_OK;
}

HRESULT CUserInterfaceServer::findMenu(const QString& name, QMenu** out)
{
    // Tested before the search, since findMenuByName creates a menu that is absent.
    return out ? answer(out, m_menus.findMenuByName(name)) : E_FAIL;
}

HRESULT CUserInterfaceServer::findMenuById(int id, QMenu** out)
{
    QMenu* menu = m_menus.menuById(id);
    return menu ? answer(out, menu) : E_FAIL;
}

HRESULT CUserInterfaceServer::activeEditor(QWidget** out)
{
    return answer(out, m_workspace ? m_workspace->activeWindow() : nullptr);
}

HRESULT CUserInterfaceServer::rescanPorts()
{
    m_root.rescanPorts();
    return S_OK;
}

HRESULT CUserInterfaceServer::closeMainWindow()
{
    if (!m_workspace)
        return E_FAIL;
    // The host may well ask the user a question.
    const Busy busy(*this);
    const CoreLock::Released released(m_coreLock);
    m_workspace->window()->close();
    return S_OK;
}

HRESULT CUserInterfaceServer::showHelp(const QString& document)
{
    const Busy busy(*this);
    const CoreLock::Released released(m_coreLock);
    NS_Utilities::showHelpDocument(m_workspace, QString("%1.pdf").arg(document), kProductTitle,
                                   ServerModule::address());
    return S_OK;
}

HRESULT CUserInterfaceServer::saveLayout(QDataStream& stream)
{
    m_layout.save(stream);
    return S_OK;
}

HRESULT CUserInterfaceServer::loadLayout(QDataStream& stream)
{
    m_layout.load(stream);
    return S_OK;
}

IUnknown* CUserInterfaceServer::owner()
{
    return m_root.identity();
}

void CUserInterfaceServer::setMenuBarAndWorkspace(QMenuBar* menuBar, CWorkspace* workspace)
{
    m_menus.clear();
    // A reopening pumps events, so the page can change in its midst. It is interrupted before the
    // workspace is swapped, and its records stay pending.
    m_layout.interruptReopening();
    m_menuBar = menuBar;
    m_workspace = workspace;
}

void CUserInterfaceServer::buildEditorMenus()
{
    const Busy busy(*this);
    m_menus.build(m_menuBar);
    m_root.notifyAddOns(UIState::MenusBuilt);
}

void CUserInterfaceServer::catchUpWithCore()
{
    if (!m_workspace)
        return;
    buildEditorMenus();
    if (m_workspace && !m_workspace->parentWidget()->isHidden())
        m_layout.postReopenEditors(false);
}

QWidget* CUserInterfaceServer::hiddenParent()
{
    if (!m_hiddenParent)
        m_hiddenParent = std::make_unique<QWidget>();
    return m_hiddenParent.get();
}

bool CUserInterfaceServer::prepareToEnd()
{
    // While dialogs need unwinding the answer is false even with no Busy left, so the caller has
    // to ask again once they have returned.
    if (!m_modalDialogs.needsMoreProcessing())
        return m_busyCount == 0;
    m_modalDialogs.cancelAllDialogs();
    return false;
}

void CUserInterfaceServer::destroyWindows()
{
    // The workspace pointer goes first, so that nothing here reaches for it while windows are
    // destroyed. The windows go before the hidden parent, which would otherwise take those of a
    // parked workspace with it, outside the lock that deleteAll holds.
    setMenuBarAndWorkspace(nullptr, nullptr);
    m_windows.deleteAll();
    m_hiddenParent.reset();
}

void CUserInterfaceServer::editor_helper(int index, const TAddOnDescriptor& descriptor, unsigned modifiers)
{
    const Busy busy(*this);
    const RecordKind kind =
        modifiers & NS_Utilities::kControlModifier ? RecordKind::Menu : RecordKind::Window;
    EditorOpener(*this, {.recordKind = kind, .windowWanted = false}).openEditorWindow(descriptor, index);
}

QWidget* CUserInterfaceServer::openAddOnEditors(const EditorRef& editor, const OpenOptions& options)
{
    const Busy busy(*this);
    EditorOpener opener(*this, options);
    QPointer<QWidget> window;
    for (const TAddOnDescriptor& descriptor : m_root.addOns()) {
        // With a null identifier the index is ignored. Each answer replaces the one before: if the
        // first add-on opens a window and the last opens none, the result is null.
        if (editor.addOn.isNull())
            window = opener.openEditorWindow(descriptor, 0);
        else if (descriptor.id == editor.addOn)
            window = opener.openEditorWindow(descriptor, editor.index);
    }
    return window;
}

void CUserInterfaceServer::doCloseWindow()
{
    // The null test matters: closeEditor(nullptr) would close all the windows.
    if (QWidget* window = m_workspace ? m_workspace->activeWindow() : nullptr)
        closeEditor(window);
}

void CUserInterfaceServer::doCloseAllWindows()
{
    arrangeWindows(&CWorkspace::closeAllWindows);
}

void CUserInterfaceServer::closeEditorWindow(QWidget* window)
{
    const CoreLock::Held held(m_coreLock);
    // The window stays open when cancelPopupWidgets answers false, or when it refuses the close
    // itself. closeEditor answers S_OK in those cases as well.
    if (NS_Utilities::cancelPopupWidgets()) {
        CAppServer::PrepareForBusyAction();
        window->close();
    }
}

void CUserInterfaceServer::arrangeWindows(void (CWorkspace::*operation)())
{
    const Busy busy(*this);
    const CoreLock::Held held(m_coreLock);
    if (m_workspace && NS_Utilities::cancelPopupWidgets()) {
        CAppServer::PrepareForBusyAction();
        (m_workspace->*operation)();
    }
}

void CUserInterfaceServer::focusEmptyWorkspace()
{
    // The call arrives through the queue, by which time the page may have gone or another window
    // become active.
    if (m_workspace && !m_workspace->activeWindow())
        m_workspace->setFocus();
}
