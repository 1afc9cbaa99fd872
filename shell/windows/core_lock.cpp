#include "shell/windows/core_lock.h"

#include "shell/root.h"

#include <QCoreApplication>

#include <utility>

CoreLock::Held::Held(CoreLock& lock) : m_lock(lock), m_core(lock.m_root.core())
{
    if (m_core) {
        m_core->MAPI_lock(true);
        ++m_lock.m_holds;
    }
}

CoreLock::Held::~Held()
{
    if (m_core) {
        --m_lock.m_holds;
        m_core->MAPI_lock(false);
    }
}

CoreLock::Released::Released(CoreLock& lock) : m_lock(lock), m_holds(std::exchange(lock.m_holds, 0))
{
    for (int i = 0; i < m_holds; ++i)
        m_lock.m_root.core()->MAPI_lock(false);
}

CoreLock::Released::~Released()
{
    for (int i = 0; i < m_holds; ++i)
        m_lock.m_root.core()->MAPI_lock(true);
    m_lock.m_holds += m_holds;
}

void CoreLock::processEvents()
{
    const Released released(*this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
