#include "host/midi/midi_system.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace {

/// Far more than the editor's own intake holds, which drops what does not fit in it. A port that floods
/// the MIDI thread faster than it delivers would otherwise fill the memory for as long as the flood lasts.
constexpr int kLargestBacklog = 4096;

constexpr QUuid kPortNamespace(0x6b0f51c2, 0x93d4, 0x4e0a, 0x8c, 0x57, 0x21, 0xe9, 0x4a, 0xd3, 0x70, 0x1f);

template <typename Ports>
auto* findByIdentifier(Ports&& ports, const QUuid& identifier)
{
    const auto found = std::ranges::find(ports, identifier, [](const auto& port) { return port.info.id; });
    return found == std::ranges::end(ports) ? nullptr : &*found;
}

} // namespace

MidiSystem::MidiSystem(std::vector<std::unique_ptr<MidiBackend>> backends) : m_backends(std::move(backends))
{
    rescan();
}

MidiSystem::~MidiSystem()
{
    setListener(nullptr);
    // The outputs end one after another below; their waits for a service that takes nothing run at once.
    const std::scoped_lock lock(m_portMutex);
    for (const Port& port : m_ports | std::views::values)
        if (port.output)
            port.output->end();
}

QUuid MidiSystem::identifierOf(const QString& name, MidiDirection direction)
{
    return QUuid::createUuidV5(kPortNamespace, (direction == MidiDirection::Input ? "in:" : "out:") + name);
}

std::vector<MIDIPortInfo> MidiSystem::ports(MidiDirection direction) const
{
    const std::scoped_lock lock(m_portMutex);
    std::vector<MIDIPortInfo> found;
    for (const Port& port : m_ports | std::views::values) {
        if (port.direction == direction)
            found.push_back(port.info);
    }
    return found;
}

std::vector<MidiSystem::Port> MidiSystem::findPorts()
{
    std::vector<Port> found;
    for (const auto& backend : m_backends) {
        for (const MidiDirection direction : {MidiDirection::Input, MidiDirection::Output}) {
            for (const QString& name : backend->portNames(direction))
                found.push_back({{0, identifierOf(name, direction), name}, direction, backend.get()});
        }
    }
    return found;
}

bool MidiSystem::rescan()
{
    const std::scoped_lock backendLock(m_backendMutex);
    std::vector<Port> present = findPorts();
    std::vector<Port> gone; // closed after the ports' mutex is released
    bool changed = false;
    {
        const std::scoped_lock portLock(m_portMutex);
        for (auto entry = m_ports.begin(); entry != m_ports.end();) {
            Port& port = entry->second;
            if (findByIdentifier(present, port.info.id)) {
                ++entry;
                continue;
            }
            if (port.output)
                port.output->abandon();
            gone.push_back(std::move(port));
            entry = m_ports.erase(entry);
        }

        const uint32_t lastIdBefore = m_lastId;
        for (Port& port : present) {
            if (!findByIdentifier(m_ports | std::views::values, port.info.id)) {
                port.info.hostId = ++m_lastId;
                m_ports.emplace(m_lastId, std::move(port));
            }
        }
        changed = !gone.empty() || m_lastId != lastIdBefore;
    }
    bool remade = reopenRemadePorts();
    remade = std::exchange(m_remadeUntold, false) || remade;
    {
        const std::scoped_lock portLock(m_portMutex);
        // What an output still holds leaves after this look, and counts as sent since the next one.
        for (Port& port : m_ports | std::views::values) {
            if (!port.output || port.output->state() != HXOutputState::Waiting)
                port.sentSinceLook = false;
        }
    }
    bool answersAgain = false;
    for (const auto& backend : m_backends)
        answersAgain = backend->takeAnswersAgain() || answersAgain;
    return changed || remade || answersAgain;
}

bool MidiSystem::reopenRemadePorts()
{
    bool anyListed = false;
    for (const auto& backend : m_backends) {
        const QStringList remade = backend->takeRemadePorts();
        if (remade.isEmpty())
            continue;
        // The ports change only under the back ends' mutex, which is held, so they can be walked without the
        // ports' mutex.
        for (Port& port : m_ports | std::views::values) {
            if (port.backend != backend.get() || !remade.contains(port.info.name))
                continue;
            anyListed = true;
            if (!port.input && !port.output)
                continue;
            auto [input, output] = openOn(port);
            if (!input && !output)
                continue; // gone again, which the next look finds
            std::unique_ptr<MidiInput> oldInput;
            std::unique_ptr<MidiOutput> oldOutput;
            {
                const std::scoped_lock portLock(m_portMutex);
                oldInput = std::exchange(port.input, std::move(input));
                oldOutput = std::exchange(port.output, std::move(output));
                // The port went after the last look: what was sent since may have gone nowhere.
                port.lostOutput = port.lostOutput || port.sentSinceLook ||
                                  (oldOutput && oldOutput->state() != HXOutputState::Left);
            }
            // What the old output still holds would go nowhere.
            if (oldOutput)
                oldOutput->abandon();
        }
    }
    return anyListed;
}

