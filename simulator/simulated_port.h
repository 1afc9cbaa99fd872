#pragma once

#include "platform/utilities/worker.h"
#include "simulator/simulated_module.h"

#include <atomic>
#include <functional>

namespace zeph {

/// The two cables to a simulated module, which must outlive them. Any thread.
class SimulatedPort {
public:
    /// Gets the module's answers, one message at a time, on the port's own thread.
    using Receiver = std::function<void(const Bytes&)>;

    SimulatedPort(SimulatedModule& module, Receiver receiver);

    /// Answers that have not left yet are dropped.
    ~SimulatedPort();

    /// The module has acted on the message when this returns; it answers later.
    void send(std::span<const std::uint8_t> message);

    /// Off, as it is at first, a dump leaves at once. On, it keeps the interval that was asked for.
    void setKeepsInterval(bool keeps) { m_keepsInterval = keeps; }

    /// True when every answer so far has reached the receiver.
    bool idle() const { return m_thread.idle(); }

private:
    void deliver(const SimulatedModule::Answer& answer);

    SimulatedModule& m_module;
    Receiver m_receiver;
    std::atomic<bool> m_keepsInterval = false;
    std::atomic<bool> m_closing = false;
    Worker m_thread;
};

} // namespace zeph
