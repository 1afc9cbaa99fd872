#include "shell/midi/event_filter.h"

#include "platform/memapi/imem_api.h"
#include "shell/midi/input_output.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr int kAcceptedKinds = 0x7;
constexpr int kFilterClass = 2;

bool listensTo(const TInputOutput* proxy, const HXEvent& event)
{
    // 0 is the id of an unbound input.
    return event.port != 0 && proxy->hostPortId(PortDirection::Input) == event.port;
}

void deliverTo(TInputOutput& proxy, const HXEvent& event)
{
    if (event.kind == HXEventSystemExclusive) {
        proxy.receiveMessage({event.block, event.block ? event.length : 0}, true, false);
        return;
    }

    const std::uint8_t status = statusOfEventKind(event.kind);
    if (status == 0 || !proxy.isActive())
        return;
    const std::array<std::uint8_t, 3> message{static_cast<std::uint8_t>(status | (event.channel & 0x0F)),
                                              event.data[0], event.data[1]};
    proxy.receiveMessage(std::span(message).first(channelMessageLength(event.kind)), false, true);
}

} // namespace

HRESULT CompIHXEventFilter::filterEvents(IHXEventEnumerator* events, HXEventContext* context)
{
    if (!m_core)
        return E_FAIL;
    if (!events || !context || !(context->flags & kHXMidiInput) || !startTaking())
        return S_OK;

    HXEvent event;
    std::uint32_t more = 0;
    HRESULT fetched = events->firstEvent(context, event, more, kHXAllEventKinds);
    while (fetched == S_OK) {
        if (!context || !takeEvent(event)) {
            freeEventBlock(event);
            break;
        }
        fetched = more ? events->nextEvent(context, event, more, kHXAllEventKinds) : S_FALSE;
    }
    return S_OK;
}

HRESULT CompIHXEventFilter::eventKinds(int* first, int* second, int* kindMask)
{
    if (!first || !second || !kindMask)
        return E_INVALIDARG;
    *first = *second = kFilterClass;
    *kindMask = kAcceptedKinds;
    return S_OK;
}

HRESULT CompIHXEventFilter::acceptsKind(int kind)
{
    return kind & kAcceptedKinds ? S_OK : E_FAIL;
}

void CompIHXEventFilter::setPorts(IMemAPI* core, std::vector<TInputOutput*> proxies)
{
    const std::lock_guard lock(m_mutex);
    m_core = core;
    m_proxies = std::move(proxies);
}

void CompIHXEventFilter::setEnabled(bool enabled)
{
    const std::lock_guard lock(m_mutex);
    m_enabled = enabled;
    if (!enabled)
        m_buffer.clear();
}

void CompIHXEventFilter::stopPusher()
{
    setEnabled(false);
    std::unique_lock lock(m_mutex);
    const std::jthread ending = std::move(m_pusher);
    // The pusher takes the mutex too, so it is joined only after this.
    lock.unlock();
}

/// Whether events are wanted. The first batch that is starts the pusher.
bool CompIHXEventFilter::startTaking()
{
    const std::lock_guard lock(m_mutex);
    if (!m_enabled || m_proxies.empty())
        return false;
    if (!m_pusher.joinable()) {
        try {
            m_pusher = std::jthread([this](const std::stop_token& stop) { pushEvents(stop); });
        } catch (const std::system_error&) {
            // No thread can start now, as where the system allows no more; the host keeps the events.
            return false;
        }
    }
    return true;
}

/// Buffers or drops the event. False, with the event untouched, when the filter has been disabled.
bool CompIHXEventFilter::takeEvent(const HXEvent& event)
{
    const std::lock_guard lock(m_mutex);
    if (!m_enabled)
        return false;
    if (std::ranges::any_of(m_proxies, [&](const TInputOutput* proxy) { return listensTo(proxy, event); }))
        m_buffer.put(event);
    else
        freeEventBlock(event);
    return true;
}

void CompIHXEventFilter::pushEvents(const std::stop_token& stop)
{
    while (m_buffer.waitForEvent(stop)) {
        // One lock for the whole burst, so that nothing else enters the core between its messages.
        const MemAPILock lock(m_core);
        while (const std::optional<HXEvent> event = m_buffer.take()) {
            deliverEvent(*event);
            freeEventBlock(*event);
        }
    }
}

void CompIHXEventFilter::deliverEvent(const HXEvent& event)
{
    std::unique_lock lock(m_mutex);
    const std::vector<TInputOutput*> proxies = m_proxies;
    lock.unlock();

    for (TInputOutput* proxy : proxies) {
        if (listensTo(proxy, event))
            deliverTo(*proxy, event);
    }
}
