#pragma once

#include "platform/component/host_ports.h"
#include "platform/export.h"
#include "platform/transport/midi_proxy.h"

#include <QMap>
#include <QString>
#include <QUuid>

#include <vector>

/// The ports of one direction: for each identifier the text "<host id>;<name>".
using TSystemMIDIMap = QMap<QUuid, QString>;

/// Lists and names the host's MIDI ports. Any thread.
class VANTO_EXPORT IMIDIPortAccessor {
public:
    /// Deletes the whole port proxy; only its owner calls this.
    virtual void release() = 0;

    /// The first port whose map text (not its bare name) is `text`; null when there is none.
    virtual QUuid portIdByName(const QString& text, bool output) const = 0;
    /// The map text of an input or output port, or "<unknown port name>".
    virtual QString portName(const QUuid& id) const = 0;
    virtual int portCount(bool output) const = 0;
    /// A snapshot, since another thread may list the ports again at any time.
    virtual TSystemMIDIMap portMap(bool output) const = 0;

protected:
    virtual ~IMIDIPortAccessor();
};

class VANTO_EXPORT TMIDITransport {
public:
    /// Fills `list` with the ports of one direction, in identifier order and with their bare names, for
    /// the caller to free (see takePortList). A null accessor has no ports.
    static void MIDIPorts(const IMIDIPortAccessor* accessor, bool output, HXPortList* list);

    /// The same list as values, for the ports that `proxy` can reach. A null proxy has none.
    static std::vector<MIDIPortInfo> ports(const TMIDIProxyInOut* proxy, bool output);

    /// The text under which TSystemMIDIMap holds a port.
    static QString mapText(const MIDIPortInfo& port);
};
