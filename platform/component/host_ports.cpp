/*
 * Turns port records into a task-memory array that can cross an interface, and back into ordinary
 * values.
 */
#include "platform/component/host_ports.h"

#include "platform/component/task_memory.h"

#include <span>

HXPortList makePortList(const std::vector<MIDIPortInfo>& ports)
{
    HXPortList list;
    if (ports.empty())
        return list;
    list.entries = static_cast<HXPortEntry*>(CoTaskMemAlloc(ports.size() * sizeof(HXPortEntry)));
    // The count is still 0 here, so a failed allocation reads as an empty list.
    if (!list.entries)
        return list;
    for (const MIDIPortInfo& port : ports)
        new (&list.entries[list.count++]) HXPortEntry{port.hostId, port.id, CreateOLEString(port.name)};
    return list;
}

std::vector<MIDIPortInfo> takePortList(HXPortList& list)
{
    std::vector<MIDIPortInfo> ports;
    // The names are taken first, since they are reached through the array freed below.
    for (const HXPortEntry& entry : std::span(list.entries, list.count))
        ports.push_back({entry.hostId, entry.id, takeOLEString(entry.name)});
    CoTaskMemFree(list.entries);
    list = {};
    return ports;
}
