#pragma once

#include "host/midi/midi_system.h"
#include "platform/component/com_ptr.h"
#include "platform/component/component.h"
#include "platform/component/host_interfaces.h"
#include "platform/component/interfaces.h"

#include <map>
#include <mutex>
#include <optional>
#include <tuple>

/// Everything that a plug-in may ask of this host: ports, MIDI output, properties and notifications.
/// Every operation may be called on any thread. The MIDI system must outlive the plug-in's Terminate.
class HostSite : public TComponent<IHXPortList, IHXPortBinding, IHXEventOutput, IHXOutputQueue,
                                   IHXPropertyStore, IConnectionPointContainer, IConnectionPoint> {
public:
    struct BindingCall {
        HXBindOperation operation;
        QUuid port;

        bool operator==(const BindingCall&) const = default;
    };

    explicit HostSite(MidiSystem& midi) : m_midi(midi) {}

    /// Tells every advised sink.
    void notify(const QUuid& what);

    std::vector<BindingCall> bindingCalls() const;

    HRESULT listPorts(bool output, HXPortList* list) override;
    HRESULT bindPort(HXBindOperation operation, const QUuid& port, const char16_t* label,
                     const QUuid& classId, void* client, int pairNumber) override;
    HRESULT sendEvents(const HXEvent* events, std::uint32_t count) override;
    HRESULT outputState(const QUuid& port, HXOutputState* state) override;
    HRESULT discardQueued(const QUuid& port) override;
    HRESULT readProperty(const QUuid& id, void* value, std::size_t size) override;
    HRESULT writeProperty(const QUuid& id, const void* value, std::size_t size) override;
    HRESULT FindConnectionPoint(const QUuid& iid, IConnectionPoint** out) override;
    HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
    HRESULT Unadvise(std::uint32_t cookie) override;

private:
    using Sinks = std::map<std::uint32_t, TComPtr<IHXNotificationSink>>;
    /// Who bound a port: the plug-in's client, its pair of ports and the direction.
    using Binder = std::tuple<void*, int, MidiDirection>;

    std::optional<QUuid> boundPort(const Binder& binder) const;
    /// Forgets the binding, and closes the port unless another binding holds it.
    void release(const Binder& binder);

    MidiSystem& m_midi;

    mutable std::mutex m_mutex;
    std::vector<BindingCall> m_bindingCalls;
    std::map<Binder, QUuid> m_bound;
    HXMidiThru m_midiThru{};
    Sinks m_sinks;
    std::uint32_t m_lastCookie = 0;
};
