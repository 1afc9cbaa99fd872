/*
 * Decides which MIDI ports the two pairs use, from three sources: the user's settings fill
 * preferences that are still empty, the preferences name the ports to bind, and a control surface
 * that the host reports can supply a pair's ports instead. The settings count only if
 * seedPreferences() runs before bindPreferredPorts(). Ports are looked up in the transport's list
 * at the time of the call.
 */
#include "core/api/host/port_settings.h"

#include "contracts/iprefs_query.h"
#include "contracts/settings_keys.h"
#include "platform/component/com_ptr.h"
#include "platform/component/host_interfaces.h"
#include "platform/component/task_memory.h"
#include "platform/transport/midi_transport.h"

#include <algorithm>
#include <array>

namespace {

struct PortPreferences {
    PrefId id;
    PrefId name;
    const char* settingsKey;
};

struct PairPreferences {
    PortPreferences input;
    PortPreferences output;
};

// The row's position is the pair index that callers pass and that bindPorts() receives.
constexpr std::array<PairPreferences, 2> kPairs{{
    {{PrefInGuid, PrefInPort, SettingsKey::kInGuid}, {PrefOutGuid, PrefOutPort, SettingsKey::kOutGuid}},
    {{PrefInRGuid, PrefInRPort, SettingsKey::kInRGuid}, {PrefOutRGuid, PrefOutRPort, SettingsKey::kOutRGuid}},
}};

constexpr std::array<std::pair<PrefId, const char*>, 3> kNumbers{{
    {PrefConsoleID, SettingsKey::kConsoleID},
    {PrefDumpTransmitInterval, SettingsKey::kDumpTransmitInterval},
    {PrefMidiCh, SettingsKey::kMidiCh},
}};

QUuid toPortId(const QVariant& text)
{
    return QUuid::fromString(text.toString());
}

// Searches by a chosen member of MIDIPortInfo, since preferences identify a port by `id` and the
// host's surface by `hostId`.
template <typename Key>
std::optional<MIDIPortInfo> findPortBy(const TMIDIProxyInOut& pair, PortDirection direction,
                                       Key MIDIPortInfo::*field, const Key& key)
{
    const std::vector<MIDIPortInfo> ports = TMIDITransport::ports(&pair, direction == PortDirection::Output);
    const auto found = std::ranges::find(ports, key, field);
    return found == ports.end() ? std::nullopt : std::optional(*found);
}

/// The identifier that the preferences hold for a port, whose name they get on the way.
QUuid namePreferredPort(const TMIDIProxyInOut& pair, PortDirection direction, const PortPreferences& ids,
                        IPrefsQuery& prefs)
{
    const QUuid id = toPortId(prefs.value(ids.id));
    // A port that is missing or has no name leaves the stored name as it was. Its identifier is
    // returned all the same, so the pair is still bound to it.
    if (const auto port = findPort(pair, direction, id); port && !port->name.isEmpty())
        prefs.setValue(ids.name, port->name);
    return id;
}

// The store fills the value as raw bytes of exactly its size, so `Value` has to be a plain type
// laid out as the host's property is.
template <typename Value>
std::optional<Value> readHostProperty(IPrefsQuery& prefs, const QUuid& id)
{
    TComPtr<IHXPropertyStore> store;
    Value value{};
    if (failed(prefs.hostPropertyStore(store.put())) || !store ||
        failed(store->readProperty(id, &value, sizeof value)))
        return std::nullopt;
    return value;
}

} // namespace

void seedPreferences(IPrefsQuery& prefs)
{
    const QSettings settings = openUserSettings();
    for (const PairPreferences& pair : kPairs) {
        for (const PortPreferences& port : {pair.input, pair.output}) {
            // Text that does not parse as an identifier gives a null QUuid, so it counts as unset
            // too.
            if (toPortId(prefs.value(port.id)).isNull())
                prefs.setValue(port.id, toPortId(settings.value(port.settingsKey)).toString());
        }
    }
    for (const auto& [id, settingsKey] : kNumbers) {
        // toInt() also gives 0 for a missing or unreadable value, so those are filled in as well.
        if (prefs.value(id).toInt() == 0)
            prefs.setValue(id, settings.value(settingsKey).toInt());
    }
}

void bindPreferredPorts(TMIDIProxyInOut& pair, int pairIndex, IPrefsQuery& prefs)
{
    // at() throws for an index other than 0 or 1.
    const PairPreferences& ids = kPairs.at(pairIndex);
    const QUuid input = namePreferredPort(pair, PortDirection::Input, ids.input, prefs);
    const QUuid output = namePreferredPort(pair, PortDirection::Output, ids.output, prefs);
    pair.bindPorts(input, output, pairIndex);
}

std::optional<MIDIPortInfo> findPort(const TMIDIProxyInOut& pair, PortDirection direction, const QUuid& id)
{
    // A null identifier stands for no choice, so it must not match a port, not even one listed
    // with a null identifier.
    return id.isNull() ? std::nullopt : findPortBy(pair, direction, &MIDIPortInfo::id, id);
}

bool bindSurfacePorts(TMIDIProxyInOut& pair, int pairIndex, IPrefsQuery& prefs)
{
    const auto surface = readHostProperty<HXRemoteSurface>(prefs, kHXRemoteSurfaceProperty);
    if (!surface)
        return false;
    // Takes over the host's block only if the host says that it gave it away. This comes before
    // the check of the value, so that the early return releases the block too.
    const TTaskMemory<HXRemotePorts> owned(surface->ownsData ? surface->ports : nullptr);
    if (surface->value != HXRemoteSurface::kSupported)
        return false;

    if (const HXRemotePorts* ports = surface->ports) {
        const auto input = findPortBy(pair, PortDirection::Input, &MIDIPortInfo::hostId, ports->input);
        const auto output = findPortBy(pair, PortDirection::Output, &MIDIPortInfo::hostId, ports->output);
        // Both or neither: with only one matching port the pair keeps its binding, yet the surface
        // still counts as supported.
        if (input && output)
            pair.bindPorts(input->id, output->id, pairIndex);
    }
    return true;
}

std::optional<bool> readSurfaceMode(IPrefsQuery& prefs)
{
    const auto mode = readHostProperty<std::int32_t>(prefs, kHXRemoteModeProperty);
    // Any number other than 1 is an answer of false, which callers can tell from no answer.
    return mode ? std::optional(*mode == 1) : std::nullopt;
}
