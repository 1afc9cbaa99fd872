#pragma once

#include "platform/component/host_events.h"
#include "platform/component/result.h"
#include "platform/export.h"

#include <QUuid>

#include <cstdint>
#include <span>

enum class PortDirection { Input = 0, Output = 1 };

/// Takes the MIDI messages that arrive on a port.
class VANTO_EXPORT TMIDIReaderRefConInterface {
public:
    virtual ~TMIDIReaderRefConInterface();

    /// Called on the MIDI delivery thread. `prependF0` says that `bytes` is a system-exclusive message
    /// without its first byte. Answers the number of bytes taken: all of them, or 0.
    virtual int receiveMessage(std::span<const std::uint8_t> bytes, bool prependF0, bool shortMessage) = 0;
};

/// One input and one output port, as the core sees them. The shell owns the proxy, which also
/// implements IMIDIPortAccessor (reach it with dynamic_cast). Any thread.
class VANTO_EXPORT TMIDIProxyInOut : public TMIDIReaderRefConInterface {
public:
    ~TMIDIProxyInOut() override;

    /// Sends one whole message. False when no output is bound or the host refused it. Only system
    /// exclusive and channel messages travel; anything else is dropped and answered with true.
    virtual bool send(std::span<const std::uint8_t> message) = 0;

    /// Where the messages sent to the bound output are. With no output chosen there is nothing to wait
    /// for, and a host that cannot tell has taken them. A loss is told once.
    virtual HXOutputState outputState() const { return HXOutputState::Left; }
    /// Drops the messages that still wait in the host's queue for the bound output.
    virtual void discardOutput() {}

    /// The port last asked for, even while the host does not have it; null when none was.
    virtual QUuid boundPortId(PortDirection direction) const = 0;
    /// Binds the output, then the input. A null or unknown identifier leaves that direction unbound.
    virtual HRESULT bindPorts(const QUuid& input, const QUuid& output, int pairIndex) = 0;

    /// Only an active proxy is given channel messages.
    virtual void setActive(bool active) = 0;
    virtual bool isActive() const = 0;
};
