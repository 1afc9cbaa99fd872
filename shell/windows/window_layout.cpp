#include "shell/windows/window_layout.h"

#include "platform/appserver/app_server.h"
#include "platform/appserver/workspace.h"
#include "shell/root.h"
#include "shell/stored_variant.h"
#include "shell/windows/user_interface_server.h"
#include "shell/windows/window_key.h"

#include <QDataStream>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace {

/// What a window gets whose saved height is a single pixel.
constexpr int kFallbackHeight = 100;

/// A damaged project can hold corners so far apart that the distance between them overflows.
QPoint withinReach(QPoint corner)
{
    constexpr int kReach = 32767;
    return {std::clamp(corner.x(), -kReach, kReach), std::clamp(corner.y(), -kReach, kReach)};
}

IEditorExtensions* extensionsOf(QWidget* window)
{
    if (auto* extensions = dynamic_cast<IEditorExtensions*>(window))
        return extensions;
    const auto* scrollArea = qobject_cast<QScrollArea*>(window);
    return scrollArea ? dynamic_cast<IEditorExtensions*>(scrollArea->widget()) : nullptr;
}

/// Holds back the painting of the workspace while windows reopen one after another, since the toolkit
/// repaints every window below one that opens. Once the hold ends, each is painted once.
class PaintHold {
public:
    explicit PaintHold(CWorkspace* workspace) : m_area(workspace)
    {
        if (m_area && m_area->updatesEnabled())
            m_area->setUpdatesEnabled(false);
        else
            m_area = nullptr;
    }
    ~PaintHold()
    {
        if (m_area)
            m_area->setUpdatesEnabled(true);
    }
    PaintHold(const PaintHold&) = delete;
    PaintHold& operator=(const PaintHold&) = delete;

private:
    QPointer<QWidget> m_area;
};

} // namespace

// A layout is four variants for each window, and four invalid ones at the end.

void WindowLayout::save(QDataStream& stream)
{
    for (const Record& record : m_reopening ? Records() : currentRecords())
        stream << QVariant(record.key) << QVariant(record.geometry) << record.privateData
               << QVariant(record.state);
    stream << QVariant() << QVariant() << QVariant() << QVariant();
}

void WindowLayout::load(QDataStream& stream)
{
    if (m_reopening)
        return;

    Records records;
    while (!stream.atEnd()) {
        QVariant key, geometry, privateData, state;
        for (QVariant* field : {&key, &geometry, &privateData, &state})
            *field = readStoredVariant(stream);
        if (stream.status() != QDataStream::Ok || key.isNull())
            break;
        records.push_back({key.toString(), geometry.toRect(), privateData, state.toUInt()});
    }
    setPending(std::move(records));
}

void WindowLayout::snapshotLayout()
{
    // An interrupted reopening leaves its records pending, which is as good as a snapshot.
    m_snapshot = m_reopening || !m_manager.root().core() ? std::nullopt : std::optional(currentRecords());
}

void WindowLayout::restoreLayoutSnapshot()
{
    if (m_snapshot && !m_reopening)
        setPending(std::move(*m_snapshot));
    postReopenEditors(false);
}

void WindowLayout::postReopenEditors(bool force)
{
    if ((force || m_reopenDue || !m_pending.empty()) && !std::exchange(m_reopenPosted, true))
        CAppServer::post(&m_manager, [this] { UI_reopenSavedEditorWindows(); });
}

/// The windows that the user has, or will have once the page is shown.
WindowLayout::Records WindowLayout::currentRecords()
{
    if (!m_pending.empty())
        return m_pending;
    if (m_snapshot)
        return *m_snapshot;

    Records records;
    const CoreLock::Held held(m_manager.coreLock());
    if (const CWorkspace* workspace = m_manager.currentWorkspace()) {
        for (QWidget* window : workspace->windowList(QMdiArea::StackingOrder)) {
            if (std::optional<Record> record = recordOf(window))
                records.push_back(std::move(*record));
        }
    }
    return records;
}

std::optional<WindowLayout::Record> WindowLayout::recordOf(QWidget* window)
{
    IEditorExtensions* extensions = extensionsOf(window);
    IGenericEditorPluginInterface* addOn = nullptr;
    if (!extensions || CWorkspace::isWindowHidden(window) || failed(extensions->addOn(&addOn)) || !addOn)
        return std::nullopt;

    const int index = std::abs(m_manager.windows().numberOf(window));
    const std::optional<EditorInfo> info = readEditorInfo(*addOn, index, RecordKind::Window);
    if (!info || (info->flags & EI_Dialog))
        return std::nullopt;
    const std::optional<EditorInfo> menuInfo = readEditorInfo(*addOn, index, RecordKind::Menu);
    if (!menuInfo)
        return std::nullopt;

    Record record{.key = windowKey({menuInfo->id, index}),
                  .geometry = CWorkspace::windowGeometry(window),
                  .state = static_cast<unsigned>(CWorkspace::frameOf(window)->windowState().toInt())};
    if (auto* persistent = dynamic_cast<IPersistPrivateData*>(window))
        persistent->savePrivateData(record.privateData);
    return record;
}

