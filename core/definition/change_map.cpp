/*
 * Queues changed addresses without duplicates. add() packs an address into an integer key and
 * marks it pending; take() clears the next mark and unpacks its key. Both work under the mutex and
 * keep the count equal to the number of marks set.
 */
#include "core/definition/change_map.h"

#include <utility>

namespace {

// A key is high, low and mid, from its top bits down.
constexpr int kHighShift = 20;
constexpr int kLowShift = 8;
constexpr int kLowMask = 0xFFF;
constexpr int kMidMask = 0xFF;

std::uint32_t keyOf(ChangedAddress address)
{
    // High 1, mid 3 and low 2 give 0x100203.
    return static_cast<std::uint32_t>(address.high << kHighShift | (address.low & kLowMask) << kLowShift |
                                      (address.mid & kMidMask));
}

ChangedAddress addressOf(std::uint32_t key)
{
    return {.high = static_cast<int>(key >> kHighShift),
            .mid = static_cast<int>(key & kMidMask),
            .low = static_cast<int>(key >> kLowShift & kLowMask)};
}

} // namespace

bool ChangeMap::add(ChangedAddress address)
{
    const std::scoped_lock lock(m_mutex);
    if (std::exchange(m_pending[keyOf(address)], true))
        return false;
    ++m_pendingCount;
    return true;
}

std::optional<ChangedAddress> ChangeMap::take()
{
    const std::scoped_lock lock(m_mutex);
    while (true) {
        if (m_cursor == m_pending.end())
            m_cursor = m_pending.begin();
        // Ends the search, which would otherwise circle for ever among entries whose marks are
        // cleared.
        if (m_pendingCount == 0)
            return std::nullopt;
        auto& [key, pending] = *m_cursor++;
        if (std::exchange(pending, false)) {
            --m_pendingCount;
            return addressOf(key);
        }
    }
}
