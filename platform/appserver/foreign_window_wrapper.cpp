#include "platform/appserver/foreign_window_wrapper.h"

#include <QEvent>
#include <QMenuBar>

CForeignWindowWrapper::CForeignWindowWrapper(QWidget* hostWindow, const QPoint& position, const QSize& size,
                                             FocusCallback focusCallback)
    : m_focusCallback(std::move(focusCallback))
{
    // A desktop's global menu belongs to the host's window.
    menuBar()->setNativeMenuBar(false);
    // The usual context menu would let the user hide the tool bar for good.
    setContextMenuPolicy(Qt::NoContextMenu);
    mySetParent(hostWindow, position, size, false);
}

void CForeignWindowWrapper::mySetParent(QWidget* hostWindow, const QPoint& position, const QSize& size,
                                        bool show)
{
    // Without the flag a QMainWindow stays a top-level window, whatever its parent.
    setParent(hostWindow, Qt::Widget);
    m_attached = hostWindow != nullptr;
    move(position);
    if (size.isValid())
        resize(size);
    setVisible(show);
}

bool CForeignWindowWrapper::event(QEvent* event)
{
    const bool activated = event->type() == QEvent::WindowActivate;
    if ((activated || event->type() == QEvent::WindowDeactivate) && m_attached && m_focusCallback)
        m_focusCallback(this, activated);
    return QMainWindow::event(event);
}
