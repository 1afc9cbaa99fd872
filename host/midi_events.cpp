/*
 * Translates between raw MIDI messages and the events of the plug-in interface. An incoming
 * message becomes one event, which the filter fetches from a batch that holds nothing else; an
 * outgoing event becomes the bytes to send. The data of an exclusive message travels in a block of
 * its own without the leading F0, which is dropped on the way in and put back on the way out.
 */
#include "host/midi_events.h"

#include "platform/component/com_ptr.h"
#include "platform/component/component.h"
#include "platform/component/task_memory.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint8_t kSystemExclusive = 0xF0;
constexpr std::uint8_t kChannelMask = 0x0F;

/// A batch of one event. Its block passes to whoever fetches it, and is freed here otherwise.
class SingleEventBatch : public TComponent<IHXEventEnumerator> {
public:
    explicit SingleEventBatch(const HXEvent& event) : m_event(event) {}

    ~SingleEventBatch() override
    {
        if (m_event)
            CoTaskMemFree(m_event->block);
    }

    HRESULT firstEvent(HXEventContext*& context, HXEvent& event, std::uint32_t& more,
                       std::uint32_t kinds) override
    {
        return nextEvent(context, event, more, kinds);
    }

    HRESULT nextEvent(HXEventContext*&, HXEvent& event, std::uint32_t& more, std::uint32_t kinds) override
    {
        // An event of a kind that was not asked for stays here, so a later call can still fetch
        // it.
        if (!m_event || (m_event->kind & kinds) == 0)
            return S_FALSE;
        event = *m_event;
        // The caller's copy owns the block from here on; without the reset the destructor would
        // free it a second time.
        m_event.reset();
        more = 1;
        return S_OK;
    }

private:
    std::optional<HXEvent> m_event;
};

std::optional<HXEvent> eventOf(std::uint32_t portId, const MidiMessage& message)
{
    // Makes sure that there is a status byte to read and at least one byte after it to copy.
    if (message.size() < 2)
        return std::nullopt;

    HXEvent event{.port = portId};
    if (message.front() == kSystemExclusive) {
        auto* block = static_cast<std::uint8_t*>(CoTaskMemAlloc(message.size() - 1));
        if (!block)
            return std::nullopt;
        std::copy(message.begin() + 1, message.end(), block);
        event.kind = HXEventSystemExclusive;
        event.length = static_cast<std::uint32_t>(message.size() - 1);
        event.block = block;
        return event;
    }

    event.kind = eventKindOfStatus(message.front());
    if (event.kind == HXEventNone)
        return std::nullopt;
    event.channel = message.front() & kChannelMask;
    // The shorter side limits the copy: C5 07 gives channel 5 and a single data byte.
    std::copy_n(message.begin() + 1, std::min(message.size() - 1, event.data.size()), event.data.begin());
    return event;
}

} // namespace

MidiMessage messageOf(const HXEvent& event)
{
    if (event.kind == HXEventSystemExclusive) {
        // Every byte starts as F0, and the copy then overwrites all but the first: a block of 5
        // bytes makes a message of 6.
        MidiMessage message(event.length + 1, kSystemExclusive);
        std::copy_n(event.block, event.length, message.begin() + 1);
        return message;
    }

    const std::uint8_t status = statusOfEventKind(event.kind);
    if (status == 0)
        return {};
    MidiMessage message{static_cast<std::uint8_t>(status | (event.channel & kChannelMask)), event.data[0],
                        event.data[1]};
    // Cuts off the second data byte for kinds that have only one, such as a program change.
    message.resize(channelMessageLength(event.kind));
    return message;
}

void offerMessage(IHXEventFilter& filter, std::uint32_t portId, const MidiMessage& message)
{
    if (const std::optional<HXEvent> event = eventOf(portId, message)) {
        HXEventContext context{kHXMidiInput};
        filter.filterEvents(makeComponent<SingleEventBatch>(*event).get(), &context);
    }
}
