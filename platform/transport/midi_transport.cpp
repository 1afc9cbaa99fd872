/*
 * Converts between the port map's texts and MIDIPortInfo values. ports() finds the accessor behind
 * a proxy, lets MIDIPorts() fill a list from a snapshot of its map, and takes that list over as a
 * vector.
 */
#include "platform/transport/midi_transport.h"

// Defined here so that the type information which casts rely on lives in this library alone.
TMIDIReaderRefConInterface::~TMIDIReaderRefConInterface() = default;
TMIDIProxyInOut::~TMIDIProxyInOut() = default;
IMIDIPortAccessor::~IMIDIPortAccessor() = default;

void TMIDITransport::MIDIPorts(const IMIDIPortAccessor* accessor, bool output, HXPortList* list)
{
    const TSystemMIDIMap map = accessor ? accessor->portMap(output) : TSystemMIDIMap();
    std::vector<MIDIPortInfo> ports;
    // Only the first semicolon separates: "3;Synth;A" gives host id 3 and the name "Synth;A".
    for (const auto& [id, text] : map.asKeyValueRange())
        ports.push_back({text.section(';', 0, 0).toUInt(), id, text.section(';', 1)});
    *list = makePortList(ports);
}

std::vector<MIDIPortInfo> TMIDITransport::ports(const TMIDIProxyInOut* proxy, bool output)
{
    HXPortList list;
    // The cast gives null for a null proxy or one without an accessor, and the list is then empty.
    MIDIPorts(dynamic_cast<const IMIDIPortAccessor*>(proxy), output, &list);
    return takePortList(list);
}

QString TMIDITransport::mapText(const MIDIPortInfo& port)
{
    return QString::number(port.hostId) + ';' + port.name;
}
