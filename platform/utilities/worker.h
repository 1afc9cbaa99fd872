#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// A thread that runs tasks one after another, in the order they were posted. Any thread may post.
class Worker {
public:
    Worker();

    /// Runs the tasks that are still waiting, then ends the thread.
    ~Worker();

    void post(std::function<void()> task);

    /// True when every task posted so far has run to its end.
    bool idle() const;

private:
    void run(const std::stop_token& stop);

    mutable std::mutex m_mutex;
    std::condition_variable_any m_posted;
    std::deque<std::function<void()>> m_tasks; ///< The running task stays in front.
    std::jthread m_thread;
};
