#include "core/api/transfer/send_pacer.h"

#include "platform/utilities/time_scale.h"

#include <QMutexLocker>

#include <sys/prctl.h>

#include <optional>
#include <thread>
#include <utility>

namespace {

constexpr int kShortestTimerIntervalMs = 20;

/// Each step's wake-up comes late by the thread's timer slack, and a bank takes thousands of them.
constexpr unsigned long kPacingTimerSlackNs = 1000;

/// A sleep ends later than asked by the time the system takes to wake the thread, and a bank adds that up
/// hundreds of times. The last stretch is therefore waited out awake.
constexpr std::chrono::microseconds kAwakeStretch{400};

void sleepUntil(std::chrono::steady_clock::time_point due)
{
    for (auto now = std::chrono::steady_clock::now(); now < due; now = std::chrono::steady_clock::now()) {
        if (due - now > kAwakeStretch)
            std::this_thread::sleep_for(due - now - kAwakeStretch);
        else
            std::this_thread::yield();
    }
}

} // namespace

CustomBulkTimerThread::CustomBulkTimerThread(QRecursiveMutex& apiMutex, std::function<void()> step)
    : m_apiMutex(apiMutex), m_step(std::move(step))
{}

CustomBulkTimerThread::~CustomBulkTimerThread()
{
    halt();
    wait();
}

void CustomBulkTimerThread::pace(std::chrono::microseconds interval)
{
    QMutexLocker lock(&m_mutex);
    m_interval = interval;
    m_stop = false;
    ++m_pacing;
    if (std::exchange(m_looping, true))
        return;
    lock.unlock();
    wait(); // It has seen its last stop and is only returning.
    start();
}

void CustomBulkTimerThread::halt()
{
    const QMutexLocker lock(&m_mutex);
    m_stop = true;
    ++m_pacing;
}

void CustomBulkTimerThread::run()
{
    prctl(PR_SET_TIMERSLACK, kPacingTimerSlackNs);
    unsigned served = 0;
    std::optional<std::chrono::steady_clock::time_point> lastSent; // of the pacing served
    for (;;) {
        std::chrono::microseconds interval{};
        {
            const QMutexLocker lock(&m_mutex);
            if (m_stop) {
                m_looping = false;
                return;
            }
            if (m_pacing != served)
                lastSent.reset();
            served = m_pacing;
            interval = m_interval;
        }
        if (lastSent)
            sleepUntil(*lastSent + interval);

        const QMutexLocker apiLock(&m_apiMutex);
        {
            const QMutexLocker lock(&m_mutex);
            if (m_stop || m_pacing != served)
                continue;
        }
        // The first time round, the mutex was held by whoever sent the first message, which has left now.
        if (lastSent)
            m_step();
        lastSent = std::chrono::steady_clock::now();
    }
}

SendPacer::SendPacer(QRecursiveMutex& apiMutex, std::function<void()> step)
    : m_apiMutex(apiMutex), m_step(std::move(step)), m_timer(apiMutex), m_thread(apiMutex, m_step)
{}

SendPacer::~SendPacer()
{
    {
        const QMutexLocker lock(&m_apiMutex);
        stop();
    }
    // m_thread joins as it goes, with the mutex free.
}

void SendPacer::start(int intervalMs)
{
    stop();
    m_running = true;
    if (intervalMs < kShortestTimerIntervalMs)
        m_thread.pace(std::chrono::milliseconds(intervalMs > 0 ? scaledTimeout(intervalMs) : 0));
    else // The timer's actions run with the mutex, so this one waits for whoever sends the first message.
        m_timer.start(0, [this, run = m_run, ms = scaledTimeout(intervalMs)] { paceByTimer(run, ms); });
}

void SendPacer::stop()
{
    m_running = false;
    ++m_run;
    m_timer.stop();
    m_thread.halt();
}

void SendPacer::paceByTimer(unsigned run, int intervalMs)
{
    m_timer.start(intervalMs, [this, run, intervalMs] {
        m_step();
        if (run == m_run) // It may have ended the send, or started another.
            paceByTimer(run, intervalMs);
    });
}
