#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

struct ChangedAddress {
    int high = 0;
    int mid = 0;
    int low = 0;

    bool operator==(const ChangedAddress&) const = default;
};

/// States that have an address only so that their changes can be queued and watched.
enum class VirtualParameter { PartMute = 0, PartSolo = 1, MaskBit = 2 };

/// `index` is the part, or the bit.
constexpr ChangedAddress virtualAddress(VirtualParameter parameter, int index)
{
    return {1, index, static_cast<int>(parameter)};
}

/// The addresses that changed since the notification task last looked, each held once. Any thread.
class ChangeMap {
public:
    /// False when the address was already pending.
    bool add(ChangedAddress address);

    /// Goes round in address order from where the last call stopped, so that a busy address starves no other.
    std::optional<ChangedAddress> take();

private:
    std::mutex m_mutex;
    std::map<std::uint32_t, bool> m_pending; ///< entries stay, so that queuing again allocates nothing
    std::map<std::uint32_t, bool>::iterator m_cursor = m_pending.end();
    int m_pendingCount = 0;
};
