/*
 * Puts the editor's window into the host's widget and takes it out again. SetObjects has to name
 * the root first; Activate then builds the wrapper around the root's workspace, and Show and Move
 * act on that wrapper. Deactivate and the final release both end in deactivateNow, which takes the
 * editor's windows down before it deletes the wrapper. Activate, Show and Move post themselves
 * when called on a host thread and return S_OK before the work is done, while removal and Apply
 * wait for a limited time.
 */
#include "shell/host/property_page.h"

#include "contracts/product.h"
#include "platform/appserver/app_server.h"
#include "platform/component/task_memory.h"
#include "platform/utilities/utilities.h"
#include "shell/host/marshaller.h"
#include "shell/root.h"
#include "shell/windows/user_interface_server.h"

#include <QApplication>
#include <QDialog>
#include <QScopedValueRollback>

#include <atomic>
#include <memory>

using NS_Utilities::mainThreadRunning;

namespace {

/// What the host's protocol expects in PageInfo::structSize.
constexpr std::uint32_t kPageInfoSize = 28;

// Tries the most pressing widget first: an open popup, a modal dialog, then whatever already has
// the focus in the wrapper's window. Only after these come the workspace's active window and the
// workspace itself.
QWidget* focusTarget(QWidget& wrapper)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == wrapper.window())
        return focused;
    auto* workspace = wrapper.findChild<CWorkspace*>();
    if (!workspace)
        return wrapper.window();
    return workspace->activeWindow() ? workspace->activeWindow() : workspace;
}

void onHostFocus(CForeignWindowWrapper* wrapper, bool activated)
{
    CAppServer::post(wrapper, [wrapper, activated] {
        // Checked when the queued call runs, as another window may have become active in the
        // meantime.
        if (!activated || QApplication::activeWindow() != wrapper->window())
            return;
        // A dialog that has the focus keeps it on the control where the user left it.
        QWidget* target = focusTarget(*wrapper);
        if (!target->isAncestorOf(QApplication::focusWidget()))
            target->setFocus(Qt::ActiveWindowFocusReason);
    });
}

/// A running dialog may live on the stack of its caller, so it must not be deleted with the wrapper.
void rescueRunningDialogs(QWidget& wrapper, QWidget* newParent)
{
    const QList<QDialog*> children = wrapper.findChildren<QDialog*>();
    // Guarded pointers, because rejecting one dialog can run code that deletes it or another one
    // in the list.
    for (const auto& dialog : QList<QPointer<QDialog>>(children.rbegin(), children.rend())) {
        if (!dialog || !dialog->isWindow() || !dialog->isVisible())
            continue;
        dialog->reject();
        // The flags are passed again because setParent with a parent alone would turn the dialog
        // into a plain child widget.
        if (dialog)
            dialog->setParent(newParent, dialog->windowFlags());
    }
}

} // namespace

HRESULT CompIPropertyPage::Activate(QWidget* parent, const PageRect* rect, bool)
{
    if (!rect)
        return S_OK;
    if (!mainThreadRunning()) {
        // The rectangle belongs to the host and may be gone when the queued call runs, so a copy
        // travels with it.
        TSimpleMarshaller::post(this, [this, parent, copy = *rect] { Activate(parent, &copy, false); });
        return S_OK;
    }

    CompIHXInitialise* root = liveOwner();
    if (!root || m_wrapper)
        return S_OK;

    auto* wrapper = new CForeignWindowWrapper(parent, {rect->left, rect->top}, rect->size(), onHostFocus);
    {
        // Locked for runRemoval, which reads the pointer on a host thread. Reads on the GUI thread
        // need no lock, since no other thread writes it.
        const std::lock_guard lock(m_mutex);
        m_wrapper = wrapper;
    }
    CWorkspace* workspace = root->createWorkspace(wrapper);
    wrapper->setCentralWidget(workspace);
    workspace->show();
    root->windowManager()->setMenuBarAndWorkspace(wrapper->menuBar(), workspace);
    root->windowManager()->buildEditorMenus();
    return S_OK;
}

HRESULT CompIPropertyPage::Deactivate()
{
    runRemoval(this, [this] { deactivateNow(); });
    return S_OK;
}

void CompIPropertyPage::finalRelease()
{
    // No reference is passed, because the last one is already gone and the step ends by deleting
    // the object.
    runRemoval(nullptr, [this] {
        deactivateNow();
        delete this;
    });
}

void CompIPropertyPage::runRemoval(IUnknown* keepAlive, const std::function<void()>& step)
{
    if (mainThreadRunning()) {
        const TComPtr held(keepAlive);
        // With a null keepAlive the step may have deleted this object, so no member may be touched
        // after it.
        step();
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        if (m_wrapper)
            m_wrapper->myRemoveParent();
    }
    // Also without a wrapper: the Activate that makes one may still be in the queue.
    TSimpleMarshaller::postAndWait(keepAlive, step);
}

