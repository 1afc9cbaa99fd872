#include "core/api/transfer/send_pacer.h"

#include "platform/utilities/time_scale.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

constexpr int kShortestTimerIntervalMs = 20;
/// The module needs its pauses, so a late step shortens the next one by at most this part of the interval.
constexpr int kCatchUpDivisor = 10;

} // namespace

std::chrono::microseconds SendPacer::Beat::advance()
{
    const Clock::time_point now = Clock::now();
    due = std::max(due, now - interval / kCatchUpDivisor) + interval;
    return std::chrono::ceil<std::chrono::microseconds>(due - now);
}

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
    const Beat beat{std::chrono::milliseconds(intervalMs > 0 ? scaledTimeout(intervalMs) : 0)};
    if (intervalMs < kShortestTimerIntervalMs)
        m_thread.start([this, run = m_run, beat] { paceByThread(run, beat); });
    else
        paceByTimer(beat);
}

void SendPacer::stop()
{
    m_running = false;
    ++m_run;
    m_timer.stop();
}

void SendPacer::paceByThread(unsigned run, Beat beat)
{
    for (;;) {
        QThread::usleep(static_cast<unsigned long>(beat.advance().count()));
        const QMutexLocker lock(&m_apiMutex);
        if (run == m_run)
            m_step();
        if (run != m_run)
            return;
    }
}

void SendPacer::paceByTimer(Beat beat)
{
    const auto pause = std::chrono::ceil<std::chrono::milliseconds>(beat.advance());
    m_timer.start(static_cast<int>(pause.count()), [this, beat] {
        paceByTimer(beat); // First, so that the step can stop or replace it.
        m_step();
    });
}
