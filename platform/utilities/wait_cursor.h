#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

/// Shows the wait cursor for as long as it lives. Off the GUI thread it does nothing.
class WaitCursor {
public:
    WaitCursor() : m_shown(qGuiApp && qGuiApp->thread() == QThread::currentThread())
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }

    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }

    Q_DISABLE_COPY_MOVE(WaitCursor)

private:
    const bool m_shown;
};
