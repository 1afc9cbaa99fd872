#pragma once

#include "platform/component/host_ports.h"
#include "platform/transport/midi_proxy.h"

#include <optional>

class IPrefsQuery;

// How preferences, user settings and the host's properties decide which ports the two pairs are bound to.

/// Takes every preference that is null or 0 from the user's settings.
void seedPreferences(IPrefsQuery& prefs);

/// Binds pair 0 or 1 to the ports that the preferences name, and records the names of those that exist.
void bindPreferredPorts(TMIDIProxyInOut& pair, int pairIndex, IPrefsQuery& prefs);

/// The port with this identifier, if the host has it now.
std::optional<MIDIPortInfo> findPort(const TMIDIProxyInOut& pair, PortDirection direction, const QUuid& id);

/// Whether the host offers a control surface. If it does, `pair` is bound to its ports where both exist.
bool bindSurfacePorts(TMIDIProxyInOut& pair, int pairIndex, IPrefsQuery& prefs);

/// Whether the host has put its control surface into editor mode; none when it does not say.
std::optional<bool> readSurfaceMode(IPrefsQuery& prefs);
