#pragma once

#include "host/midi/midi_backend.h"
#include "simulator/simulated_port.h"

#include <mutex>

/// Offers a simulated module, which must outlive it, as one input and one output.
class SimulatedBackend : public MidiBackend {
public:
    static constexpr char kPortName[] = "VANTO-ZEPH QZ (simulated)";

    explicit SimulatedBackend(zeph::SimulatedModule& module);

    zeph::SimulatedPort& port() { return m_port; }

    QStringList portNames(MidiDirection direction) override;
    std::unique_ptr<MidiInput> openInput(const QString& name, MidiReceiver receiver) override;
    std::unique_ptr<MidiOutput> openOutput(const QString& name) override;

protected:
    virtual void sendToModule(const MidiMessage& message) { m_port.send(message); }
    void sendToEditor(const MidiMessage& message);

private:
    class Input;
    class Output;

    void setReceiver(MidiReceiver receiver);

    std::mutex m_receiverMutex;
    MidiReceiver m_receiver;
    zeph::SimulatedPort m_port;
};

/// Makes the simulated module the user's ports, unless the settings say something about ports already.
void chooseSimulatedPortsIfUnset();
