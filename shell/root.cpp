/*
 * Runs the life of the plug-in object: it connects to a host site, builds the core on the first
 * connection and takes everything down after the last release. Initialise and Terminate are
 * carried to the GUI thread by CAppServer::invoke. Connecting first undoes the previous
 * connection, so a repeated Initialise replaces the site, the output and the port proxies but
 * keeps the core. The last release leads through finalRelease and dispose to finishDispose, with
 * dispose repeated from the event queue until the window manager is ready to end.
 */
#include "shell/root.h"

#include "contracts/mem_api_factory.h"
#include "contracts/product.h"
#include "platform/appserver/app_server.h"
#include "platform/appserver/foreign_window_wrapper.h"
#include "platform/component/module_file.h"
#include "platform/utilities/docu_save_load.h"
#include "platform/utilities/time_scale.h"
#include "platform/utilities/utilities.h"
#include "shell/windows/user_interface_server.h"

#include <QCoreApplication>

#include <chrono>
#include <ranges>

namespace {

constexpr int kReleaseWaitMilliseconds = 4000;

// Null without a core or when its object is no document; the modified state then reads as false
// and setting it does nothing.
TDocuSaveLoad* documentOf(IMemAPI* core)
{
    return core ? dynamic_cast<TDocuSaveLoad*>(core->MAPI_qself()) : nullptr;
}

} // namespace

CompIHXInitialise::CompIHXInitialise(IUnknown* outer)
    : TComponent(outer), m_preferences(std::make_unique<EditorIPrefsQuery>(*this)),
      m_windowManager(std::make_unique<CUserInterfaceServer>(*this)),
      m_coreFactory(TComPtr<IUnknown>::adopt(MemAPI_Factory())),
      m_addOns(discoverAddOns(moduleFolder(ServerModule::address())))
{}

CompIHXInitialise::~CompIHXInitialise() = default;

HRESULT CompIHXInitialise::queryOwnInterface(const QUuid& iid, void** out)
{
    // The fold stops at the first part that answers S_OK, so out is filled by one part and the
    // order below decides which.
    const auto answers = [&](auto&... parts) { return ((parts.queryOwnInterface(iid, out) == S_OK) || ...); };
    const bool found =
        TComponent::queryOwnInterface(iid, out) == S_OK ||
        answers(m_services, m_eventFilter, m_persistStream, m_notificationSink, m_propertyPages);
    return found ? S_OK : E_NOINTERFACE;
}

// flags goes both ways: of the bits that the host passes in, only kHXMidiInput can stay set.
HRESULT CompIHXInitialise::Initialise(IUnknown* site, IHXEventOutput* output, int, int, std::uint32_t* flags)
{
    if (!site || !flags)
        return E_INVALIDARG;
    *flags &= kHXMidiInput;

    HRESULT result = E_UNEXPECTED;
    CAppServer::invoke([&] { result = connectToHost(site, output); });
    return result;
}

HRESULT CompIHXInitialise::Terminate()
{
    CAppServer::invoke([this] { disconnectFromHost(); });
    return S_OK;
}

HRESULT CompIHXInitialise::connectToHost(IUnknown* site, IHXEventOutput* output)
{
    // Referenced first, since they may be the ones that are about to be let go.
    TComPtr<IUnknown> newSite(site);
    TComPtr<IHXEventOutput> newOutput(output);
    disconnectFromHost();
    m_eventOutput = std::move(newOutput);
    {
        const std::lock_guard lock(m_mutex);
        m_site = std::move(newSite);
    }

    // The core survives a disconnect. If createCore fails, m_core stays null and the next
    // Initialise counts as the first start again.
    const bool firstStart = !m_core;
    const HRESULT result = firstStart ? createCore() : S_OK;
    if (result == S_OK) {
        attachPorts();
        if (firstStart)
            startCore();
    }
    adviseSink();
    m_eventFilter.setEnabled(result == S_OK);
    return result;
}

