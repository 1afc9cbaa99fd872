/*
 * Carries an open request from an add-on's records to finished windows. openEditorWindow picks the
 * indexes and reads their records, open reuses a window or has create make one, and place and
 * activate put it on screen. Unless the record has EI_NoLock, the core lock is held from the
 * search through the creation, given up while a message box or modal dialog waits, and dropped
 * before the add-on hears of the window. Add-on calls and event loops can destroy a window, so it
 * travels in a QPointer and is tested again after them.
 */
#include "shell/windows/editor_opener.h"

#include "contracts/product.h"
#include "platform/appserver/app_server.h"
#include "platform/memapi/mem_proxy.h"
#include "platform/utilities/utilities.h"
#include "shell/root.h"
#include "shell/windows/user_interface_server.h"
#include "shell/windows/window_key.h"

#include <QMdiSubWindow>
#include <QMessageBox>

namespace {

/// The bits of an editor index that number the editor.
constexpr int kIndexMask = 0x3FFF;

/// What one more editor window may need.
constexpr NS_Utilities::HandleCounts kHandlesPerWindow{.gdi = 2500, .user = 1000};

bool canOpenMoreWindows()
{
    // The reserve for the next window counts as used already, and both sums must stay strictly
    // below their quotas: at 2500 GDI handles short of the quota the answer is no, at 2501 that
    // half passes.
    const NS_Utilities::HandleCounts used = NS_Utilities::handleCounts();
    return used.gdi + kHandlesPerWindow.gdi < NS_Utilities::kHandleQuotas.gdi &&
           used.user + kHandlesPerWindow.user < NS_Utilities::kHandleQuotas.user;
}

/// Whether `geometry` is that of a maximised window, with or without its frame's borders showing.
bool fillsWorkspace(const QRect& geometry, const QMdiSubWindow& frame)
{
    const QSize area = frame.mdiArea()->maximumViewportSize();
    // The second comparison adds the frame's margins: in an area of 800 by 600, a size of 792 by
    // 570 matches too when the margins add 8 and 30.
    return geometry.topLeft().isNull() && frame.windowFlags().testFlag(Qt::WindowMaximizeButtonHint) &&
           (geometry.size() == area || geometry.size().grownBy(frame.contentsMargins()) == area);
}

void applyGeometry(QWidget* window, const QRect& geometry)
{
    QMdiSubWindow* frame = CWorkspace::frameOf(window);
    if (frame && fillsWorkspace(geometry, *frame))
        frame->setWindowState(Qt::WindowMaximized);
    else
        CWorkspace::setWindowGeometry(window, geometry);
}

} // namespace

QWidget* EditorOpener::openEditorWindow(const TAddOnDescriptor& descriptor, int index)
{
    if (!m_manager.root().core())
        return nullptr;

    const bool atStart = index == 0;
    const int first = atStart ? 1 : index;
    // Index 0 with an editorCount of 3 visits 1, 2 and 3. Index 7 visits 7 alone, and then
    // EI_OpenAtStart does not matter.
    const int count = atStart ? descriptor.addOn->editorCount(nullptr) : 1;
    QPointer<QWidget> last;
    m_dialogHasRun = false;
    for (int i = 0; i < count && !m_dialogHasRun; ++i) {
        const std::optional<EditorInfo> info =
            readEditorInfo(*descriptor.addOn, first + i, m_options.recordKind);
        if (!info || (atStart && !(info->flags & EI_OpenAtStart)))
            continue;
        if (QWidget* window = open(*info, first + i))
            last = window;
    }
    return last;
}

QWidget* EditorOpener::open(const EditorInfo& info, int index)
{
    // A windowId in the record wins over the index, so several indexes can share one key.
    // Otherwise the low 14 bits count: 0x4003 gives 3.
    const int number = info.windowId > 0 ? info.windowId : index & kIndexMask;
    const QString key = windowKey({info.id, number});

    std::optional<CoreLock::Held> held;
    if (!(info.flags & EI_NoLock))
        held.emplace(m_manager.coreLock());
    if (info.flags & EI_Exclusive)
        closeOtherEditors(info, index);
    if (!(info.flags & (EI_Dialog | EI_NoLock)))
        CAppServer::PrepareForBusyAction();

    // Without EI_SingleInstance no search is made, and each request creates a further window,
    // which add() leaves without the key while another has it.
    QPointer<QWidget> window = info.flags & EI_SingleInstance ? m_manager.windows().find(key) : nullptr;
    if (!window)
        window = create(info, key, number);
    held.reset();

    // A reused window is reported as well. The fallback is the index, not `number`: index 5 with a
    // windowId of 2 is created as 2 and reported as 5.
    if (window)
        info.provider->editorOpened(window, info.openedCookie != 0 ? info.openedCookie : index & kIndexMask);
    if (window && m_options.activate)
        activate(window, key);
    return window;
}

