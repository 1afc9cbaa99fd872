/*
 * Builds a core on recorded ports and settings, feeds it messages and copies its voice memory out
 * for comparison.
 */
#include "tests/support/core_rig.h"

CoreRig::CoreRig(const QString& definitionFolder, const SurfaceTables* surface)
    : m_api(makeComponent<VantoIMemAPI>(nullptr, definitionFolder, surface))
{
    // Filled in before the port is attached and the settings are loaded, so the core finds its
    // device and ports.
    prefs.setValue(PrefConsoleID, kDeviceNumber);
    prefs.setValue(PrefInGuid, RecordingPort::kInput.id.toString());
    prefs.setValue(PrefOutGuid, RecordingPort::kOutput.id.toString());
    prefs.properties->set(kHXMidiThruProperty, HXMidiThru{1, 0, 0});
    m_api->MAPI_attachMidiPort(&port, &prefs, VantoIMemAPI::kModulePort, &services);
    m_api->MAPI_loadSettings();
}

void CoreRig::receive(std::span<const uint8_t> message)
{
    m_api->MAPI_portMidiInput(VantoIMemAPI::kModulePort, message, false, false);
}

Bytes CoreRig::editBuffer() const
{
    return m_api->lockedMemory()->controller()->voiceMemory().editBufferToArray(false);
}

Bytes CoreRig::storedVoice(int bank, int voice) const
{
    return toBytes(m_api->lockedMemory()->controller()->voiceMemory().voiceData(bank, voice));
}

Bytes CoreRig::voiceMemory() const
{
    // Kept for the whole loop, so that the copy shows a single state of the memory.
    const LockedMemory memory = m_api->lockedMemory();
    Bytes all;
    // Ends at the first bank number for which the core returns null.
    for (int bank = 0; const VCEMEM_INFO* category = memory->voiceCategory(bank); ++bank) {
        for (const Bytes& voice : category->voices)
            all.insert(all.end(), voice.begin(), voice.end());
    }
    return all;
}
