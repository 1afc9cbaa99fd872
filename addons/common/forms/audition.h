#pragma once

#include "contracts/iprefs_query.h"
#include "platform/memapi/imem_api.h"

#include <array>

/// Starts or ends a note on the module, on the user's MIDI channel. Does nothing without a core or its
/// preferences.
inline void auditionNote(IMemAPI* api, int note, bool on)
{
    constexpr int kNoteOff = 0x80;
    constexpr int kNoteOn = 0x90;
    constexpr int kChannelMask = 0x0F;
    constexpr uint8_t kVelocity = 100;

    IPrefsQuery* prefs = api ? api->MAPI_prefs() : nullptr;
    if (!prefs)
        return;
    const int channel = prefs->value(PrefMidiCh).toInt() & kChannelMask;
    api->MAPI_sendMidiMessage(
        std::array{uint8_t((on ? kNoteOn : kNoteOff) | channel), uint8_t(note), kVelocity});
}
