/*
 * Sorts incoming bytes by value and gathers them in two buffers, of which at most one is filled at
 * a time. An open system-exclusive message carries over from one call to the next; a short one
 * does not.
 */
#include "host/midi/message_assembler.h"

namespace {

constexpr uint8_t kStatusBit = 0x80;
constexpr uint8_t kExclusiveStart = 0xF0;
constexpr uint8_t kExclusiveEnd = 0xF7;
constexpr uint8_t kFirstRealTime = 0xF8;

} // namespace

void MessageAssembler::take(std::span<const uint8_t> bytes)
{
    for (const uint8_t byte : bytes) {
        if (byte >= kFirstRealTime) {
            m_receiver({byte});
        } else if ((byte & kStatusBit) == 0) {
            if (m_overlong)
                continue;
            if (!m_exclusive.empty())
                takeExclusive(byte);
            else if (!m_short.empty())
                m_short.push_back(byte);
        } else if (byte == kExclusiveEnd) {
            // F7 ends a short message too: 90 3C F7 passes on 90 3C without the F7.
            finishShortMessage();
            m_overlong = false;
            // Empty for a stray F7 or after an overlong message, and then nothing is passed on.
            if (!m_exclusive.empty()) {
                m_exclusive.push_back(byte);
                m_receiver(std::exchange(m_exclusive, {}));
            }
        } else {
            m_exclusive.clear();
            m_overlong = false;
            finishShortMessage();
            if (byte == kExclusiveStart)
                m_exclusive.push_back(byte);
            else
                m_short.push_back(byte);
        }
    }
    // Data bytes that open the next piece are therefore dropped unless a system-exclusive message
    // is open.
    finishShortMessage();
}

// At 1023 bytes held, an F7 still completes the message at 1024, while another data byte drops it.
void MessageAssembler::takeExclusive(uint8_t byte)
{
    // Room is kept for the F7.
    if (m_exclusive.size() + 1 < kLongestExclusive) {
        m_exclusive.push_back(byte);
    } else {
        m_exclusive = {};
        m_overlong = true;
    }
}

void MessageAssembler::finishShortMessage()
{
    if (!m_short.empty())
        m_receiver(std::exchange(m_short, {}));
}