void EditorOpener::closeOtherEditors(const EditorInfo& info, int index)
{
    for (int other = 1; other <= info.provider->editorCount(nullptr); ++other) {
        const auto otherInfo =
            other == index ? std::nullopt : readEditorInfo(*info.provider, other, m_options.recordKind);
        if (QWidget* window = otherInfo ? findEditor(&m_manager, {otherInfo->id, other}) : nullptr)
            m_manager.closeEditor(window);
    }
}

/// Makes the window and sets it up. Null when there is none to hand back.
QWidget* EditorOpener::create(const EditorInfo& info, const QString& key, int number)
{
    if (!m_manager.currentWorkspace())
        return nullptr;
    if (!canOpenMoreWindows()) {
        reportNoRoom(info);
        return nullptr;
    }
    const QPointer<QWidget> window = info.provider->createEditor(number, nullptr);
    if (!window)
        return nullptr;

    const bool isDialog = info.flags & EI_Dialog;
    if (!isDialog && (info.flags & EI_ToolWindow))
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool |
                               Qt::WindowStaysOnTopHint);
    window->setFont(QFont("Arial", 8));
    // Must come before add(): afterwards find() would answer this very window and the attribute
    // would stay as it was. Only the window that gets the key is kept on closing, hidden, to be
    // found again.
    if ((info.flags & EI_KeepOnClose) && !m_manager.windows().find(key))
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_manager.windows().add(window, key, number);

    IEditorExtensions* extensions = info.provider->editorExtensions(window, nullptr);
    if (extensions) {
        // Binding refreshes each control, and the window's set-up asks for its controls again several times.
        const RefreshBatch batch;
        extensions->setMemAPI(m_manager.root().core());
    }

    // EI_ReturnWidget alone is not enough: a menu choice passes windowWanted as false and so has
    // the dialog run here.
    if (isDialog && !((info.flags & EI_ReturnWidget) && m_options.windowWanted)) {
        runDialog(window, extensions);
        return nullptr;
    }
    if (!isDialog && window)
        place(window);
    return window;
}

void EditorOpener::reportNoRoom(const EditorInfo& info)
{
    const CoreLock::Released released(m_manager.coreLock());
    QMessageBox::warning(m_manager.currentWorkspace()->parentWidget(),
                         info.caption.isNull() ? kProductTitle : info.caption,
                         CUserInterfaceServer::tr("No more editor windows can be opened at this time.\n\n"
                                                  "Please try closing other windows, and try again."));
}

void EditorOpener::runDialog(const QPointer<QWidget>& dialog, IEditorExtensions* extensions)
{
    m_dialogHasRun = true;
    if (dialog && extensions) {
        const CoreLock::Released released(m_manager.coreLock());
        extensions->runModal();
    }
    if (dialog) {
        // The next request may come before the deletion, and must get a dialog of its own.
        m_manager.windows().retire(dialog);
        dialog->deleteLater();
    }
}

void EditorOpener::place(QWidget* window)
{
    CWorkspace* workspace = m_manager.currentWorkspace();
    // A window that already has a parent stays under it and only gets its geometry. Otherwise
    // showing comes last, so that it appears in place.
    const bool entersWorkspace = workspace && !window->parent();
    if (entersWorkspace)
        workspace->addWindow(window);

    if (m_options.geometry)
        applyGeometry(window, *m_options.geometry);
    if (entersWorkspace)
        window->show();
}

void EditorOpener::activate(QWidget* window, const QString& key)
{
    // A window on show keeps its place. A null rectangle, as for one that closed maximised, leaves
    // the geometry of a hidden one alone too.
    if (CWorkspace::isWindowHidden(window)) {
        // A saved layout knows better than the place where the window last closed.
        const QRect geometry = m_options.geometry.value_or(m_manager.windows().closedGeometry(key));
        if (!geometry.isNull())
            applyGeometry(window, geometry);
    }

    CWorkspace* workspace = m_manager.currentWorkspace();
    if (!CWorkspace::frameOf(window))
        window->show();
    else if (workspace)
        workspace->activateWindow(window);
}
