#include "shell/windows/editor_windows.h"

#include "platform/appserver/workspace.h"
#include "shell/root.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

#include <cstdlib>

void EditorWindows::add(QWidget* window, const QString& key, int number)
{
    m_entries[window] = {window, find(key) ? QString() : key, number};
    connect(window, &QObject::destroyed, this, &EditorWindows::createdEditorsDestroyedHandler,
            Qt::UniqueConnection);
    window->installEventFilter(this);
}

void EditorWindows::retire(QWidget* window)
{
    if (const auto entry = m_entries.find(window); entry != m_entries.end())
        entry->second.key.clear();
}

QWidget* EditorWindows::find(const QString& key) const
{
    for (const auto& [object, entry] : m_entries) {
        if (entry.key != key || entry.deletionLock)
            continue;
        // Qt clears the attribute at the moment it schedules the deletion.
        const bool awaitsDeletion =
            entry.deletesOnClose && !entry.window->testAttribute(Qt::WA_DeleteOnClose);
        if (!awaitsDeletion)
            return entry.window;
    }
    return nullptr;
}

int EditorWindows::numberOf(const QWidget* window) const
{
    const auto entry = m_entries.find(window);
    return entry == m_entries.end() ? 0 : entry->second.number;
}

void EditorWindows::setReparented(const QWidget* window, bool away)
{
    if (const auto entry = m_entries.find(window); entry != m_entries.end())
        entry->second.number = away ? -std::abs(entry->second.number) : std::abs(entry->second.number);
}

void EditorWindows::deleteAll()
{
    const CoreLock::Held held(m_lock);
    // A window takes its entry with it, and those of the windows that are its children.
    while (!m_entries.empty())
        delete m_entries.begin()->second.window;
}

bool EditorWindows::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Close && type != QEvent::HideToParent && type != QEvent::DeferredDelete)
        return false;
    const auto found = m_entries.find(watched);
    if (found == m_entries.end())
        return false;

    Entry& entry = found->second;
    if (type == QEvent::DeferredDelete) {
        entry.deletionLock = std::make_unique<CoreLock::Held>(m_lock);
    } else {
        // A dialog that ends through accept() or reject() is hidden without a close event.
        entry.deletesOnClose = entry.deletesOnClose || entry.window->testAttribute(Qt::WA_DeleteOnClose);
        rememberGeometry(entry);
    }
    return false;
}

void EditorWindows::rememberGeometry(const Entry& entry)
{
    const QWidget* frame = CWorkspace::frameOf(entry.window);
    if (entry.key.isEmpty() || (frame && frame->isMinimized()))
        return;
    // A maximised frame comes back maximised by itself, and still knows its normal place.
    m_closedGeometry[entry.key] =
        frame && frame->isMaximized() ? QRect() : CWorkspace::windowGeometry(entry.window);
}

void EditorWindows::createdEditorsDestroyedHandler(QObject* window)
{
    IMemAPI* core = m_root.core();
    core->MAPI_suspendNotifications(true);
    {
        const auto entry = m_entries.extract(window);
        // Qt would delete the children a moment later, when the core may be notifying them again.
        while (!window->children().isEmpty())
            delete window->children().constFirst();
    }
    core->MAPI_suspendNotifications(false);
    emit windowDestroyed();
}
