#include "platform/appserver/foreign_window_wrapper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>

CForeignWindowWrapper::CForeignWindowWrapper(QWidget* hostWindow, const QPoint& position, const QSize& size,
                                             FocusCallback focusCallback)
    : m_focusCallback(std::move(focusCallback))
{
    // A desktop's global menu belongs to the host's window. The bar is made without asking for one at all:
    // the toolkit would offer the new bar to the desktop's menu registrar as it is made and wait for the
    // answer, so that a registrar that never answered held the page for half a minute.
    const bool noNativeBars = QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    menuBar()->setNativeMenuBar(false);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, noNativeBars);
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
