#include "core/api/transfer/send_pacer.h"

#include "platform/utilities/time_scale.h"

#include <QMutexLocker>
#include <QThread>

#include <utility>

namespace {

constexpr int kShortestTimerIntervalMs = 20;

} // namespace

SendPacer::SendPacer(QRecursiveMutex& apiMutex, std::function<void()> step)
    : m_apiMutex(apiMutex), m_step(std::move(step)), m_timer(apiMutex)
{
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(0);
}

SendPacer::~SendPacer()
{
    {
        const QMutexLocker lock(&m_apiMutex);
        stop();
    }
    m_thread.waitForDone();
}

void SendPacer::start(int intervalMs)
{
    stop();
    m_running = true;
    const int scaledMs = intervalMs > 0 ? scaledTimeout(intervalMs) : 0;
    if (intervalMs < kShortestTimerIntervalMs)
        m_thread.start([this, run = m_run, scaledMs] { paceByThread(run, scaledMs); });
    else
        paceByTimer(scaledMs);
}

void SendPacer::stop()
{
    m_running = false;
    ++m_run;
    m_timer.stop();
}

void SendPacer::paceByThread(unsigned run, int intervalMs)
{
    for (;;) {
        QThread::msleep(static_cast<unsigned long>(intervalMs));
        const QMutexLocker lock(&m_apiMutex);
        if (run == m_run)
            m_step();
        if (run != m_run)
            return;
    }
}

void SendPacer::paceByTimer(int intervalMs)
{
    m_timer.start(intervalMs, [this, intervalMs] {
        paceByTimer(intervalMs); // First, so that the step can stop or replace it.
        m_step();
    });
}