void CompIHXInitialise::disconnectFromHost()
{
    if (!m_site)
        return;
    // Cleared before the call, so that a nested disconnect cannot unadvise twice. The connection
    // point is reached through m_site, so this has to precede letting the site go.
    if (const std::uint32_t cookie = std::exchange(m_adviseCookie, 0)) {
        if (const auto point = connectionPoint())
            point->Unadvise(cookie);
    }
    m_eventFilter.setEnabled(false);
    // The proxies borrow the event output as a plain pointer, so they go before it.
    detachPorts();
    m_eventOutput.reset();

    // Declared before the lock and so destroyed after the unlock: the site's last Release may run
    // host code that calls back into site(), and the mutex is not recursive.
    TComPtr<IUnknown> oldSite;
    const std::lock_guard lock(m_mutex);
    std::swap(oldSite, m_site);
}

HRESULT CompIHXInitialise::createCore()
{
    if (!m_coreFactory)
        return E_UNEXPECTED;
    TComPtr<IMemAPI> core;
    const HRESULT result = m_coreFactory->QueryInterface(IMemAPI::kIid, core.putVoid());
    // Success without an object counts as a failure too: S_OK with a null core becomes
    // E_UNEXPECTED.
    if (!core)
        return failed(result) ? result : E_UNEXPECTED;

    const std::lock_guard lock(m_mutex);
    m_core = std::move(core);
    return S_OK;
}

/// Introduces a new core, and catches up on what the host asked for before it existed.
void CompIHXInitialise::startCore()
{
    if (m_workspace)
        m_core->MAPI_setWorkspace(m_workspace);
    initialiseAddOns();
    m_persistStream.loadKeptStream();
    m_windowManager->catchUpWithCore();
}

/// Once, with the core: the add-ons keep it and the services for the rest of the shell's life.
void CompIHXInitialise::initialiseAddOns()
{
    for (const TAddOnDescriptor& descriptor : m_addOns)
        descriptor.addOn->initialise(m_core.get(), m_windowManager.get());
}

void CompIHXInitialise::attachPorts()
{
    std::vector<TInputOutput*> proxies;
    for (int pair = 0; pair < m_core->MAPI_midiPortCount(); ++pair) {
        m_ports.push_back(
            std::make_unique<TInputOutput>(identity(), m_site.get(), m_eventOutput.get(), pair));
        TInputOutput* proxy = proxies.emplace_back(m_ports.back().get());
        m_core->MAPI_attachMidiPort(proxy, m_preferences.get(), pair, m_windowManager.get());
        // Comes after the attachment, since a proxy passes nothing until it knows the core.
        proxy->setCore(m_core.get());
    }
    m_eventFilter.setPorts(m_core.get(), proxies);
    bindPreferredPorts();
}

void CompIHXInitialise::detachPorts()
{
    if (!m_core)
        return;
    // The filter was given plain pointers to the proxies, so it has to drop them before m_ports is
    // cleared.
    m_eventFilter.setPorts(m_core.get(), {});
    {
        // Other threads use a proxy only under the core's lock, so none is inside one after this.
        const MemAPILock lock(m_core.get());
        for (int pair = 0; pair < m_core->MAPI_midiPortCount(); ++pair)
            m_core->MAPI_attachMidiPort(nullptr, nullptr, pair, nullptr);
    }
    m_ports.clear();
}

TComPtr<IConnectionPoint> CompIHXInitialise::connectionPoint() const
{
    TComPtr<IConnectionPoint> point;
    if (const auto container = queryInterface<IConnectionPointContainer>(m_site.get()))
        container->FindConnectionPoint(IHXNotificationSink::kIid, point.put());
    return point;
}

void CompIHXInitialise::adviseSink()
{
    const auto point = connectionPoint();
    // Zero means not advised; a value left by a failed Advise would later be handed to Unadvise.
    if (!point || failed(point->Advise(identity(), &m_adviseCookie)))
        m_adviseCookie = 0;
}

IMemAPI* CompIHXInitialise::core() const
{
    const std::lock_guard lock(m_mutex);
    return m_core.get();
}

TComPtr<IUnknown> CompIHXInitialise::site() const
{
    // The caller gets a counted reference, which stays valid if the site is replaced right after
    // the unlock; core() hands out a plain pointer.
    const std::lock_guard lock(m_mutex);
    return m_site;
}

void CompIHXInitialise::notifyAddOns(UIState state)
{
    for (const TAddOnDescriptor& descriptor : m_addOns)
        descriptor.addOn->notifyUIState(state);
    if (m_core)
        m_core->MAPI_uiEvent(static_cast<unsigned>(state));
}

