/*
 * Takes the core's lock once for each Held and can drop and retake all holds together. m_holds
 * lists those that have the lock now, and take and giveUp change it in step with MAPI_lock.
 */
#include "shell/windows/core_lock.h"

#include "platform/appserver/app_server.h"
#include "shell/root.h"

#include <QCoreApplication>

CoreLock::Held::Held(CoreLock& lock) : m_lock(lock)
{
    m_lock.take(this);
}

CoreLock::Held::~Held()
{
    m_lock.giveUp(this);
}

CoreLock::Released::Released(CoreLock& lock) : m_lock(lock), m_holds(lock.giveUpAll()) {}

CoreLock::Released::~Released()
{
    for (const Held* hold : m_holds)
        m_lock.take(hold);
}

void CoreLock::processEvents()
{
    const Released released(*this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CoreLock::take(const Held* hold)
{
    IMemAPI* core = m_root.core();
    if (!core)
        return;
    // This call finds a hold only when it is delivered by a loop inside the holding scope.
    if (m_holds.empty())
        CAppServer::post(this, [this] { giveUpAll(); });
    core->MAPI_lock(true);
    m_holds.push_back(hold);
}

void CoreLock::giveUp(const Held* hold)
{
    // A hold that was already given up, or that found no core, is not listed, so its destructor
    // unlocks nothing.
    if (std::erase(m_holds, hold) > 0)
        m_root.core()->MAPI_lock(false);
}

CoreLock::Holds CoreLock::giveUpAll()
{
    // A copy, since giveUp erases from m_holds during the loop.
    Holds holds = m_holds;
    for (const Held* hold : holds)
        giveUp(hold);
    return holds;
}
