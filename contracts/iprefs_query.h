#pragma once

#include "platform/component/result.h"
#include "platform/export.h"

#include <QUuid>
#include <QVariant>

class IHXPropertyStore;
class QDataStream;

/// Projects store these numbers. Port identifiers are kept as text, since a QUuid variant does not
/// survive the project stream.
enum PrefId : int {
    PrefConsoleID = 0, ///< the module's device number, 0 to 15
    PrefGeneral1 = 1,
    PrefGeneral2 = 2,
    PrefGeneral3 = 3,
    PrefGeneral4 = 4,
    PrefInGuid = 8,
    PrefOutGuid = 9,
    PrefGeneral10 = 10,
    PrefInPort = 11, ///< port names
    PrefOutPort = 12,
    PrefInRGuid = 512, ///< the same four for the control surface's ports
    PrefOutRGuid = 513,
    PrefInRPort = 514,
    PrefOutRPort = 515,
    PrefDumpTransmitInterval = 516, ///< milliseconds between bulk messages
    PrefReceivedFlag = 518,         ///< non-zero once the preset store holds data
    PrefMidiCh = 519,               ///< 0 to 15
};

/// The preferences that travel with the host project. The shell owns them. Any thread, except the two
/// layout operations, which belong to the GUI thread.
class VANTO_EXPORT IPrefsQuery {
public:
    virtual ~IPrefsQuery() = default;

    /// The stored value, else the default, else an invalid variant.
    virtual QVariant value(int id) const = 0;
    /// PrefOutGuid or PrefInGuid as an identifier; null when it is none.
    virtual QUuid midiPortId(bool output) const = 0;
    virtual HRESULT setValue(int id, const QVariant& value) = 0;

    /// The host's property store, with a reference for the caller. E_FAIL while there is no host.
    virtual HRESULT hostPropertyStore(IHXPropertyStore** out) = 0;

    /// The stored values, without the defaults. `load` replaces them all, and keeps what it has read when
    /// the stream ends early.
    virtual HRESULT save(QDataStream& stream) const = 0;
    virtual HRESULT load(QDataStream& stream) = 0;

    virtual HRESULT saveWindowLayout(QDataStream& stream) = 0;
    virtual HRESULT loadWindowLayout(QDataStream& stream) = 0;
};
