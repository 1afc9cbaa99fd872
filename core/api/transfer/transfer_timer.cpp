/*
 * Counts down on the GUI thread for callers on any thread, and tells the current start from an
 * outdated one by two numbers that are compared under the API mutex.
 */
#include "core/api/transfer/transfer_timer.h"

#include <QMutexLocker>

#include <utility>

TransferTimer::TransferTimer(QRecursiveMutex& apiMutex) : m_apiMutex(apiMutex)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TransferTimer::expire);
}

void TransferTimer::start(int milliseconds, std::function<void()> action)
{
    m_action = std::move(action);
    QMetaObject::invokeMethod(this, [this, milliseconds, thisStart = ++m_latestStart] {
        const QMutexLocker lock(&m_apiMutex);
        if (thisStart != m_latestStart)
            return;
        m_runningStart = thisStart;
        m_timer.start(milliseconds);
    });
}

void TransferTimer::stop()
{
    // Only the GUI thread may touch the QTimer, so it is left to expire unheeded.
    ++m_latestStart;
}

void TransferTimer::expire()
{
    const QMutexLocker lock(&m_apiMutex);
    // After one start() and then a stop(), m_latestStart is 2 and m_runningStart is 1, so the
    // timeout does nothing.
    if (m_runningStart == m_latestStart)
        std::exchange(m_action, {})();
}
