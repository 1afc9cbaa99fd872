#pragma once

#include "platform/appserver/workspace.h"
#include "platform/component/com_ptr.h"
#include "platform/component/component.h"
#include "platform/component/host_interfaces.h"
#include "platform/memapi/imem_api.h"
#include "shell/add_on_list.h"
#include "shell/host/host_services.h"
#include "shell/host/persist_stream.h"
#include "shell/midi/event_filter.h"
#include "shell/midi/input_output.h"
#include "shell/preferences.h"
#include "shell/server_module.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

class CUserInterfaceServer;

/// The plug-in object that the host creates. It owns the core, the add-ons, the port proxies, the
/// preferences and the window manager, and lends its identity and its count to the five sub-objects
/// that implement the host's other interfaces.
///
/// It is built, changed and torn down on the GUI thread only: host calls from elsewhere are carried there.
/// The operations of the shell below belong to the GUI thread unless they say otherwise.
class CompIHXInitialise : public QObject, public TComponent<IHXInitialise> {
public:
    static constexpr QSize kDefaultPageSize{996, 716};

    explicit CompIHXInitialise(IUnknown* outer);

    HRESULT queryOwnInterface(const QUuid& iid, void** out) override;
    HRESULT Initialise(IUnknown* site, IHXEventOutput* output, int, int, std::uint32_t* flags) override;
    HRESULT Terminate() override;

    /// Null until the first successful Initialise, then valid while the root is referenced. Any thread.
    IMemAPI* core() const;
    /// Empty outside Initialise and Terminate. Any thread.
    TComPtr<IUnknown> site() const;
    /// Null once the tear-down has begun.
    CUserInterfaceServer* windowManager() const { return m_windowManager.get(); }
    AddOnList& addOns() { return m_addOns; }

    /// Tells the add-ons and then the core, where there is one.
    void notifyAddOns(UIState state);

    /// Puts the workspace, which outlives every page, under `parent`; a null parent parks it.
    CWorkspace* createWorkspace(QWidget* parent);
    /// Any thread.
    QSize pageSize() const;
    void setPageSize(const QSize& size);

    /// The modified state of the host project. Any thread.
    bool isDocumentModified() const;
    void setDocumentModified(bool modified);

    /// The proxy of a port pair; null beyond the last.
    TInputOutput* portAccessor(int index) const;
    void rescanPorts();
    /// Binds the module's pair to the ports that the preferences name.
    void bindPreferredPorts();

private:
    ~CompIHXInitialise() override;

    HRESULT connectToHost(IUnknown* site, IHXEventOutput* output);
    void disconnectFromHost();
    HRESULT createCore();
    void startCore();
    void initialiseAddOns();
    void attachPorts();
    void detachPorts();
    TComPtr<IConnectionPoint> connectionPoint() const;
    void adviseSink();

    void finalRelease() override;
    void doReleaseSelf();
    void dispose();
    void finishDispose();

    ServerModule::Client m_serverClient;

    /// Guards the three members below against readers on other threads. Never held across a call.
    mutable std::mutex m_mutex;
    TComPtr<IMemAPI> m_core;
    TComPtr<IUnknown> m_site;
    QSize m_pageSize = kDefaultPageSize;

    TComPtr<IHXEventOutput> m_eventOutput;
    std::uint32_t m_adviseCookie = 0;
    std::vector<std::unique_ptr<TInputOutput>> m_ports;

    std::unique_ptr<EditorIPrefsQuery> m_preferences;
    std::unique_ptr<CUserInterfaceServer> m_windowManager;
    // The factory first: it starts reading the definitions while the add-ons are being loaded.
    TComPtr<IUnknown> m_coreFactory;
    AddOnList m_addOns;
    QPointer<CWorkspace> m_workspace;

    CompIHXNotificationSink m_notificationSink{*this};
    CompISpecifyPropertyPages m_propertyPages{identity()};
    CompIHXEventFilter m_eventFilter{identity()};
    CompIPersistStream m_persistStream{*this};
    CompIHXServices m_services{*this};

    std::atomic<bool> m_released{false};
    /// Kept when the root is gone. Its future is what a releasing host thread waits on.
    std::promise<void> m_gone;
};
