/*
 * Implements the device-independent calls of IMemAPI on top of a proxy registry, a recursive
 * mutex, two lookup maps and an owned API object. Registering, finding and suspending go straight
 * to the registry, while connections by signature always have the API object at one end.
 * initialize() and terminate() bracket the working time: terminate() raises the closing flag,
 * empties the registry and deletes the API object, after which connection requests fail until a
 * new object is set.
 */
#include "platform/memapi/std_imem_api.h"

#include "platform/appserver/workspace.h"
#include "platform/memapi/mem_proxy.h"
#include "platform/memapi/proxy_tree.h"
#include "platform/memapi/signature_connection.h"

#include <QWidget>

namespace {

/// Asks the open batch for the refreshes of the proxies below `object`, children before their parent.
void gatherRefreshes(QObject& object)
{
    for (QObject* child : object.children())
        gatherRefreshes(*child);
    if (TMemProxy* proxy = asProxy(object))
        RefreshBatch::refresh(*proxy);
}

} // namespace

StdIMemAPI::StdIMemAPI() = default;

StdIMemAPI::~StdIMemAPI()
{
    // Null if terminate() has already deleted the object, and then this does nothing.
    delete m_apiObject;
}

HRESULT StdIMemAPI::MAPI_forceRecursiveUpdate(QWidget* root)
{
    if (!root)
        return S_OK;
    // Within a batch the walk runs no refresh, so the tree cannot change under it.
    const RefreshBatch batch;
    gatherRefreshes(*root);
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_registerObserver(TMemProxyBasic* proxy, unsigned key)
{
    if (!proxy)
        return E_INVALIDARG;
    m_proxies.add(proxy, key);
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned key)
{
    // S_FALSE still passes a SUCCEEDED() test, so removing a proxy that was not registered is no
    // error to the caller.
    return m_proxies.remove(proxy, key) ? S_OK : S_FALSE;
}

TObserverProxy* StdIMemAPI::MAPI_findObserver(unsigned key, HRESULT* result)
{
    TObserverProxy* observer = m_proxies.find(key);
    setResult(result, observer ? S_OK : E_FAIL);
    return observer;
}

HRESULT StdIMemAPI::MAPI_suspendNotifications(bool suspend)
{
    m_proxies.suspend(suspend);
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_lock(bool lock)
{
    // The mutex is recursive: a thread may lock it again while holding it, but must unlock it as
    // many times, and from the same thread.
    if (lock)
        m_apiMutex.lock();
    else
        m_apiMutex.unlock();
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_tryLock()
{
    // Does not wait. After S_OK the caller owes one MAPI_lock(false); after E_FAIL it owes none.
    return m_apiMutex.tryLock() ? S_OK : E_FAIL;
}

HRESULT StdIMemAPI::MAPI_closingDown(bool start)
{
    // Passing false only asks for the state and does not reset it; initialize() does that.
    if (start)
        m_closingDown = true;
    return m_closingDown ? S_OK : E_FAIL;
}

HRESULT StdIMemAPI::MAPI_setIgnoreIntermediateChanges(bool ignore)
{
    m_ignoreIntermediateChanges = ignore;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_setOnline(unsigned online)
{
    m_online = online;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_serviceFrequentTasks()
{
    m_proxies.deliverQueued();
    return S_OK;
}

HRESULT StdIMemAPI::initialize()
{
    m_closingDown = false;
    return S_OK;
}

HRESULT StdIMemAPI::terminate()
{
    // Raised before the registry and the API object go, so that code running during their removal
    // already sees the closing state.
    m_closingDown = true;
    m_proxies.clear();
    delete m_apiObject;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_signalSlot(const char* signal, QObject* receiver, const char* member, bool connect)
{
    // As the sender is the API object, AutoConnection queues the call when the receiver lives in a
    // thread other than the emitting one.
    return connect ? connectBySignature(m_apiObject, signal, receiver, member, Qt::AutoConnection)
                   : disconnectBySignature(m_apiObject, signal, receiver, member);
}

HRESULT StdIMemAPI::MAPI_slotSignal(const char* slot, QObject* sender, const char* signal, bool connect)
{
    // Direct, so the API object's slot runs in the emitting thread and is done before the emit
    // returns.
    return connect ? connectBySignature(sender, signal, m_apiObject, slot, Qt::DirectConnection)
                   : disconnectBySignature(sender, signal, m_apiObject, slot);
}

HRESULT StdIMemAPI::MAPI_setWorkspace(CWorkspace* workspace)
{
    m_workspace = workspace;
    return S_OK;
}

CWorkspace* StdIMemAPI::MAPI_workspace(HRESULT* result)
{
    setResult(result, S_OK);
    // The cast down from QObject holds because MAPI_setWorkspace() is the one place that fills the
    // pointer. A deleted workspace reads as null, still with S_OK.
    return static_cast<CWorkspace*>(m_workspace.data());
}

HRESULT StdIMemAPI::MAPI_associateEditor(short high, short low, short mid, int kind, const QUuid& addOn,
                                         int editor)
{
    // The parameters come as high, low, mid but the address takes high, mid, low. A second call
    // for the same address and kind replaces the first.
    m_associatedEditors[{TSingleBaseAddress{high, mid, low}.key(), kind}] = {addOn, editor};
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_getAssociatedEditor(short high, short low, short mid, int kind, QUuid& addOn,
                                             int& editor)
{
    const auto found = m_associatedEditors.find({TSingleBaseAddress{high, mid, low}.key(), kind});
    // On failure the caller's addOn and editor stay as they were.
    if (found == m_associatedEditors.end())
        return E_FAIL;
    addOn = found->second.addOn;
    editor = found->second.editor;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_registerWindowControl(const char* name, const QUuid& addOn, int editor)
{
    if (!name)
        return E_INVALIDARG;
    // The key is a QByteArray copy of the text, so the caller's string need not outlive the call.
    m_windowControls[name] = {addOn, editor};
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_sendWindowControl(const char* name, ushort open)
{
    const auto found = m_windowControls.find(name);
    if (found == m_windowControls.end())
        return E_FAIL;
    return controlEditor(found->second.addOn, found->second.editor, open != 0);
}

void StdIMemAPI::setApiObject(std::unique_ptr<QObject> object)
{
    // The QPointer member does not own anything by itself, so the previous object has to be
    // deleted by hand before its pointer is overwritten.
    delete m_apiObject;
    m_apiObject = object.release();
}

std::nullptr_t StdIMemAPI::notOffered(HRESULT* result)
{
    setResult(result, E_NOTIMPL);
    return nullptr;
}
