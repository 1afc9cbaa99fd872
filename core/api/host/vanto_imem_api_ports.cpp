/*
 * Connects the API to its two port pairs, the module's and the surface's: attaches them, applies
 * the preferences to them, passes MIDI both ways and reacts to notices from the host. Incoming
 * messages part by origin, the module's going straight to the memory front and the surface's
 * through receiveSurfaceMessage(), which also announces the parameter that was written. The
 * private helpers that use m_memory directly count on their caller's API lock, while
 * queryRemoteSupport() takes it itself because it also runs as a posted call.
 */
#include "core/api/vanto_imem_api.h"

#include "contracts/iprefs_query.h"
#include "core/api/host/port_settings.h"
#include "core/api/voice/voice_data_object.h"
#include "platform/appserver/app_server.h"
#include "platform/component/host_interfaces.h"

#include <utility>

HRESULT VantoIMemAPI::MAPI_attachMidiPort(TMIDIProxyInOut* port, IPrefsQuery* prefs, int index,
                                          IClientServices* services)
{
    const LockedMemory memory = lockedMemory();
    // A call with null services keeps the earlier ones. Services are taken even if the index is
    // refused below.
    if (services)
        setServices(services);
    if (index != kModulePort && index != kSurfacePort)
        return E_INVALIDARG;

    // Before the preferences go, since MIDI thru is restored through them.
    if (index == kModulePort && !port)
        abortTransfers();

    const bool wasEmpty = std::exchange(m_ports[index], port) == nullptr;
    setPrefs(prefs);
    if (CPrmCtrl* controller = memory->controller())
        controller->setMidiPort(port, index);

    if (index == kModulePort) {
        publishPresetStoreFlag();
        applyDevicePreferences();
        return S_OK;
    }
    if (port)
        port->setActive(true);
    // Asks only when the slot was empty before. Replacing or detaching a pair starts no new query.
    if (wasEmpty)
        queryRemoteSupport();
    return S_OK;
}

TMIDIProxyInOut* VantoIMemAPI::MAPI_midiPort(int index)
{
    const std::scoped_lock lock(apiMutex());
    TMIDIProxyInOut** port = elementAt(m_ports, index);
    return port ? *port : nullptr;
}

HRESULT VantoIMemAPI::MAPI_sendMidiMessage(std::span<const uint8_t> message)
{
    const std::scoped_lock lock(apiMutex());
    // Without a module pair the message is dropped, and the caller still gets S_OK.
    if (TMIDIProxyInOut* port = m_ports[kModulePort])
        port->send(message);
    return S_OK;
}

HRESULT VantoIMemAPI::MAPI_portMidiInput(int port, std::span<const uint8_t> message, bool prependF0,
                                         bool fromSurface)
{
    const LockedMemory memory = lockedMemory();
    // Port and origin have to agree. A message on the module port that is marked as the surface's,
    // or one on another port that is not, is dropped with S_OK.
    if (port == kModulePort && !fromSurface)
        memory->receiveMidi(message, prependF0);
    else if (port != kModulePort && fromSurface)
        receiveSurfaceMessage(message, prependF0);
    return S_OK;
}

HRESULT VantoIMemAPI::MAPI_midiInput(std::span<const uint8_t> message, bool prependF0, bool fromSurface)
{
    // Picks the port that fits the flag, so the check of port against origin always passes.
    return MAPI_portMidiInput(fromSurface ? kSurfacePort : kModulePort, message, prependF0, fromSurface);
}

HRESULT VantoIMemAPI::MAPI_loadSettings()
{
    const std::scoped_lock lock(apiMutex());
    IPrefsQuery* prefs = MAPI_prefs();
    if (!prefs)
        return S_OK;
    // Comes first, because the binding and the device preferences below read what it fills in.
    seedPreferences(*prefs);
    for (const int index : {kModulePort, kSurfacePort}) {
        if (m_ports[index])
            bindPreferredPorts(*m_ports[index], index, *prefs);
    }
    applyDevicePreferences();
    return S_OK;
}

HRESULT VantoIMemAPI::MAPI_hostNotification(const QUuid* what)
{
    if (!what || *what != kHXRemoteSurfaceSupported)
        return S_FALSE;
    CAppServer::post(m_voiceData, [this] { queryRemoteSupport(); });
    // S_OK says only that the query was posted, not that a surface was found.
    return S_OK;
}

HRESULT VantoIMemAPI::MAPI_uiEvent(unsigned state)
{
    CAppServer::post(m_voiceData, [this, state] { m_voiceData->uiEvent(state); });
    return S_OK;
}

bool VantoIMemAPI::hasPortGuid(int index, PortDirection direction)
{
    // MAPI_midiPort() locks again, which the recursive mutex allows. The outer lock keeps the pair
    // in place until its port has been looked up.
    const std::scoped_lock lock(apiMutex());
    const TMIDIProxyInOut* pair = MAPI_midiPort(index);
    // A bound identifier is not enough: the port must also be in the transport's list now.
    return pair && findPort(*pair, direction, pair->boundPortId(direction));
}

void VantoIMemAPI::queryRemoteSupport()
{
    const LockedMemory memory = lockedMemory();
    TMIDIProxyInOut* pair = m_ports[kSurfacePort];
    IPrefsQuery* prefs = MAPI_prefs();
    // Without a surface pair or preferences the host is not asked, and the controller is told that
    // there is no support.
    const bool supported = pair && prefs && bindSurfacePorts(*pair, kSurfacePort, *prefs);
    if (CPrmCtrl* controller = memory->controller())
        controller->setSurfaceSupported(supported);
}

void VantoIMemAPI::applyDevicePreferences()
{
    const IPrefsQuery* prefs = MAPI_prefs();
    CPrmCtrl* controller = m_memory->controller();
    if (!prefs || !controller)
        return;
    controller->setDeviceNumber(prefs->value(PrefConsoleID).toInt());
    m_memory->setMidiChannel(prefs->value(PrefMidiCh).toInt());
}

void VantoIMemAPI::publishPresetStoreFlag()
{
    IPrefsQuery* prefs = MAPI_prefs();
    const CPrmCtrl* controller = m_memory->controller();
    // The value goes from the controller into the preferences, replacing what they held.
    if (prefs && controller)
        prefs->setValue(PrefReceivedFlag, controller->presetStoreFlag() ? 1 : 0);
}

void VantoIMemAPI::receiveSurfaceMessage(std::span<const uint8_t> message, bool prependF0)
{
    CPrmCtrl* controller = m_memory->controller();
    IPrefsQuery* prefs = MAPI_prefs();
    // The mode is brought up to date before the message is handled, so that the message meets the
    // mode the host is in now. If the host does not say, the controller keeps its mode.
    if (controller && controller->surfaceSupported() && m_ports[kSurfacePort] && prefs) {
        if (const std::optional<bool> mode = readSurfaceMode(*prefs))
            controller->setSurfaceMode(*mode);
    }
    const std::optional<ParamAddress> written = m_memory->receiveRemoteMidi(message, prependF0);
    // The message wrote no parameter, so there is nothing to announce or focus.
    if (!written)
        return;
    const auto [high, mid, low] = *written;
    notifyAddress(high, low, mid);
    m_voiceData->internalRemoteControlFocus(high, mid, low);
}
