#pragma once

#include "platform/component/component.h"
#include "platform/component/host_interfaces.h"
#include "shell/midi/event_buffer.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class IMemAPI;
class TInputOutput;

/// The editor's MIDI input; a sub-object of the root. The host's MIDI thread only copies the events of
/// the bound ports into a buffer. A thread of the filter's own, the pusher, hands them to the core.
class CompIHXEventFilter : public TComponent<IHXEventFilter> {
public:
    static constexpr std::size_t kBufferCapacity = 1024;

    using TComponent::TComponent;

    HRESULT filterEvents(IHXEventEnumerator* events, HXEventContext* context) override;
    HRESULT eventKinds(int* first, int* second, int* kindMask) override;
    HRESULT acceptsKind(int kind) override;

    /// The pusher uses a proxy only while it holds the core's lock: a proxy that was taken out here may be
    /// deleted as soon as that lock has been free.
    void setPorts(IMemAPI* core, std::vector<TInputOutput*> proxies);
    /// Disabling drops the events that still wait.
    void setEnabled(bool enabled);
    /// Disables the filter and ends the pusher. Call it before the core goes, and without the core's lock.
    void stopPusher();

private:
    bool startTaking();
    bool takeEvent(const HXEvent& event);
    void pushEvents(const std::stop_token& stop);
    void deliverEvent(const HXEvent& event);

    std::atomic<IMemAPI*> m_core{nullptr};
    HXEventBuffer m_buffer{kBufferCapacity};

    /// Guards the members below. Never held across a call to the host or the core.
    std::mutex m_mutex;
    std::vector<TInputOutput*> m_proxies;
    bool m_enabled = false;
    /// Last, so that it is joined before anything it uses is destroyed.
    std::jthread m_pusher;
};
