#pragma once

#include "platform/component/com_ptr.h"
#include "platform/component/component.h"
#include "platform/component/host_interfaces.h"
#include "platform/component/interfaces.h"
#include "tests/support/test_support.h"

#include <deque>
#include <mutex>

inline const MIDIPortInfo kInput{1, Y_GUID("{0000000A-0000-0000-0000-000000000001}"), "In"};
inline const MIDIPortInfo kOutput{2, Y_GUID("{0000000A-0000-0000-0000-000000000002}"), "Out"};
inline const MIDIPortInfo kOtherOutput{3, Y_GUID("{0000000A-0000-0000-0000-000000000003}"), "Other"};

/// A host site that keeps the raw calls it gets. Change its public members only while the shell is idle.
class RecordingHost : public TComponent<IHXPortList, IHXPortBinding, IHXEventOutput,
                                        IConnectionPointContainer, IConnectionPoint> {
public:
    struct Sent {
        HXEvent event;
        Bytes block;
    };

    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    HRESULT listPorts(bool output, HXPortList* list) override;
    HRESULT bindPort(HXBindOperation operation, const QUuid& port, const char16_t* label, const QUuid&, void*,
                     int pairNumber) override;
    HRESULT sendEvents(const HXEvent* events, std::uint32_t count) override;
    HRESULT FindConnectionPoint(const QUuid&, IConnectionPoint** out) override;
    HRESULT Advise(IUnknown* client, std::uint32_t* cookie) override;
    HRESULT Unadvise(std::uint32_t) override;

    std::vector<Sent> takeSent();
    /// Each call as "<operation> <last digit of the port> <pair number><label>".
    QStringList takeBindings();

    std::vector<MIDIPortInfo> inputs{kInput};
    std::vector<MIDIPortInfo> outputs{kOutput, kOtherOutput};
    HRESULT bindAnswer = S_OK;
    /// Answers no port interfaces while set.
    bool withholdsPorts = false;
    TComPtr<IHXNotificationSink> sink;

private:
    std::mutex m_mutex;
    std::vector<Sent> m_sent;
    QStringList m_bindings;
};

/// A batch of incoming events. It frees the blocks of those that were not fetched.
class EventBatch : public TComponent<IHXEventEnumerator> {
public:
    ~EventBatch() override;

    /// Adds a whole MIDI message.
    EventBatch& add(std::uint32_t port, const Bytes& message);
    HRESULT offerTo(IHXEventFilter& filter, std::uint32_t contextFlags = kHXMidiInput);
    std::size_t left() const { return m_events.size(); }

    HRESULT firstEvent(HXEventContext*& context, HXEvent& event, std::uint32_t& more,
                       std::uint32_t kinds) override;
    HRESULT nextEvent(HXEventContext*& context, HXEvent& event, std::uint32_t& more, std::uint32_t) override;

    /// Makes the next event the one with which the host ends the walk by clearing the context.
    bool endWalk = false;

private:
    std::deque<HXEvent> m_events;
};
