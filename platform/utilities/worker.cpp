/*
 * Runs posted tasks one by one outside the lock, so that other threads can post or ask idle()
 * while a task runs.
 */
#include "platform/utilities/worker.h"

Worker::Worker() : m_thread([this](const std::stop_token& stop) { run(stop); }) {}

Worker::~Worker() = default;

void Worker::post(std::function<void()> task)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_posted.notify_one();
}

bool Worker::idle() const
{
    const std::scoped_lock lock(m_mutex);
    return m_tasks.empty();
}

void Worker::run(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    while (m_posted.wait(lock, stop, [this] { return !m_tasks.empty(); })) {
        std::function<void()> task = std::move(m_tasks.front());
        lock.unlock();
        task();
        // Destroys what the task captured before idle() can turn true, and while the lock is free.
        task = nullptr;
        lock.lock();
        m_tasks.pop_front();
    }
}
