#pragma once

#include "host/midi/midi_backend.h"

/// The ports of the ALSA sequencer; none on a system without one.
std::unique_ptr<MidiBackend> makeAlsaBackend();

/// The ports of a JACK server, for as long as one is running.
std::unique_ptr<MidiBackend> makeJackBackend();

/// The names under which ALSA's ports are offered: without the client and port numbers that end them,
/// which change when a device is plugged in again, and with equal devices numbered.
QStringList stableAlsaNames(const QStringList& names);
