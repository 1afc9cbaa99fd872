#pragma once

#include "host/midi/midi_backend.h"

#include <span>

/// Cuts the bytes that a port delivers into whole messages.
///
/// A system-exclusive message may come in pieces, or joined to what came before; it is passed on only
/// once its F7 has arrived. Any status byte other than a real-time one ends it early, and then what
/// was gathered of it is dropped, so that a message cut off at the sender never joins the next one.
/// Real-time bytes are passed on at once, wherever they fall. Other messages end with the piece they
/// came in, or at the next status byte.
///
/// A system-exclusive message longer than kLongestExclusive is nothing the editor takes, and a sender
/// that never ends one would otherwise fill the memory: it is dropped, and so is the rest of it up to the
/// next status byte.
class MessageAssembler {
public:
    /// Bytes, F0 and F7 included. Far more than the longest dump of the module, which is under a hundred.
    static constexpr std::size_t kLongestExclusive = 1024;

    explicit MessageAssembler(MidiReceiver receiver) : m_receiver(std::move(receiver)) {}

    void take(std::span<const uint8_t> bytes);

private:
    void takeExclusive(uint8_t byte);
    void finishShortMessage();

    MidiReceiver m_receiver;
    MidiMessage m_exclusive; ///< Empty while no system-exclusive message is open.
    bool m_overlong = false; ///< The open system-exclusive message was too long, and is skipped.
    MidiMessage m_short;
};
