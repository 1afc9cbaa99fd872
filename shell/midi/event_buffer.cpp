/*
 * Keeps events in a fixed ring, described by the index of the oldest one and a count, under one
 * mutex. Each stored event wakes a waiting thread.
 */
#include "shell/midi/event_buffer.h"

#include "platform/component/task_memory.h"

void freeEventBlock(const HXEvent& event)
{
    if (event.kind & kHXBlockEventKinds)
        CoTaskMemFree(event.block);
}

HXEventBuffer::HXEventBuffer(std::size_t capacity) : m_ring(capacity) {}

HXEventBuffer::~HXEventBuffer()
{
    clear();
}

void HXEventBuffer::put(const HXEvent& event)
{
    const std::lock_guard lock(m_mutex);
    if (m_count == m_ring.size()) {
        freeEventBlock(event);
        return;
    }
    // With 4 slots, head 3 and count 2, the event goes to slot (3 + 2) % 4 = 1.
    m_ring[(m_head + m_count++) % m_ring.size()] = event;
    m_filled.notify_one();
}

std::optional<HXEvent> HXEventBuffer::take()
{
    const std::lock_guard lock(m_mutex);
    if (m_count == 0)
        return std::nullopt;
    const HXEvent event = m_ring[m_head];
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
    return event;
}

void HXEventBuffer::clear()
{
    while (const std::optional<HXEvent> event = take())
        freeEventBlock(*event);
}

bool HXEventBuffer::waitForEvent(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    m_filled.wait(lock, stop, [this] { return m_count > 0; });
    // A stop wins even when events are still waiting.
    return !stop.stop_requested();
}
