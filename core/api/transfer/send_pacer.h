#pragma once

#include "core/api/transfer/transfer_timer.h"

#include <QRecursiveMutex>
#include <QThreadPool>

#include <chrono>
#include <functional>

/// Takes the steps of a send, one per interval, until it is stopped.
///
/// Intervals below 20 ms are kept by a thread, which ends with the send; longer ones by a timer
/// on the GUI thread. Either way the step runs with the API mutex held, which callers hold too:
/// once stop() has returned, no further step is taken.
///
/// Create and destroy it on the GUI thread. The destructor joins the thread, so the API mutex
/// must not be held then.
class SendPacer {
public:
    SendPacer(QRecursiveMutex& apiMutex, std::function<void()> step);
    ~SendPacer();

    /// Replaces whatever pacing is going on. The first step follows after one interval.
    void start(int intervalMs);
    void stop();
    bool isRunning() const { return m_running; }

private:
    /// When the steps are due, so that neither their own time nor late wake-ups add up over a bank.
    struct Beat {
        using Clock = std::chrono::steady_clock;

        /// Moves on to the next step; the time until then.
        std::chrono::microseconds advance();

        std::chrono::microseconds interval;
        Clock::time_point due = Clock::now();
    };

    void paceByThread(unsigned run, Beat beat);
    void paceByTimer(Beat beat);

    QRecursiveMutex& m_apiMutex;
    std::function<void()> m_step;
    bool m_running = false;
    unsigned m_run = 0; ///< Changes with every start and stop; a thread serves one value.
    TransferTimer m_timer;
    /// One thread at most, so a send that starts while the last one's thread is ending just
    /// queues behind it, and nobody has to join with the API mutex held.
    QThreadPool m_thread;
};
