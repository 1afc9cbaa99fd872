#pragma once

#include "host/midi/midi_backend.h"
#include "platform/component/host_interfaces.h"

/// An outgoing event's bytes on the wire; none for a kind that has no message.
MidiMessage messageOf(const HXEvent& event);

/// Offers one incoming message to a plug-in's filter. System messages other than exclusive ones have no
/// event kind and are dropped.
void offerMessage(IHXEventFilter& filter, std::uint32_t portId, const MidiMessage& message);
