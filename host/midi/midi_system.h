#pragma once

#include "host/midi/midi_backend.h"
#include "platform/component/host_ports.h"
#include "platform/utilities/worker.h"

#include <QUuid>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

/// The ports of all back ends under one set of numbers. It owns the host's MIDI thread, on which all
/// input is delivered. Every operation may be called on any thread.
class MidiSystem {
public:
    using Listener = std::function<void(uint32_t portId, const MidiMessage&)>;

    explicit MidiSystem(std::vector<std::unique_ptr<MidiBackend>> backends);
    ~MidiSystem();

    static QUuid identifierOf(const QString& name, MidiDirection direction);

    std::vector<MIDIPortInfo> ports(MidiDirection direction) const;

    /// Asks the back ends again; true when a port has come or gone.
    bool rescan();

    /// None when there is no such port.
    std::optional<MidiDirection> directionOf(const QUuid& identifier) const;

    /// False when there is no such port or it cannot be opened. A port stays open until it goes away or
    /// is closed.
    bool open(const QUuid& identifier);
    /// Nothing more comes in from the port once this returns. What is still queued for an output leaves
    /// first, without anyone waiting for it, so that choosing another port never cuts a dump short.
    void close(const QUuid& identifier);

    /// Queues a message; false unless that output is open.
    bool send(uint32_t portId, MidiMessage message);
    /// Where the messages sent to the output are; lost also when it is not open now. A loss is reported
    /// once: asking forgets it.
    HXOutputState outputState(const QUuid& identifier);
    /// Drops what still waits to leave through the output; later messages go as usual.
    void discardQueued(const QUuid& identifier);

    /// The old listener has returned for the last time when this does.
    void setListener(Listener listener);

private:
    struct Port {
        MIDIPortInfo info;
        MidiDirection direction = MidiDirection::Input;
        MidiBackend* backend = nullptr;
        std::unique_ptr<MidiInput> input;
        std::unique_ptr<MidiOutput> output;
        /// The output was opened again while it held messages or had been sent some since the last look,
        /// which may have gone nowhere; until asked.
        bool lostOutput = false;
        /// Through the output since the last look at the ports, or held by it at that look.
        bool sentSinceLook = false;
    };

    std::vector<Port> findPorts();
    /// Opens the port on its back end, without storing what it opened.
    std::pair<std::unique_ptr<MidiInput>, std::unique_ptr<MidiOutput>> openOn(const Port& port);
    /// True when a port that is listed was made again, which a binding that failed meanwhile must hear of.
    bool reopenRemadePorts();
    /// Whether the output has taken everything, some of it since the last look at the ports.
    bool throughSinceLook(const QUuid& identifier) const;
    void deliverLater(uint32_t portId, MidiMessage message);

    std::mutex m_listenerMutex;
    Listener m_listener;
    /// Messages posted to the MIDI thread that it has not taken up yet.
    std::atomic<int> m_backlog = 0;
    Worker m_midiThread;

    /// Held across calls to the back ends, which can be slow; taken before the mutex of the ports.
    std::mutex m_backendMutex;
    std::vector<std::unique_ptr<MidiBackend>> m_backends;
    /// A port made again was found outside a look, which the next look must still tell of.
    bool m_remadeUntold = false;

    /// The ports change only under both mutexes, so either is enough to read them.
    mutable std::mutex m_portMutex;
    std::map<uint32_t, Port> m_ports;
    uint32_t m_lastId = 0;

    /// Where closed outputs send what they still hold; it goes before the back ends that they use.
    Worker m_closing;
};