void WindowLayout::setPending(Records records)
{
    m_pending = std::move(records);
    m_snapshot.reset();
    // The preferences come just before the layout in a project, and may name other ports.
    m_manager.root().bindPreferredPorts();
}

void WindowLayout::UI_reopenSavedEditorWindows()
{
    const CUserInterfaceServer::Busy busy(m_manager);
    m_interrupted = false;
    m_reopening = true;
    if (m_manager.currentWorkspace() && m_manager.root().core())
        reopenPending();
    m_reopening = false;
    m_reopenPosted = false;

    if (m_interrupted && m_manager.currentWorkspace())
        postReopenEditors(false);
    else
        m_manager.root().notifyAddOns(UIState::WindowsReopened);
}

void WindowLayout::reopenPending()
{
    CAppServer::PrepareForBusyAction();
    const CoreLock::Held held(m_manager.coreLock());
    const PaintHold hold(m_manager.currentWorkspace());
    if (m_pending.empty())
        openEditorByKey(windowKey({QUuid(), 0}), std::nullopt, RecordKind::Window);
    // A layout may name a window many times over. Only the first record opens and places it and only the
    // last one raises it for good, so those between are left out while the window stays shown: raising
    // two windows in turn repaints both each time.
    const std::vector<bool> namedAgain = namedAgainLater(m_pending);
    QHash<QString, QPointer<QWidget>> reopened;
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        const Record& record = m_pending[i];
        const QString window = sameWindowKey(record.key);
        if (namedAgain[i] && onlyRaises(record.key, reopened.value(window))) {
            if (auto* persistent = dynamic_cast<IPersistPrivateData*>(reopened.value(window).data()))
                persistent->restorePrivateData(record.privateData);
            continue;
        }
        m_manager.coreLock().processEvents();
        if (m_interrupted)
            break;
        reopened.insert(window, reopen(record));
    }

    if (!m_interrupted) {
        m_pending.clear();
        m_reopenDue = false;
    }
}

QWidget* WindowLayout::reopen(const Record& record)
{
    if (!namesWindow(record.key))
        return nullptr;
    QRect geometry(withinReach(record.geometry.topLeft()), withinReach(record.geometry.bottomRight()));
    if (geometry.height() == 1)
        geometry.setHeight(kFallbackHeight);
    QWidget* window = openEditorByKey(record.key, geometry, RecordKind::Menu);
    if (auto* persistent = dynamic_cast<IPersistPrivateData*>(window))
        persistent->restorePrivateData(record.privateData);
    return window;
}

/// Whether another record further on names the same window as each record.
std::vector<bool> WindowLayout::namedAgainLater(const Records& records)
{
    std::vector<bool> namedAgain(records.size());
    QSet<QString> seen;
    for (std::size_t i = records.size(); i-- > 0;) {
        const QString window = sameWindowKey(records[i].key);
        namedAgain[i] = seen.contains(window);
        seen.insert(window);
    }
    return namedAgain;
}

/// Keys that differ only in their spelling name the same window.
QString WindowLayout::sameWindowKey(const QString& key)
{
    const std::optional<EditorRef> editor = parseWindowKey(key);
    return editor ? windowKey(*editor) : key;
}

/// Whether opening the window that `key` names would now only raise `window` again: it is shown, and the
/// opening neither makes another window nor closes any.
bool WindowLayout::onlyRaises(const QString& key, const QWidget* window)
{
    const std::optional<EditorRef> editor = parseWindowKey(key);
    IGenericEditorPluginInterface* addOn = nullptr;
    if (!window || CWorkspace::isWindowHidden(window) || !editor ||
        failed(m_manager.findAddOn(editor->addOn, &addOn)) || !addOn)
        return false;
    const std::optional<EditorInfo> info = readEditorInfo(*addOn, editor->index, RecordKind::Menu);
    return info && (info->flags & EI_SingleInstance) && !(info->flags & EI_Exclusive);
}

/// Only windows are saved (see recordOf). A damaged project that names a dialog or a command must not run
/// it: it would receive into the library, send to the module or replace the library unasked.
bool WindowLayout::namesWindow(const QString& key)
{
    const std::optional<EditorRef> editor = parseWindowKey(key);
    IGenericEditorPluginInterface* addOn = nullptr;
    if (!editor || failed(m_manager.findAddOn(editor->addOn, &addOn)) || !addOn)
        return false;
    const std::optional<EditorInfo> info = readEditorInfo(*addOn, editor->index, RecordKind::Window);
    return info && !(info->flags & EI_Dialog);
}

QWidget* WindowLayout::openEditorByKey(const QString& key, const std::optional<QRect>& geometry,
                                       RecordKind recordKind)
{
    const std::optional<EditorRef> editor = parseWindowKey(key);
    if (!editor)
        return nullptr;
    const QPointer<QWidget> window =
        m_manager.openAddOnEditors(*editor, {.recordKind = recordKind, .geometry = geometry});
    m_manager.coreLock().processEvents();
    return window;
}
