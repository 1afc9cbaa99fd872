/*
 * Answers the plug-in's requests for ports, MIDI output, the thru property and notifications,
 * handing the port and output work to the MIDI system. Bindings join the two: bindPort opens a
 * port and records its binder, and release closes it when the last binder has gone. One mutex
 * guards the call log, bindings, thru value and sinks. It is not held during calls to the MIDI
 * system or a sink's onNotify.
 */
#include "host/host_site.h"

#include "host/midi_events.h"

#include <algorithm>
#include <cstring>
#include <ranges>
#include <span>

namespace {

bool isMidiThru(const QUuid& id, const void* value, std::size_t size)
{
    // The size must match exactly, because the callers copy that many bytes to or from the stored
    // value.
    return id == kHXMidiThruProperty && value && size == sizeof(HXMidiThru);
}

} // namespace

void HostSite::notify(const QUuid& what)
{
    std::unique_lock lock(m_mutex);
    // Works on a copy, so a sink may advise or unadvise from within onNotify without a deadlock. A
    // sink removed meanwhile can still get this notification.
    const Sinks sinks = m_sinks;
    lock.unlock();
    for (const auto& sink : sinks | std::views::values)
        sink->onNotify(what);
}

std::vector<HostSite::BindingCall> HostSite::bindingCalls() const
{
    const std::scoped_lock lock(m_mutex);
    return m_bindingCalls;
}

HRESULT HostSite::listPorts(bool output, HXPortList* list)
{
    if (!list)
        return E_INVALIDARG;
    *list = makePortList(m_midi.ports(output ? MidiDirection::Output : MidiDirection::Input));
    return S_OK;
}

HRESULT HostSite::bindPort(HXBindOperation operation, const QUuid& port, const char16_t*, const QUuid&,
                           void* client, int pairNumber)
{
    {
        const std::scoped_lock lock(m_mutex);
        // Logged before the outcome is known, so calls that fail are listed too.
        m_bindingCalls.push_back({operation, port});
    }
    if (operation == HXBindOperation::Remove) {
        // A removal names no direction, so both are tried; one that matches no binding still
        // succeeds.
        for (const MidiDirection direction : {MidiDirection::Input, MidiDirection::Output}) {
            const Binder binder{client, pairNumber, direction};
            if (boundPort(binder) == port)
                release(binder);
        }
        return S_OK;
    }

    // The new port is opened before the old one is released, so a failure leaves the old binding
    // in place.
    const std::optional<MidiDirection> direction = m_midi.directionOf(port);
    if (!direction || !m_midi.open(port))
        return E_FAIL;
    // A change names only the new port: the old one is the one that this pair had bound in that direction.
    const Binder binder{client, pairNumber, *direction};
    // Binding the same port again must skip the release, which could close the port just opened.
    if (boundPort(binder) != port)
        release(binder);
    const std::scoped_lock lock(m_mutex);
    m_bound[binder] = port;
    return S_OK;
}

std::optional<QUuid> HostSite::boundPort(const Binder& binder) const
{
    const std::scoped_lock lock(m_mutex);
    const auto bound = m_bound.find(binder);
    return bound == m_bound.end() ? std::nullopt : std::optional(bound->second);
}

void HostSite::release(const Binder& binder)
{
    std::unique_lock lock(m_mutex);
    const auto bound = m_bound.find(binder);
    if (bound == m_bound.end())
        return;
    const QUuid port = bound->second;
    m_bound.erase(bound);
    // Counted after the erase, so that the binding being dropped does not count itself. With two
    // pairs on one port, the first release finds 1 and leaves it open, the second finds 0 and
    // closes it.
    const bool held = std::ranges::count(m_bound | std::views::values, port) > 0;
    lock.unlock();
    if (!held)
        m_midi.close(port);
}

HRESULT HostSite::sendEvents(const HXEvent* events, std::uint32_t count)
{
    for (const HXEvent& event : std::span(events, count)) {
        // Stops at the first failure; events before it have already been sent.
        MidiMessage message = messageOf(event);
        if (message.empty() || !m_midi.send(event.port, std::move(message)))
            return E_FAIL;
    }
    return S_OK;
}

HRESULT HostSite::discardQueued(const QUuid& port)
{
    m_midi.discardQueued(port);
    return S_OK;
}

HRESULT HostSite::outputState(const QUuid& port, HXOutputState* state)
{
    if (!state)
        return E_INVALIDARG;
    *state = m_midi.outputState(port);
    return S_OK;
}

HRESULT HostSite::readProperty(const QUuid& id, void* value, std::size_t size)
{
    if (!isMidiThru(id, value, size))
        return E_FAIL;
    const std::scoped_lock lock(m_mutex);
    std::memcpy(value, m_midiThru.data(), size);
    return S_OK;
}

HRESULT HostSite::writeProperty(const QUuid& id, const void* value, std::size_t size)
{
    if (!isMidiThru(id, value, size))
        return E_FAIL;
    const std::scoped_lock lock(m_mutex);
    std::memcpy(m_midiThru.data(), value, size);
    return S_OK;
}

HRESULT HostSite::FindConnectionPoint(const QUuid& iid, IConnectionPoint** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = iid == IHXNotificationSink::kIid ? TComPtr<IConnectionPoint>(this).detach() : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
}

HRESULT HostSite::Advise(IUnknown* sink, std::uint32_t* cookie)
{
    auto notificationSink = queryInterface<IHXNotificationSink>(sink);
    if (!notificationSink || !cookie)
        return E_INVALIDARG;
    const std::scoped_lock lock(m_mutex);
    *cookie = ++m_lastCookie;
    // The first cookie is 1. A sink advised twice gets two cookies and is notified twice.
    m_sinks.emplace(*cookie, std::move(notificationSink));
    return S_OK;
}

HRESULT HostSite::Unadvise(std::uint32_t cookie)
{
    Sinks::node_type sink; // released after the mutex
    const std::scoped_lock lock(m_mutex);
    // An unknown cookie yields an empty node, hence the error.
    sink = m_sinks.extract(cookie);
    return sink ? S_OK : E_INVALIDARG;
}
