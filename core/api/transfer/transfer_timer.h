#pragma once

#include <QObject>
#include <QRecursiveMutex>
#include <QTimer>

#include <functional>

/// A single-shot timer that any thread may start and stop while it holds the API mutex.
///
/// The object lives on the GUI thread, and so does its action, which runs with the API mutex
/// held. Once stop() or another start() has returned, the earlier action never runs.
class TransferTimer : public QObject {
public:
    explicit TransferTimer(QRecursiveMutex& apiMutex);

    void start(int milliseconds, std::function<void()> action);
    void stop();

private:
    void expire();

    QRecursiveMutex& m_apiMutex;
    QTimer m_timer;
    std::function<void()> m_action;
    unsigned m_latestStart = 0;
    unsigned m_runningStart = 0; ///< The start that m_timer is counting down for.
};
