#pragma once

#include "core/api/transfer/transfer_timer.h"

#include <QMutex>
#include <QRecursiveMutex>
#include <QThread>

#include <chrono>
#include <functional>

/// The thread that takes the steps of a send whose interval is too short for a timer.
///
/// Each step waits the whole interval from the message before it, however late that one left. It
/// runs with the API mutex held, and once halt() has returned under that mutex, no further step is
/// taken. The thread ends with the send; the next one starts it again.
class CustomBulkTimerThread : public QThread {
public:
    CustomBulkTimerThread(QRecursiveMutex& apiMutex, std::function<void()> step);
    /// Joins the thread, so the API mutex must not be held then.
    ~CustomBulkTimerThread() override;

    /// Replaces whatever pacing is going on. Call it with the API mutex held, before the first
    /// message leaves: the first step follows one interval after the caller releases the mutex.
    void pace(std::chrono::microseconds interval);
    void halt();

protected:
    void run() override;

private:
    QRecursiveMutex& m_apiMutex;
    std::function<void()> m_step;

    QMutex m_mutex; ///< Guards what follows.
    std::chrono::microseconds m_interval{0};
    bool m_stop = true;
    bool m_looping = false; ///< Until run() has seen the stop, it needs no new start.
    unsigned m_pacing = 0;  ///< Changes with every pace() and halt().
};

/// Takes the steps of a send, one per interval, until it is stopped.
///
/// Intervals below 20 ms are kept by a thread, longer ones by a timer on the GUI thread. Either way
/// a step follows the message before it by at least the interval, and runs with the API mutex held,
/// which callers hold too: once stop() has returned, no further step is taken.
///
/// Create and destroy it on the GUI thread. The destructor joins the thread, so the API mutex
/// must not be held then.
class SendPacer {
public:
    SendPacer(QRecursiveMutex& apiMutex, std::function<void()> step);
    ~SendPacer();

    /// Replaces whatever pacing is going on. Call it before the first message leaves; the first step
    /// follows one interval after that message.
    void start(int intervalMs);
    void stop();
    bool isRunning() const { return m_running; }

private:
    void paceByTimer(unsigned run, int intervalMs);

    QRecursiveMutex& m_apiMutex;
    std::function<void()> m_step;
    bool m_running = false;
    unsigned m_run = 0; ///< Changes with every start and stop.
    TransferTimer m_timer;
    CustomBulkTimerThread m_thread;
};
