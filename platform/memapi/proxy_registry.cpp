/*
 * Maps address keys to the proxies that follow them and brings alerts to the registry's thread. An
 * alert there refreshes at once; one from another thread, or during a suspension, puts its key
 * into a set that a single posted delivery empties later. The mutex guards that set and the
 * scheduling flag, while the observer map has no lock and belongs to the registry's thread.
 */
#include "platform/memapi/proxy_registry.h"

#include "platform/memapi/mem_proxy.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

void TObserverProxy::add(TMemProxyBasic* proxy)
{
    if (!contains(proxy))
        m_proxies.push_back(proxy);
}

bool TObserverProxy::remove(TMemProxyBasic* proxy)
{
    return std::erase(m_proxies, proxy) > 0;
}

void TObserverProxy::refresh(quint32 flags)
{
    // Iterates over a copy, since a refresh may add or remove proxies. contains() compares
    // pointers only, so one deleted meanwhile is never dereferenced.
    const std::vector<TMemProxyBasic*> proxies = m_proxies;
    for (TMemProxyBasic* proxy : proxies) {
        if (contains(proxy))
            proxy->refresh(flags);
    }
}

void TObserverProxy::refreshInBatch()
{
    const std::vector<TMemProxyBasic*> proxies = m_proxies;
    for (TMemProxyBasic* proxy : proxies) {
        if (contains(proxy))
            RefreshBatch::refresh(*proxy);
    }
}

bool TObserverProxy::contains(const TMemProxyBasic* proxy) const
{
    return std::ranges::find(m_proxies, proxy) != m_proxies.end();
}

ProxyRegistry::ProxyRegistry()
{
    // The registry may be created on another thread; queued deliveries run on the thread it is
    // moved to.
    if (const QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

void ProxyRegistry::add(TMemProxyBasic* proxy, unsigned key)
{
    m_observers[key].add(proxy);
}

bool ProxyRegistry::remove(TMemProxyBasic* proxy, unsigned key)
{
    TObserverProxy* observer = find(key);
    return observer && observer->remove(proxy);
}

TObserverProxy* ProxyRegistry::find(unsigned key)
{
    const auto found = m_observers.find(key);
    return found == m_observers.end() || found->second.isEmpty() ? nullptr : &found->second;
}

void ProxyRegistry::clear()
{
    // Empties the entries without erasing them, since a refresh further up the stack may still be
    // using one.
    for (auto& [key, observer] : m_observers)
        observer = {};
}

void ProxyRegistry::alert(unsigned key)
{
    if (QThread::currentThread() == thread() && !isSuspended()) {
        for (const unsigned each : withDependants({key}))
            refresh(each);
        return;
    }
    const std::scoped_lock lock(m_queueMutex);
    m_queued.insert(key);
    scheduleDelivery();
}

void ProxyRegistry::alertAll()
{
    if (QThread::currentThread() != thread() || isSuspended()) {
        for (const auto& [key, observer] : m_observers) {
            if (!observer.isEmpty())
                alert(key);
        }
        return;
    }
    std::vector<unsigned> keys;
    for (const auto& [key, observer] : m_observers) {
        if (!observer.isEmpty())
            keys.push_back(key);
    }
    // A proxy registered under several keys is refreshed once, when the batch ends.
    const RefreshBatch batch;
    for (const unsigned key : keys) {
        if (TObserverProxy* observer = find(key))
            observer->refreshInBatch();
    }
}

void ProxyRegistry::refresh(unsigned key)
{
    if (TObserverProxy* observer = find(key))
        observer->refresh(0);
}

std::vector<unsigned> ProxyRegistry::withDependants(const std::set<unsigned>& keys) const
{
    std::vector<unsigned> result(keys.begin(), keys.end());
    if (!m_dependants)
        return result;
    std::set<unsigned> listed = keys;
    for (const unsigned key : keys) {
        for (const unsigned dependant : m_dependants(key)) {
            // All keys come first, then the new dependants. With keys 4 and 9, where 4 has the
            // dependants 9 and 12, the result is 4, 9, 12, provided 12 has an entry. Dependants of
            // dependants are not followed.
            if (m_observers.contains(dependant) && listed.insert(dependant).second)
                result.push_back(dependant);
        }
    }
    return result;
}

void ProxyRegistry::deliverQueued()
{
    std::set<unsigned> keys;
    {
        const std::scoped_lock lock(m_queueMutex);
        // Cleared together with taking the keys, so that an alert arriving during the refreshes
        // schedules a delivery of its own.
        m_deliveryScheduled = false;
        if (!isSuspended())
            keys.swap(m_queued);
    }
    // Another thread may have suspended since the keys were taken; alert() puts them back. The
    // lock is released by now because alert() takes it itself.
    if (isSuspended()) {
        for (const unsigned key : keys)
            alert(key);
        return;
    }
    for (const unsigned key : withDependants(keys))
        refresh(key);
}

void ProxyRegistry::suspend(bool suspend)
{
    const std::scoped_lock lock(m_queueMutex);
    // After two suspends and one resume the count is 1 and alerts still wait. A resume too many
    // leaves it at 0.
    m_suspensions = std::max(0, m_suspensions + (suspend ? 1 : -1));
    scheduleDelivery();
}

// Needs the queue mutex.
void ProxyRegistry::scheduleDelivery()
{
    // While suspended the keys just stay queued; the resume that brings the count to 0 comes here
    // again and posts them.
    if (m_deliveryScheduled || m_queued.empty() || isSuspended())
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(
        this, [this] { deliverQueued(); }, Qt::QueuedConnection);
}
