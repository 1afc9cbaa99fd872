/*
 * Connects the proxies in a tree of objects to addresses in the module's memory, and keeps the one
 * task that is told of changed addresses. A rebind blocks the tree's objects and binds their
 * proxies under the API lock, then unblocks and refreshes them with the lock released. The task is
 * created at the first request for it and shared by later ones; once it has been stopped, requests
 * get null while m_taskAllowed stays false.
 */
#include "core/api/vanto_imem_api.h"

#include "core/api/binding/named_address.h"
#include "core/api/binding/notification_task.h"
#include "platform/memapi/mem_proxy.h"
#include "platform/memapi/proxy_tree.h"
#include "platform/utilities/utilities.h"

#include <QDeadlineTimer>
#include <QSignalBlocker>

HRESULT VantoIMemAPI::MAPI_parseNamedAddress(TAddressBlock* out, const QString& text)
{
    if (out)
        *out = parseNamedAddress(text.toLatin1().toStdString());
    return S_OK;
}

HRESULT VantoIMemAPI::MAPI_resolveAddressTable(TAddressRecord* records)
{
    // A record whose address differs from the default counts as resolved already and is left as it
    // is.
    if (!records || !records->name || records->address != TAddressRecord().address)
        return S_OK;
    const DictionaryAddress found = lookupName(records->name);
    records->address = MAPI_mapBlockAddress(static_cast<short>(found.addressWord));
    records->low = found.low;
    return E_FAIL;
}

HRESULT VantoIMemAPI::MAPI_bindProxy(TMemProxy* proxy, int index)
{
    if (!proxy || index < 0)
        return E_FAIL;
    proxy->beginBinding(*this, index);
    if (const std::optional<TSingleAddress> address = resolveAddress(proxy->addressBlock(), index))
        proxy->connectTo(*address);
    // Runs without an address too, so a proxy whose name did not resolve still finishes the
    // binding that beginBinding started.
    proxy->applyConnection(index);
    return S_OK;
}

// Three walks, so that nothing emits while the tree is half bound.
HRESULT VantoIMemAPI::MAPI_rebindProxies(QObject* root, int index)
{
    if (MAPI_closingDown(false) == S_OK)
        return S_OK;
    {
        // The lock keeps other threads from emitting into the blocked object.
        const std::scoped_lock lock(apiMutex());
        // Declared after the lock, so it is destroyed first: this object's signals are back to
        // their earlier state before another thread can take the lock.
        const QSignalBlocker blocker(MAPI_qself());
        walkProxies(ProxyWalk::Block, root, index);
        walkProxies(ProxyWalk::Bind, root, index);
    }
    walkProxies(ProxyWalk::Refresh, root, index);
    return S_OK;
}

void VantoIMemAPI::walkProxies(ProxyWalk pass, QObject* root, int index)
{
    forEachProxy(root, [this, pass, index](QObject& object, TMemProxy& proxy) {
        switch (pass) {
        case ProxyWalk::Block:
            object.blockSignals(true);
            break;
        case ProxyWalk::Refresh:
            // Unblocked just before its own refresh, so that what the refresh emits is delivered,
            // while objects later in the walk are still silent.
            object.blockSignals(false);
            proxy.refresh(TMemProxy::kAfterBinding);
            break;
        case ProxyWalk::Bind: {
            const TMemProxy::UpdateScope scope(proxy);
            MAPI_bindProxy(&proxy, index);
            break;
        }
        }
    });
}

MemAPITask* VantoIMemAPI::MAPI_notificationTask(HRESULT* result)
{
    setResult(result, S_OK);
    const std::scoped_lock lock(apiMutex());
    if (!m_task && m_taskAllowed) {
        m_task = std::make_unique<VantoMemAPITask>(*this);
        // The first request may come from any thread, so the task object is moved to the proxies'
        // thread before it starts.
        m_task->moveToThread(proxies().thread());
        m_task->start();
    }
    return m_task.get();
}

// Threads are never terminated: a task that has not ended within the bound is left to run, and its object is
// never freed, since deleting a running thread would end the process.
void VantoIMemAPI::stopNotificationTask()
{
    constexpr int kJoinTimeoutMs = 10'000;
    std::unique_ptr<MemAPITask> task;
    {
        const std::scoped_lock lock(apiMutex());
        m_taskAllowed = false;
        // Taking the task out under the lock lets the wait below run without it. Meanwhile other
        // callers of MAPI_notificationTask get null at once instead of blocking for up to ten
        // seconds.
        task.swap(m_task);
    }
    if (!task)
        return;
    task->requestTermination();
    if (!task->wait(QDeadlineTimer(kJoinTimeoutMs))) {
        qWarning("The notification thread has not ended within %d ms and is left running", kJoinTimeoutMs);
        static_cast<void>(task.release());
    }
}

void VantoIMemAPI::notifyAddress(short high, short low, short mid)
{
    MemAPITask* task = MAPI_notificationTask();
    if (!task)
        return;
    // A negative high byte means that no particular address is reported; the task is still
    // alerted.
    if (high >= 0)
        task->alertProxy(high, low, mid);
    task->alert();
}

void VantoIMemAPI::refreshAllProxies()
{
    if (NS_Utilities::mainThreadRunning())
        proxies().alertAll();
}
