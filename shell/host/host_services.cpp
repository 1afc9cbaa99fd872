/*
 * Answers the host's requests on behalf of the plug-in's root object. Transfer calls and most
 * notifications are passed on to the core, which is fetched from the root at each call and tested
 * for null before it is used. Results go out through pointers, several of which may be null. A
 * change of ports is handled here, by binding every pair again on the main thread.
 */
#include "shell/host/host_services.h"

#include "platform/appserver/app_server.h"
#include "platform/component/module_file.h"
#include "platform/component/task_memory.h"
#include "platform/utilities/utilities.h"
#include "shell/class_ids.h"
#include "shell/root.h"

#include <QDir>
#include <QUrl>

namespace {

template <class T>
void store(T* out, T value)
{
    if (out)
        *out = value;
}

// A null `out` skips the conversion too, so no string is allocated that nobody would receive.
void storeText(char16_t** out, const QString& text)
{
    if (out)
        *out = CreateOLEString(text);
}

QString imageAddress(const QString& name)
{
    return QUrl::fromLocalFile(QDir(moduleFolder(ServerModule::address())).filePath(name)).toString();
}

} // namespace

CompIHXServices::CompIHXServices(CompIHXInitialise& root) : TComponent(root.identity()), m_root(root) {}

HRESULT CompIHXServices::startTotalRecall(bool upload, IHXProgressSink* sink, int featureMask)
{
    IMemAPI* core = m_root.core();
    return core ? core->MAPI_startTotalRecall(0, upload, featureMask, sink, 0) : E_UNEXPECTED;
}

HRESULT CompIHXServices::numberText(int number, char16_t** text)
{
    storeText(text, QString::number(number));
    return text ? S_OK : E_UNEXPECTED;
}

HRESULT CompIHXServices::cancelTotalRecall()
{
    IMemAPI* core = m_root.core();
    if (!core)
        return E_UNEXPECTED;
    core->MAPI_cancelTotalRecall();
    // E_ABORT is the answer once the cancel has been passed on; E_UNEXPECTED tells that there was
    // no core.
    return E_ABORT;
}

HRESULT CompIHXServices::buttonImages(char16_t** off, char16_t** on)
{
    storeText(off, imageAddress("image_off.png"));
    storeText(on, imageAddress("image_on.png"));
    return S_OK;
}

HRESULT CompIHXServices::totalRecallStatus(int* state, char16_t** features, int* reserved, bool* offline,
                                           int* percent)
{
    IMemAPI* core = m_root.core();
    if (core) {
        const HRESULT result = core->MAPI_totalRecallStatus(state, features, reserved, offline, percent);
        // When the core fails, the values below replace whatever it may have stored.
        if (succeeded(result))
            return result;
    }
    store(state, 1);
    storeText(features, "All;Current");
    store(reserved, 0);
    // True only for a core that says it is not online; without a core this is false.
    store(offline, core && !core->MAPI_online());
    store(percent, 0);
    return S_OK;
}

HRESULT CompISpecifyPropertyPages::GetPages(GuidArray* pages)
{
    if (!pages)
        return E_OUTOFMEMORY;
    // The caller frees the array with CoTaskMemFree(), so the identifier is constructed in task
    // memory and not with plain new.
    void* memory = CoTaskMemAlloc(sizeof(QUuid));
    *pages = {.count = 1, .elements = memory ? new (memory) QUuid(kPropertyPageClassId) : nullptr};
    return memory ? S_OK : E_OUTOFMEMORY;
}

CompIHXNotificationSink::CompIHXNotificationSink(CompIHXInitialise& root)
    : TComponent(root.identity()), m_root(root)
{}

HRESULT CompIHXNotificationSink::onNotify(const QUuid& what)
{
    if (what != kHXPortsChanged) {
        IMemAPI* core = m_root.core();
        return core ? core->MAPI_hostNotification(&what) : S_FALSE;
    }
    if (NS_Utilities::mainThreadRunning())
        return rebindPorts();
    // On another thread the work is only queued, so S_FALSE says nothing about how it ends.
    CAppServer::post(&m_root, [this] { rebindPorts(); });
    return S_FALSE;
}

/// Binding to the same identifiers again reports a vanished port as removed and a returned one as added.
HRESULT CompIHXNotificationSink::rebindPorts()
{
    // Under the core's lock, so that a running transfer never meets the unbound moment in between.
    const MemAPILock lock(m_root.core());
    int pair = 0;
    // The first null accessor ends the loop, and `pair` then holds the number of pairs: two give
    // S_OK, none gives S_FALSE.
    for (; TInputOutput* proxy = m_root.portAccessor(pair); ++pair) {
        proxy->enumeratePorts();
        proxy->bindPorts(proxy->boundPortId(PortDirection::Input), proxy->boundPortId(PortDirection::Output),
                         pair);
    }
    return pair > 0 ? S_OK : S_FALSE;
}