std::optional<MidiDirection> MidiSystem::directionOf(const QUuid& identifier) const
{
    const std::scoped_lock lock(m_portMutex);
    const Port* port = findByIdentifier(m_ports | std::views::values, identifier);
    return port ? std::optional(port->direction) : std::nullopt;
}

bool MidiSystem::open(const QUuid& identifier)
{
    const std::scoped_lock backendLock(m_backendMutex);
    Port* port = findByIdentifier(m_ports | std::views::values, identifier);
    if (!port)
        return false;
    if (port->input || port->output)
        return true;

    auto [input, output] = openOn(*port);

    const std::scoped_lock portLock(m_portMutex);
    port->input = std::move(input);
    port->output = std::move(output);
    return port->input || port->output;
}

std::pair<std::unique_ptr<MidiInput>, std::unique_ptr<MidiOutput>> MidiSystem::openOn(const Port& port)
{
    if (port.direction == MidiDirection::Output)
        return {nullptr, port.backend->openOutput(port.info.name)};
    return {port.backend->openInput(
                port.info.name,
                [this, id = port.info.hostId](MidiMessage message) { deliverLater(id, std::move(message)); }),
            nullptr};
}

void MidiSystem::close(const QUuid& identifier)
{
    std::unique_ptr<MidiInput> input;
    std::shared_ptr<MidiOutput> output;
    {
        const std::scoped_lock backendLock(m_backendMutex);
        const std::scoped_lock portLock(m_portMutex);
        Port* port = findByIdentifier(m_ports | std::views::values, identifier);
        if (!port)
            return;
        input = std::move(port->input);
        output = std::move(port->output);
    }
    input.reset();
    if (output) {
        output->end();
        m_closing.post([output = std::move(output)]() mutable { output.reset(); });
    }
}

bool MidiSystem::send(uint32_t portId, MidiMessage message)
{
    const std::scoped_lock lock(m_portMutex);
    const auto entry = m_ports.find(portId);
    if (entry == m_ports.end() || !entry->second.output)
        return false;
    entry->second.sentSinceLook = true;
    entry->second.output->send(std::move(message));
    return true;
}

HXOutputState MidiSystem::outputState(const QUuid& identifier)
{
    // A port made again since the last look took nothing that was sent to it after that, and the next look
    // could come only after the sender had been told that all of it left. So that is looked for first.
    if (throughSinceLook(identifier)) {
        const std::scoped_lock backendLock(m_backendMutex);
        if (reopenRemadePorts())
            m_remadeUntold = true;
    }
    const std::scoped_lock lock(m_portMutex);
    Port* port = findByIdentifier(m_ports | std::views::values, identifier);
    if (!port || !port->output)
        return HXOutputState::Lost;
    const HXOutputState state = port->output->state();
    if (!std::exchange(port->lostOutput, false) && state != HXOutputState::Lost)
        return state;
    port->output->forgetLosses();
    return HXOutputState::Lost;
}

bool MidiSystem::throughSinceLook(const QUuid& identifier) const
{
    const std::scoped_lock lock(m_portMutex);
    const Port* port = findByIdentifier(m_ports | std::views::values, identifier);
    return port && port->output && port->sentSinceLook && port->output->state() == HXOutputState::Left;
}

void MidiSystem::discardQueued(const QUuid& identifier)
{
    const std::scoped_lock lock(m_portMutex);
    if (Port* port = findByIdentifier(m_ports | std::views::values, identifier); port && port->output)
        port->output->discard();
}

void MidiSystem::setListener(Listener listener)
{
    const std::scoped_lock lock(m_listenerMutex);
    m_listener = std::move(listener);
}

void MidiSystem::deliverLater(uint32_t portId, MidiMessage message)
{
    if (m_backlog.fetch_add(1) >= kLargestBacklog) {
        --m_backlog;
        return;
    }
    m_midiThread.post([this, portId, message = std::move(message)] {
        --m_backlog;
        const std::scoped_lock lock(m_listenerMutex);
        if (m_listener)
            m_listener(portId, message);
    });
}
