#pragma once

#include "platform/component/host_events.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

/// Frees the data block of an incoming event, if it has one.
void freeEventBlock(const HXEvent& event);

/// A bounded first-in first-out ring of incoming events, which owns their data blocks. It does not
/// allocate after construction. Any thread.
class HXEventBuffer {
public:
    explicit HXEventBuffer(std::size_t capacity);
    ~HXEventBuffer();

    /// Drops the event when the ring is full.
    void put(const HXEvent& event);
    /// The oldest event; the caller frees its block.
    std::optional<HXEvent> take();
    void clear();

    /// Sleeps until there is an event (true) or a stop is requested (false).
    bool waitForEvent(const std::stop_token& stop);

private:
    std::mutex m_mutex;
    std::condition_variable_any m_filled;
    std::vector<HXEvent> m_ring;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};
