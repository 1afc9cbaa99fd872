#pragma once

#include "platform/component/com_ptr.h"
#include "platform/component/host_events.h"
#include "platform/component/host_ports.h"
#include "platform/transport/midi_transport.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

class IMemAPI;

/// One pair of the host's MIDI ports as the core sees it: lists and binds ports, and turns the core's
/// messages into host events. The root owns it. Any thread.
class TInputOutput : public TMIDIProxyInOut, public IMIDIPortAccessor {
public:
    /// `client` only tells the host who binds. `output` may be null and must outlive the proxy.
    TInputOutput(void* client, IUnknown* site, IHXEventOutput* output, int pairIndex);
    ~TInputOutput() override;

    /// Nothing is sent or received before the core is known.
    void setCore(IMemAPI* core) { m_core = core; }

    /// Reads the host's port lists again. Host ids may have changed, so nothing passes until the next
    /// bindPorts.
    void enumeratePorts();

    /// The host's id of the bound port; 0 when there is none.
    std::uint32_t hostPortId(PortDirection direction) const { return binding(direction).hostId; }

    int receiveMessage(std::span<const std::uint8_t> bytes, bool prependF0, bool shortMessage) override;
    bool send(std::span<const std::uint8_t> message) override;
    HXOutputState outputState() const override;
    void discardOutput() override;
    QUuid boundPortId(PortDirection direction) const override;
    HRESULT bindPorts(const QUuid& input, const QUuid& output, int pairIndex) override;
    void setActive(bool active) override { m_active = active; }
    bool isActive() const override { return m_active; }

    void release() override { delete this; }
    QUuid portIdByName(const QString& text, bool output) const override;
    QString portName(const QUuid& id) const override;
    int portCount(bool output) const override;
    TSystemMIDIMap portMap(bool output) const override;

private:
    struct Binding {
        std::uint32_t hostId = 0;
        QUuid id;
        /// The host has accepted it.
        bool bound = false;
    };
    struct Side {
        std::vector<MIDIPortInfo> ports;
        Binding binding;
    };

    Binding binding(PortDirection direction) const;
    std::optional<std::uint32_t> findHostId(PortDirection direction, const QUuid& id) const;
    void bindPort(const QUuid& id, PortDirection direction, int pairIndex);
    void unbindPort(PortDirection direction);
    HRESULT tellHost(HXBindOperation operation, const QUuid& id, const char16_t* label, int pairIndex);

    void* const m_client;
    IHXEventOutput* const m_output;
    /// The same object as m_output, when it can tell; borrowed as that is.
    IHXOutputQueue* const m_outputQueue;
    /// Asked for its two port interfaces at each listing until it gives them.
    const TComPtr<IUnknown> m_site;
    TComPtr<IHXPortList> m_hostPorts;
    TComPtr<IHXPortBinding> m_hostBinding;
    const int m_pairIndex;
    std::atomic<IMemAPI*> m_core{nullptr};
    std::atomic<bool> m_active{false};

    /// Guards the sides. Never held across a call to the host or the core.
    mutable std::mutex m_mutex;
    /// Indexed by direction.
    std::array<Side, 2> m_sides;
};
