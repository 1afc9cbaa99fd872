/*
 * Ties a pair of MIDI ports, one input and one output, to the host and carries messages between
 * them and the core. enumeratePorts reads the host's port lists and resets the host ids to 0, so
 * bindPorts has to follow each new listing before messages flow again. One mutex guards the lists
 * and the bindings. Listing, binding and sending copy what they need under it and call the host
 * after releasing it.
 */
#include "shell/midi/input_output.h"

#include "platform/memapi/imem_api.h"
#include "shell/class_ids.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint8_t kSystemExclusive = 0xF0;
constexpr std::uint8_t kChannelMask = 0x0F;
constexpr int kRemotePair = 1;
constexpr char16_t kRemoteLabel[] = u"- Remote";

/// Numbers the events of all proxies.
std::atomic<std::uint64_t> nextSequence{0};

constexpr std::size_t indexOf(PortDirection direction)
{
    return static_cast<std::size_t>(direction);
}

/// Nothing for a message that the host has no event for.
std::optional<HXEvent> eventOf(std::span<const std::uint8_t> message)
{
    if (message.empty())
        return std::nullopt;

    HXEvent event;
    const std::uint8_t status = message.front();
    const auto rest = message.subspan(1);
    if (status == kSystemExclusive) {
        event.kind = HXEventSystemExclusive;
        event.length = static_cast<std::uint32_t>(rest.size());
        // Points into the caller's message without a copy, so the event is valid only as long as
        // that message. The leading status byte is left out: F0 01 02 F7 gives a length of 3.
        event.block = rest.data();
        return event;
    }

    event.kind = eventKindOfStatus(status);
    // A message with more data bytes than an event can hold is refused, not cut short.
    if (event.kind == HXEventNone || rest.size() > event.data.size())
        return std::nullopt;
    // The low four bits are the channel, counted from 0: status 0x93 gives channel 3.
    event.channel = status & kChannelMask;
    std::ranges::copy(rest, event.data.begin());
    return event;
}

/// Borrowed: the output's owner keeps it alive.
IHXOutputQueue* outputQueueOf(IHXEventOutput* output)
{
    return queryInterface<IHXOutputQueue>(output).get();
}

} // namespace

TInputOutput::TInputOutput(void* client, IUnknown* site, IHXEventOutput* output, int pairIndex)
    : m_client(client), m_output(output), m_outputQueue(outputQueueOf(output)), m_site(site),
      m_pairIndex(pairIndex)
{
    enumeratePorts();
}

TInputOutput::~TInputOutput()
{
    unbindPort(PortDirection::Output);
    unbindPort(PortDirection::Input);
}

void TInputOutput::enumeratePorts()
{
    TComPtr<IHXPortList> hostPorts;
    {
        const std::lock_guard lock(m_mutex);
        // Asked for again on each listing while it is missing, so an interface that the host
        // offers only later is still found.
        if (!m_hostPorts)
            m_hostPorts = queryInterface<IHXPortList>(m_site.get());
        if (!m_hostBinding)
            m_hostBinding = queryInterface<IHXPortBinding>(m_site.get());
        hostPorts = m_hostPorts;
    }
    // Without a port list the earlier ports and bindings stay as they were.
    if (!hostPorts)
        return;

    // The host's lists are current when read, so no pause comes before them. Both are fetched before the
    // lock is taken, so that input keeps arriving meanwhile.
    std::array<std::vector<MIDIPortInfo>, 2> lists;
    for (const PortDirection direction : {PortDirection::Input, PortDirection::Output}) {
        HXPortList list;
        hostPorts->listPorts(direction == PortDirection::Output, &list);
        lists[indexOf(direction)] = takePortList(list);
    }

    const std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_sides.size(); ++i) {
        m_sides[i].ports = std::move(lists[i]);
        // The old host ids may not match the new list, and 0 stops traffic until bindPort has
        // looked them up again. The identifier and the bound flag stay, as bindPort needs them to
        // see what the host was last told.
        m_sides[i].binding.hostId = 0;
    }
}

int TInputOutput::receiveMessage(std::span<const std::uint8_t> bytes, bool prependF0, bool shortMessage)
{
    IMemAPI* core = m_core;
    // All or nothing: the result is the full size when the core takes the bytes and 0 otherwise. A
    // prepended F0 is not counted.
    const bool taken = core && core->MAPI_portMidiInput(m_pairIndex, bytes, prependF0, shortMessage) == S_OK;
    return taken ? static_cast<int>(bytes.size()) : 0;
}

bool TInputOutput::send(std::span<const std::uint8_t> message)
{
    const std::uint32_t port = hostPortId(PortDirection::Output);
    if (!m_core || !m_output || port == 0)
        return false;

    std::optional<HXEvent> event = eventOf(message);
    // Counts as sent. False is kept for a missing core, output or port, and for events that the
    // host did not accept.
    if (!event)
        return true;
    event->port = port;
    event->sequence = nextSequence++;
    event->flags = 1;
    return m_output->sendEvents(&*event, 1) == S_OK;
}

