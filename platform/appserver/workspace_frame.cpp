#include "platform/appserver/workspace_frame.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

namespace {

Qt::WindowFlags frameFlags(const QWidget& window)
{
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags |= window.windowFlags() & Qt::WindowStaysOnTopHint;
    if (window.windowType() != Qt::Tool) {
        flags |= Qt::WindowMinimizeButtonHint;
        flags.setFlag(Qt::WindowMaximizeButtonHint, window.minimumSize() != window.maximumSize());
    }
    return flags;
}

} // namespace

WorkspaceFrame::WorkspaceFrame(QWidget* window)
    : QMdiSubWindow(nullptr, frameFlags(*window)), m_window(window)
{
    // The menu bar has the shortcut that closes a window; a second one would make it ambiguous.
    for (QAction* action : systemMenu()->actions())
        action->setShortcuts(QList<QKeySequence>());
    // Tab past the window's last control passes the keys through the frame on to its first. QMdiSubWindow
    // keeps the reason of that pass, and each later activation then moved the keys on to the next control
    // instead of back to the one they left. Connected after its own handler, so this runs once that is done.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == this) {
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QMdiSubWindow::focusInEvent(&plain);
        }
    });
}

void WorkspaceFrame::takeWindow()
{
    m_window->setParent(this, Qt::Widget);
    setWidget(m_window);
}

void WorkspaceFrame::fitTo(const QSize& size)
{
    followSizeLimit();
    resize(size.expandedTo(widget()->minimumSize()).grownBy(contentsMargins()));
}

void WorkspaceFrame::followSizeLimit()
{
    const QSize unlimited(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMaximumSize(widget()->maximumSize().grownBy(contentsMargins()).boundedTo(unlimited));
}

bool WorkspaceFrame::event(QEvent* event)
{
    // Qt hands these to every widget beneath, hidden or not, each time a modal dialog comes and goes, and a
    // closed window is only hidden. A window that missed the one misses its pair too.
    if (event->type() == QEvent::WindowBlocked && isHidden())
        return m_blockingMissed = true;
    if (event->type() == QEvent::WindowUnblocked && std::exchange(m_blockingMissed, false))
        return true;
    if (event->type() == QEvent::LayoutRequest && widget() && !isMinimized() && !isMaximized()) {
        if (widget()->minimumSize() == widget()->maximumSize())
            fitTo(widget()->minimumSize());
        else
            followSizeLimit();
    }
    // The state has changed already, but the frame moves only in the base class.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        !static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized))
        m_positionBeforeMinimising = pos();
    return QMdiSubWindow::event(event);
}

bool WorkspaceFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget())
        return QMdiSubWindow::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::HideToParent:
        // Minimising hides the window too, but its frame must stay.
        if (!isMinimized())
            hide();
        break;
    case QEvent::Close:
        if (isMinimized())
            showNormal();
        break;
    case QEvent::KeyPress:
        // QDialog would reject itself without a close event.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel) &&
            qobject_cast<QDialog*>(watched)) {
            widget()->close();
            return true;
        }
        break;
    default:
        break;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void WorkspaceFrame::childEvent(QChildEvent* event)
{
    QMdiSubWindow::childEvent(event);
    if (event->removed() && event->child() == m_window) {
        m_window = nullptr;
        event->child()->removeEventFilter(this);
        hide();
        deleteLater();
    }
}