void CompIPropertyPage::deactivateNow()
{
    // Closing windows can lead back here; the inner call leaves the work to the outer one.
    if (m_removing)
        return;
    const QScopedValueRollback removing(m_removing, true);

    if (CompIHXInitialise* root = liveOwner(); root && m_wrapper)
        removeUI(*root);

    // Both pointers are cleared under one lock, but it is released before the wrapper is detached
    // and deleted, since that can run code which needs the mutex again.
    std::unique_lock lock(m_mutex);
    const std::unique_ptr<CForeignWindowWrapper> wrapper(m_wrapper);
    m_wrapper.clear();
    // A later Activate does nothing until SetObjects has named a root again.
    m_owner.clear();
    lock.unlock();

    if (wrapper)
        wrapper->mySetParent(nullptr, {}, {}, false);
}

void CompIPropertyPage::removeUI(CompIHXInitialise& root)
{
    CUserInterfaceServer& manager = *root.windowManager();
    IMemAPI* core = root.core();
    // Stays set for the whole removal and is reset at the end, so an early return must not be
    // added in between.
    if (core)
        core->MAPI_setIgnoreIntermediateChanges(true);

    rescueRunningDialogs(*m_wrapper, manager.hiddenParent());
    // Has to come before the windows are closed, while there is still a layout to record.
    manager.snapshotLayout();
    m_wrapper->hide();
    manager.doCloseAllWindows();
    manager.setMenuBarAndWorkspace(nullptr, nullptr);
    root.notifyAddOns(UIState::Removed);
    // Takes the workspace out of the wrapper, which would otherwise delete it as its child.
    m_wrapper->takeCentralWidget();
    root.createWorkspace(nullptr);

    if (core)
        core->MAPI_setIgnoreIntermediateChanges(false);
}

HRESULT CompIPropertyPage::GetPageInfo(PageInfo* info)
{
    if (!info)
        return E_INVALIDARG;
    // Answered on the caller's own thread, so the owner is read under the lock.
    const std::lock_guard lock(m_mutex);
    *info = {.structSize = kPageInfoSize,
             .title = CreateOLEString(kProductTitle),
             .size = m_owner ? m_owner->pageSize() : CompIHXInitialise::kDefaultPageSize,
             .docString = CreateOLEString({}),
             .helpFile = CreateOLEString({})};
    return S_OK;
}

HRESULT CompIPropertyPage::SetObjects(std::uint32_t count, IUnknown** objects)
{
    // Any other count leaves the owner as it is, while a single object that is not a root clears
    // it.
    if (count == 1 && objects) {
        const std::lock_guard lock(m_mutex);
        m_owner = dynamic_cast<CompIHXInitialise*>(objects[0]);
    }
    return S_OK;
}

HRESULT CompIPropertyPage::Show(unsigned command)
{
    if (!mainThreadRunning()) {
        TSimpleMarshaller::post(this, [this, command] { Show(command); });
        return S_OK;
    }
    if (!m_wrapper)
        return E_UNEXPECTED;
    if (command != kPageHide && command != kPageShowNormal && command != kPageShow)
        return E_INVALIDARG;

    m_wrapper->setVisible(command != kPageHide);
    if (CompIHXInitialise* root = liveOwner(); root && command != kPageHide)
        root->windowManager()->restoreEditors(true);
    return S_OK;
}

HRESULT CompIPropertyPage::Move(const PageRect* rect)
{
    if (!rect)
        return E_INVALIDARG;
    if (!mainThreadRunning()) {
        TSimpleMarshaller::post(this, [this, copy = *rect] { Move(&copy); });
        return S_OK;
    }
    // Stored even when there is no wrapper yet, as GetPageInfo takes the size from the root.
    if (CompIHXInitialise* root = liveOwner())
        root->setPageSize(rect->size());
    if (m_wrapper)
        m_wrapper->resize(rect->size());
    return S_OK;
}

HRESULT CompIPropertyPage::Apply()
{
    if (!mainThreadRunning()) {
        // A question that is still open when the wait ends keeps the page, which loses nothing.
        const auto result = std::make_shared<std::atomic<HRESULT>>(S_FALSE);
        // The answer is shared, because the queued call may still write it after the wait has
        // ended and this function has returned.
        TSimpleMarshaller::postAndWait(this, [this, result] { *result = Apply(); });
        return *result;
    }
    // A name being typed is a change too, which the question must know of.
    NS_Utilities::finishTyping();
    CompIHXInitialise* root = liveOwner();
    IMemAPI* core = root ? root->core() : nullptr;
    QObject* document = core ? core->MAPI_qself() : nullptr;
    bool mayClose = true; // also for a core that does not ask
    // The connection is direct because a queued call could not return the answer.
    if (document)
        QMetaObject::invokeMethod(document, "promptSaveBeforeClosing", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, mayClose));
    return mayClose ? S_OK : S_FALSE;
}

// An owner without a window manager counts as none, so callers use windowManager() unchecked. Must
// not be called with the mutex held, which is not recursive.
CompIHXInitialise* CompIPropertyPage::liveOwner() const
{
    const std::lock_guard lock(m_mutex);
    return m_owner && m_owner->windowManager() ? m_owner.data() : nullptr;
}
