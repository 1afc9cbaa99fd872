#pragma once

#include "platform/export.h"

#include <QThread>

#include <condition_variable>
#include <mutex>

class StdIMemAPI;

/// Base of the thread that tells the proxies about queued changes. Owned by the API it serves, which asks it
/// to end and joins it. The public operations work on any thread.
class VANTO_EXPORT MemAPITask : public QThread {
public:
    explicit MemAPITask(StdIMemAPI& api) : m_api(api) {}

    /// Wakes the task, or makes it take one more pass when it is busy.
    void alert();
    /// Has the proxies of an address refreshed: at once on the GUI thread, otherwise queued to it.
    void alertProxy(short high, short low, short mid);
    /// Has the proxies of every parameter of a block refreshed.
    virtual void alertBlock(int block) = 0;
    /// Asks the task to end, and wakes it.
    virtual void requestTermination();

protected:
    bool terminationRequested() const;
    /// Sleeps until there has been an alert since the last call; false when the task is to end instead.
    bool waitForAlert();

private:
    StdIMemAPI& m_api;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_alerted = false;
    bool m_terminationRequested = false;
};
