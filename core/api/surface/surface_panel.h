#pragma once

#include "core/api/surface/surface_tables.h"

class CPrmCtrl;

/// The way out to the surface, and the state of its keys and their LEDs. Without a port nothing is sent, but
/// the state is kept all the same. Owned by the manager and used under the API mutex.
class SurfacePanel {
public:
    static constexpr std::uint8_t kNoteOn = 0x90;
    /// The velocity of a pressed key and of a lit LED.
    static constexpr std::uint8_t kOn = 0x7F;

    SurfacePanel(const CPrmCtrl& controller, std::vector<KEY_INFO> keys);

    void send(ByteView message) const;
    /// Passes over a string that is malformed, too long, or shorter than it announces.
    void sendStrings(const MessageStrings& strings);

    /// `kNoEntry` when no key has the note.
    int keyOfNote(std::uint8_t note) const;
    void setVelocity(int key, std::uint8_t velocity);
    /// With any velocity but 0.
    bool isPressed(int key) const { return info(key).pressed != 0; }
    /// With full velocity.
    bool isHeld(int key) const { return info(key).pressed == kOn; }

    bool isLit(int key) const { return info(key).led != 0; }
    void setKeyLed(int key, bool on) { sendLed(key, on ? kOn : 0); }
    /// All but those of the mode keys, which other programs light as well.
    void resendLeds();

private:
    KEY_INFO info(int key) const;
    void sendLed(int key, std::uint8_t value);

    const CPrmCtrl& m_controller;
    std::vector<KEY_INFO> m_keys;
};
