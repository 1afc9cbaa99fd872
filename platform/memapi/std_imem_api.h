/*
 * Declares the common base on which a device's API is built. Queries are mostly answered inline
 * from atomics or from the registry, without taking the API lock, while the calls that change more
 * are in the source file. A derived class hands in the API object, preferences and services
 * through the protected setters and implements controlEditor(), to which MAPI_sendWindowControl()
 * passes the editor it has looked up. Optional services answer E_NOTIMPL until a derived class
 * overrides them.
 */
#pragma once

#include "platform/export.h"
#include "platform/memapi/imem_api.h"
#include "platform/memapi/proxy_registry.h"

#include <QByteArray>
#include <QPointer>
#include <QRecursiveMutex>

#include <atomic>
#include <map>
#include <memory>

/// The part of IMemAPI that is the same for every device: the API lock, the proxies' registry, connections by
/// signature and what the shell has attached. It offers none of the optional services.
/// Built and destroyed on the GUI thread.
class VANTO_EXPORT StdIMemAPI : public IMemAPI {
public:
    StdIMemAPI();
    ~StdIMemAPI() override;
    Q_DISABLE_COPY_MOVE(StdIMemAPI)

    /// The API lock, for std::scoped_lock. It comes before every inner mutex.
    QRecursiveMutex& apiMutex() { return m_apiMutex; }
    ProxyRegistry& proxies() { return m_proxies; }

    HRESULT MAPI_forceRecursiveUpdate(QWidget* root) override;
    HRESULT MAPI_registerObserver(TMemProxyBasic* proxy, unsigned key) override;
    HRESULT MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned key) override;
    TObserverProxy* MAPI_findObserver(unsigned key, HRESULT* result = nullptr) override;

    HRESULT MAPI_suspendNotifications(bool suspend) override;
    bool MAPI_suspended() override { return m_proxies.isSuspended(); }
    // Gives 1 in normal running and 0 from the start of closing down until initialize() is called
    // again.
    int MAPI_blocked() override { return m_closingDown ? 0 : 1; }
    HRESULT MAPI_lock(bool lock) override;
    HRESULT MAPI_tryLock() override;
    HRESULT MAPI_closingDown(bool start) override;
    bool MAPI_ignoreIntermediateChanges() override { return m_ignoreIntermediateChanges; }
    HRESULT MAPI_setIgnoreIntermediateChanges(bool ignore) override;
    unsigned MAPI_online() override { return m_online; }
    HRESULT MAPI_setOnline(unsigned online) override;
    HRESULT MAPI_serviceFrequentTasks() override;
    HRESULT initialize() override;
    HRESULT terminate() override;

    // Null until setApiObject() is called and again after terminate(), so callers have to test it.
    QObject* MAPI_qself() override { return m_apiObject; }
    HRESULT MAPI_signalSlot(const char* signal, QObject* receiver, const char* member,
                            bool connect = true) override;
    HRESULT MAPI_slotSignal(const char* slot, QObject* sender, const char* signal,
                            bool connect = true) override;

    // Null until setPrefs() is called; the same goes for the services and setServices().
    IPrefsQuery* MAPI_prefs() override { return m_prefs; }
    IClientServices* MAPI_cs() override { return m_services; }
    HRESULT MAPI_setWorkspace(CWorkspace* workspace) override;
    CWorkspace* MAPI_workspace(HRESULT* result = nullptr) override;

    HRESULT MAPI_associateEditor(short high, short low, short mid, int kind, const QUuid& addOn,
                                 int editor) override;
    HRESULT MAPI_getAssociatedEditor(short high, short low, short mid, int kind, QUuid& addOn,
                                     int& editor) override;
    HRESULT MAPI_registerWindowControl(const char* name, const QUuid& addOn, int editor) override;
    HRESULT MAPI_sendWindowControl(const char* name, ushort open) override;

    // The calls from here on leave their output parameters unwritten, so a caller must look at the
    // result before using them.
    HRESULT MAPI_stringList(int, QStringList*) override { return E_NOTIMPL; }
    HRESULT MAPI_translateErrorCode(HRESULT, QString*) override { return E_NOTIMPL; }
    HRESULT MAPI_performUndoRedo(bool) override { return E_NOTIMPL; }
    HRESULT MAPI_save4undo(TMemProxy*) override { return E_NOTIMPL; }
    HRESULT MAPI_pushUndoObject(QBuffer*) override { return E_NOTIMPL; }
    HRESULT MAPI_flushUndoBuffers() override { return E_NOTIMPL; }
    // Pointer getters cannot return an error code, so they give null and put E_NOTIMPL into the
    // result.
    QTimer* MAPI_blinkingTimer(bool*, HRESULT* result = nullptr) override { return notOffered(result); }
    HRESULT MAPI_reqMeterData(bool, TMemProxyBasic*, short, short, short) override { return E_NOTIMPL; }
    const ushort* MAPI_meterTable(int, int&, HRESULT* result = nullptr) override
    {
        return notOffered(result);
    }
    HRESULT MAPI_reqTimeCodeCounter(bool, TMemProxyBasic*) override { return E_NOTIMPL; }
    CSimpleNotifier* MAPI_fsNotifier(HRESULT* result = nullptr) override { return notOffered(result); }

protected:
    /// Takes ownership; terminate() deletes the object.
    void setApiObject(std::unique_ptr<QObject> object);
    // The pointer is only stored and never deleted here, so the object must outlive its use
    // through this API.
    void setPrefs(IPrefsQuery* prefs) { m_prefs = prefs; }
    void setServices(IClientServices* services) { m_services = services; }

    /// Opens or closes an add-on's editor for MAPI_sendWindowControl.
    virtual HRESULT controlEditor(const QUuid& addOn, int editor, bool open) = 0;

private:
    // What both maps hold: the add-on and the number of the editor within it.
    struct EditorId {
        QUuid addOn;
        int editor = 0;
    };

    // Returns nullptr_t, which converts to any pointer type, so that one helper serves getters of
    // different types.
    static std::nullptr_t notOffered(HRESULT* result);

    // Recursive, so that code already holding the lock can call into the API and lock it again.
    QRecursiveMutex m_apiMutex;
    ProxyRegistry m_proxies;
    // Owned, although a QPointer: the destructor, terminate() and setApiObject() delete it
    // explicitly. The QPointer turns null on deletion, so a later delete finds nothing to do, also
    // when something else destroyed the object first.
    QPointer<QObject> m_apiObject;
    // Not owned. Kept as a QObject, so that it turns null when the workspace is destroyed.
    QPointer<QObject> m_workspace;
    std::atomic<IPrefsQuery*> m_prefs = nullptr;
    std::atomic<IClientServices*> m_services = nullptr;
    // This and the next flags are atomic because their getters read them without the API lock.
    std::atomic<bool> m_closingDown = false;
    std::atomic<bool> m_ignoreIntermediateChanges = false;
    std::atomic<unsigned> m_online = 1;
    // Keyed by address key and kind together, so one address can have a different editor for each
    // kind.
    std::map<std::pair<unsigned, int>, EditorId> m_associatedEditors;
    // Keyed by QByteArray, which compares the text; a const char* key would compare addresses.
    std::map<QByteArray, EditorId> m_windowControls;
};
