/*
 * Alerts and the request to end set a flag under the mutex and wake the condition variable, so one
 * made while the task is busy is kept, and several merge into one pass.
 */
#include "platform/memapi/mem_api_task.h"

#include "platform/memapi/std_imem_api.h"

void MemAPITask::alert()
{
    const std::scoped_lock lock(m_mutex);
    m_alerted = true;
    m_wake.notify_one();
}

void MemAPITask::alertProxy(short high, short low, short mid)
{
    // The base address takes mid before low, unlike the parameters.
    m_api.proxies().alert(IMemAPI::TSingleBaseAddress{high, mid, low}.key());
}

void MemAPITask::requestTermination()
{
    const std::scoped_lock lock(m_mutex);
    m_terminationRequested = true;
    m_wake.notify_one();
}

bool MemAPITask::terminationRequested() const
{
    const std::scoped_lock lock(m_mutex);
    return m_terminationRequested;
}

bool MemAPITask::waitForAlert()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_alerted || m_terminationRequested; });
    m_alerted = false;
    return !m_terminationRequested;
}