CWorkspace* CompIHXInitialise::createWorkspace(QWidget* parent)
{
    if (m_workspace) {
        // Parked for the next activation; while the core closes down there will be none.
        const bool closingDown = !parent && m_core && m_core->MAPI_closingDown(false) == S_OK;
        // Groups as (parent || closingDown) ? parent : hiddenParent(). A null parent thus means
        // the hidden parent while the core runs, but no parent at all while it closes down, and
        // dispose then deletes the workspace itself.
        m_workspace->setParent(parent || closingDown ? parent : m_windowManager->hiddenParent());
        m_workspace->move(0, 0);
        return m_workspace;
    }

    m_workspace = new CWorkspace(parent);
    m_workspace->setObjectName(kProductTitle);
    m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (m_core)
        m_core->MAPI_setWorkspace(m_workspace);
    return m_workspace;
}

QSize CompIHXInitialise::pageSize() const
{
    const std::lock_guard lock(m_mutex);
    return m_pageSize;
}

void CompIHXInitialise::setPageSize(const QSize& size)
{
    const std::lock_guard lock(m_mutex);
    m_pageSize = size;
}

bool CompIHXInitialise::isDocumentModified() const
{
    const TDocuSaveLoad* document = documentOf(core());
    return document && document->isModified();
}

void CompIHXInitialise::setDocumentModified(bool modified)
{
    if (TDocuSaveLoad* document = documentOf(core()))
        document->setModified(modified);
}

TInputOutput* CompIHXInitialise::portAccessor(int index) const
{
    return index >= 0 && index < std::ssize(m_ports) ? m_ports[index].get() : nullptr;
}

void CompIHXInitialise::rescanPorts()
{
    // Leaves the pairs unbound; the caller has to bind them again before anything passes.
    for (const auto& proxy : std::views::reverse(m_ports))
        proxy->enumeratePorts();
}

void CompIHXInitialise::bindPreferredPorts()
{
    if (TInputOutput* proxy = portAccessor(0))
        proxy->bindPorts(m_preferences->midiPortId(false), m_preferences->midiPortId(true), 0);
}

void CompIHXInitialise::finalRelease()
{
    // The tear-down itself may take and drop a reference.
    if (m_released.exchange(true))
        return;
    if (NS_Utilities::mainThreadRunning()) {
        dispose();
        return;
    }

    // Taken before the post, because the GUI thread may move m_gone away and delete this object at
    // once. No member may be touched after the post.
    const std::future<void> gone = m_gone.get_future();
    CAppServer::post(this, [this] { doReleaseSelf(); });
    // The wait is bounded, so a busy GUI thread cannot block the host for good; the tear-down goes
    // on after a timeout.
    gone.wait_for(std::chrono::milliseconds(scaledTimeout(kReleaseWaitMilliseconds)));
}

void CompIHXInitialise::doReleaseSelf()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    dispose();
}

void CompIHXInitialise::dispose()
{
    disconnectFromHost();
    if (m_core)
        m_core->MAPI_closingDown(true);
    // Nothing has been destroyed up to here, so dispose can start over; the repeated
    // disconnectFromHost returns at once, as the site is gone.
    if (!m_windowManager->prepareToEnd()) {
        CAppServer::post(this, [this] { doReleaseSelf(); });
        return;
    }

    // Whoever still uses something goes before it: windows, add-ons, preferences, core.
    m_eventFilter.stopPusher();
    // Looked up while the workspace still has its parent. If destroyWindows deletes the wrapper,
    // the QPointer turns null and the delete below does nothing.
    const QPointer wrapper =
        m_workspace ? qobject_cast<CForeignWindowWrapper*>(m_workspace->parent()) : nullptr;
    m_windowManager->destroyWindows();
    delete wrapper.data();
    // Carries out pending deleteLater calls now, while the add-ons and the core that those objects
    // may use still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_windowManager.reset();
    m_addOns.clear();
    m_preferences.reset();
    m_core.reset();
    m_coreFactory.reset();
    // One parked while the core was closing down has no parent to take it along.
    delete m_workspace.data();

    // Not at once: the caller may be inside an operation of this object.
    CAppServer::post(this, [this] { finishDispose(); });
}

void CompIHXInitialise::finishDispose()
{
    // Moved out to outlive the object: the waiting thread wakes only after the destructor has
    // finished.
    std::promise<void> gone = std::move(m_gone);
    delete this;
    gone.set_value();
}