HXOutputState TInputOutput::outputState() const
{
    const QUuid port = boundPortId(PortDirection::Output);
    HXOutputState state = HXOutputState::Left;
    // Returns the constant, not the variable, which a failed call may have changed.
    if (port.isNull() || !m_outputQueue || failed(m_outputQueue->outputState(port, &state)))
        return HXOutputState::Left;
    return state;
}

void TInputOutput::discardOutput()
{
    const QUuid port = boundPortId(PortDirection::Output);
    if (!port.isNull() && m_outputQueue)
        m_outputQueue->discardQueued(port);
}

QUuid TInputOutput::boundPortId(PortDirection direction) const
{
    // A direction outside the array gives a null identifier.
    return indexOf(direction) < m_sides.size() ? binding(direction).id : QUuid();
}

HRESULT TInputOutput::bindPorts(const QUuid& input, const QUuid& output, int pairIndex)
{
    bindPort(output, PortDirection::Output, pairIndex);
    bindPort(input, PortDirection::Input, pairIndex);
    return S_OK;
}

TInputOutput::Binding TInputOutput::binding(PortDirection direction) const
{
    const std::lock_guard lock(m_mutex);
    return m_sides[indexOf(direction)].binding;
}

std::optional<std::uint32_t> TInputOutput::findHostId(PortDirection direction, const QUuid& id) const
{
    const std::lock_guard lock(m_mutex);
    const auto& ports = m_sides[indexOf(direction)].ports;
    const auto port = std::ranges::find(ports, id, &MIDIPortInfo::id);
    return port == ports.end() ? std::nullopt : std::optional(port->hostId);
}

void TInputOutput::bindPort(const QUuid& id, PortDirection direction, int pairIndex)
{
    const Binding old = binding(direction);
    const std::optional<std::uint32_t> hostId = findHostId(direction, id);
    const char16_t* label = pairIndex == kRemotePair ? kRemoteLabel : nullptr;

    // Compares what the host was last told with what is wanted now. If A is bound, asking for A
    // again tells the host nothing and only refreshes the host id, asking for a listed B sends a
    // Change, and asking for a port that is not listed sends a Remove for A. If nothing is bound,
    // a listed port sends an Add.
    bool bound = hostId.has_value();
    if (old.bound && !hostId)
        tellHost(HXBindOperation::Remove, old.id, label, pairIndex);
    else if (old.bound && id != old.id)
        bound = succeeded(tellHost(HXBindOperation::Change, id, label, pairIndex)); // tried again as an Add
    else if (!old.bound && hostId)
        bound = succeeded(tellHost(HXBindOperation::Add, id, label, pairIndex));

    // The identifier of a missing port is kept, so that it is bound again when it comes back.
    const std::lock_guard lock(m_mutex);
    // The flag only decides which operation comes next; sending and receiving go by the host id,
    // which is 0 for a missing port.
    m_sides[indexOf(direction)].binding = {hostId.value_or(0), id, bound};
}

void TInputOutput::unbindPort(PortDirection direction)
{
    if (const Binding old = binding(direction); old.bound)
        tellHost(HXBindOperation::Remove, old.id, nullptr, m_pairIndex);
}

HRESULT TInputOutput::tellHost(HXBindOperation operation, const QUuid& id, const char16_t* label,
                               int pairIndex)
{
    TComPtr<IHXPortBinding> hostBinding;
    {
        const std::lock_guard lock(m_mutex);
        // Copied so that the host is called without the lock; a host that calls back into this
        // object would otherwise block on it.
        hostBinding = m_hostBinding;
    }
    // Pairs are numbered from 1 here and from 0 in this call, so pair 1 is passed as 0. A host
    // without the binding interface counts as having agreed.
    return hostBinding ? hostBinding->bindPort(operation, id, label, kPluginClassId, m_client, pairIndex - 1)
                       : S_OK;
}

QUuid TInputOutput::portIdByName(const QString& text, bool output) const
{
    // An unknown name gives a null identifier. If several ports share the name, only one of them
    // is found.
    return portMap(output).key(text);
}

QString TInputOutput::portName(const QUuid& id) const
{
    // Inputs are searched first, then outputs, then the fixed text is used.
    return portMap(false).value(id, portMap(true).value(id, "<unknown port name>"));
}

int TInputOutput::portCount(bool output) const
{
    return static_cast<int>(portMap(output).size());
}

// Built anew on each call, so the caller can read the result without the lock. Ports with the same
// identifier share one entry, and portCount counts them once.
TSystemMIDIMap TInputOutput::portMap(bool output) const
{
    const std::lock_guard lock(m_mutex);
    TSystemMIDIMap map;
    for (const MIDIPortInfo& port :
         m_sides[indexOf(output ? PortDirection::Output : PortDirection::Input)].ports)
        map.insert(port.id, TMIDITransport::mapText(port));
    return map;
}
