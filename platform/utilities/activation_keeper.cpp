/*
 * Remembers the active window and focused control when it is made, follows the dialog's activation
 * through an event filter, and gives both back when the dialog hides while still active.
 */
#include "platform/utilities/activation_keeper.h"

#include <QApplication>
#include <QEvent>

#include <utility>

TActivationKeeper::TActivationKeeper(QWidget& dialog)
    : m_dialog(&dialog), m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget())
{
    // Without another active window the dialog's parent window is the target, and the focused
    // control noted above does not belong to it.
    if (m_window == &dialog || !m_window) {
        m_window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        m_focus = nullptr;
    }
    dialog.installEventFilter(this);
}

bool TActivationKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_dialog)
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        m_dialogActive = true;
        break;
    case QEvent::WindowDeactivate:
        // Hiding the dialog takes its activation away before its hide event; only a loss while it is still
        // up means that the user went elsewhere.
        if (!m_dialog->isHidden())
            m_dialogActive = false;
        break;
    case QEvent::Hide:
        // Spontaneous hides come from the window system, not from the program closing the dialog.
        // The exchange clears the flag, so one activation is handed back once.
        if (!event->spontaneous() && std::exchange(m_dialogActive, false))
            handBack();
        break;
    default:
        break;
    }
    return false;
}

void TActivationKeeper::handBack()
{
    const QWidget* active = QApplication::activeWindow();
    // No active window at all is the case to repair; a third window is the user's choice and
    // stays.
    if (!m_window || !m_window->isVisible() || (active && active != m_dialog && active != m_window))
        return;
    // The control may have been hidden or moved to another window meanwhile.
    if (m_focus && m_focus->window() == m_window && m_focus->isVisible())
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    m_window->activateWindow();
}
