#pragma once

#include "core/api/vanto_imem_api.h"
#include "core/api/voice/voice_data_object.h"
#include "platform/component/com_ptr.h"
#include "tests/support/recording_shell.h"

/// A real core, attached to a recording port pair whose ports are bound, with device number 1 and MIDI thru
/// on.
class CoreRig {
public:
    static constexpr int kDeviceNumber = 1;

    /// An empty folder stands for the shipped definitions. With `surface` the core drives a control surface.
    explicit CoreRig(const QString& definitionFolder = {}, const SurfaceTables* surface = nullptr);

    VantoIMemAPI& api() const { return *m_api; }
    VantoIMemAPIQObject& data() const { return m_api->voiceData(); }
    /// Tears the core down ahead of the rig.
    void releaseCore() { m_api.reset(); }

    // By address in its natural order
    int value(short high, short mid, short low) const { return m_api->MAPI_getValue(high, low, mid); }
    HRESULT setValue(short high, short mid, short low, int value)
    {
        return m_api->MAPI_setValue(high, low, mid, value);
    }

    /// Hands the core a whole system-exclusive message, as the shell's input thread would. Any thread.
    void receive(std::span<const uint8_t> message);

    Bytes editBuffer() const;
    Bytes storedVoice(int bank, int voice) const;
    /// Every stored voice, one after another.
    Bytes voiceMemory() const;

    RecordingPort port;
    RecordingPreferences prefs;
    RecordingServices services;

private:
    TComPtr<VantoIMemAPI> m_api;
};
