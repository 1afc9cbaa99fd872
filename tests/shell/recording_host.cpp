/*
 * Plays the host in the shell's tests: it offers ports, notes the bind and send calls it gets, and
 * passes batches of events to a filter. The notes are guarded by a mutex, so calls may come from
 * threads other than the test's, and taking them empties them. EventBatch owns the memory of its
 * long messages until an event is fetched.
 */
#include "tests/shell/recording_host.h"

#include "platform/component/task_memory.h"

HRESULT RecordingHost::QueryInterface(const QUuid& iid, void** out)
{
    if (withholdsPorts && (iid == IHXPortList::kIid || iid == IHXPortBinding::kIid)) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return TComponent::QueryInterface(iid, out);
}

HRESULT RecordingHost::listPorts(bool output, HXPortList* list)
{
    *list = makePortList(output ? outputs : inputs);
    return S_OK;
}

HRESULT RecordingHost::bindPort(HXBindOperation operation, const QUuid& port, const char16_t* label,
                                const QUuid&, void*, int pairNumber)
{
    const std::lock_guard lock(m_mutex);
    // Operation 1 with kOutput, pair 0 and the label "Out" gives "1 2 0Out". The call is noted
    // before bindAnswer is returned, so refused ones show as well.
    m_bindings << QString("%1 %2 %3").arg(int(operation)).arg(port.data4[7]).arg(pairNumber) +
                      QString::fromUtf16(label);
    return bindAnswer;
}

HRESULT RecordingHost::sendEvents(const HXEvent* events, std::uint32_t count)
{
    const std::lock_guard lock(m_mutex);
    // The event's block pointer remains the caller's, so the bytes are copied beside it.
    for (const HXEvent& event : std::span(events, count))
        m_sent.push_back({event, Bytes(event.block, event.block + event.length)});
    return S_OK;
}

HRESULT RecordingHost::FindConnectionPoint(const QUuid&, IConnectionPoint** out)
{
    *out = queryInterface<IConnectionPoint>(this).detach();
    return S_OK;
}

HRESULT RecordingHost::Advise(IUnknown* client, std::uint32_t* cookie)
{
    sink = queryInterface<IHXNotificationSink>(client);
    *cookie = 1;
    return S_OK;
}

HRESULT RecordingHost::Unadvise(std::uint32_t)
{
    sink.reset();
    return S_OK;
}

std::vector<RecordingHost::Sent> RecordingHost::takeSent()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_sent, {});
}

QStringList RecordingHost::takeBindings()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_bindings, {});
}

EventBatch::~EventBatch()
{
    for (const HXEvent& event : m_events)
        CoTaskMemFree(event.block);
}

EventBatch& EventBatch::add(std::uint32_t port, const Bytes& message)
{
    HXEvent& event = m_events.emplace_back(HXEvent{.kind = eventKindOfStatus(message[0]), .port = port});
    std::uint8_t* rest = event.data.data();
    if (message[0] == 0xF0) {
        // F0 43 F7 gives a block of 43 F7 and a length of 2, without the status byte; other
        // messages go into the event itself.
        event.kind = HXEventSystemExclusive;
        event.length = static_cast<std::uint32_t>(message.size() - 1);
        event.block = rest = static_cast<std::uint8_t*>(CoTaskMemAlloc(event.length));
    }
    event.channel = message[0] & 0x0F;
    std::copy(message.begin() + 1, message.end(), rest);
    return *this;
}

HRESULT EventBatch::offerTo(IHXEventFilter& filter, std::uint32_t contextFlags)
{
    HXEventContext context{contextFlags};
    return filter.filterEvents(this, &context);
}

HRESULT EventBatch::firstEvent(HXEventContext*& context, HXEvent& event, std::uint32_t& more,
                               std::uint32_t kinds)
{
    return nextEvent(context, event, more, kinds);
}

HRESULT EventBatch::nextEvent(HXEventContext*& context, HXEvent& event, std::uint32_t& more, std::uint32_t)
{
    if (m_events.empty())
        return S_FALSE;
    event = m_events.front();
    // From here the caller owns the block, as the destructor no longer sees the event. The value
    // of more is 1 even for the last one; the end is told by S_FALSE or a cleared context.
    m_events.pop_front();
    more = 1;
    if (endWalk)
        context = nullptr;
    return S_OK;
}
