/*
 * Joins the editor to a module simulated in the same process, through a backend with one port name
 * for both directions. What an output sends reaches the module within the sender's call, and what
 * the module sends goes to the one receiver kept here. Inputs and outputs only refer to the
 * backend, so they must be gone before it is.
 */
#include "host/midi/simulated_backend.h"

#include "contracts/settings_keys.h"
#include "host/midi/midi_system.h"

class SimulatedBackend::Input : public MidiInput {
public:
    explicit Input(SimulatedBackend& backend) : m_backend(backend) {}
    ~Input() override { m_backend.setReceiver(nullptr); }

private:
    SimulatedBackend& m_backend;
};

class SimulatedBackend::Output : public MidiOutput {
public:
    explicit Output(SimulatedBackend& backend) : m_backend(backend) {}

    void send(MidiMessage message) override { m_backend.sendToModule(message); }
    void abandon() override {} // the module takes each message at once, so none is ever queued

private:
    SimulatedBackend& m_backend;
};

SimulatedBackend::SimulatedBackend(zeph::SimulatedModule& module)
    : m_port(module, [this](const MidiMessage& message) { sendToEditor(message); })
{}

QStringList SimulatedBackend::portNames(MidiDirection)
{
    return {kPortName};
}

std::unique_ptr<MidiInput> SimulatedBackend::openInput(const QString&, MidiReceiver receiver)
{
    // One receiver serves the whole backend, so an input opened later replaces the receiver of an
    // earlier one.
    setReceiver(std::move(receiver));
    return std::make_unique<Input>(*this);
}

std::unique_ptr<MidiOutput> SimulatedBackend::openOutput(const QString&)
{
    return std::make_unique<Output>(*this);
}

void SimulatedBackend::sendToEditor(const MidiMessage& message)
{
    // Held during the call, so clearing the receiver waits for a delivery in progress. The
    // receiver must not open or close an input itself, as the mutex is not recursive.
    const std::scoped_lock lock(m_receiverMutex);
    if (m_receiver)
        m_receiver(message);
}

void SimulatedBackend::setReceiver(MidiReceiver receiver)
{
    const std::scoped_lock lock(m_receiverMutex);
    m_receiver = std::move(receiver);
}

void chooseSimulatedPortsIfUnset()
{
    QSettings settings = openUserSettings();
    // Either identifier is enough to leave all four values alone, so a setup of only one direction
    // is kept.
    if (settings.contains(SettingsKey::kInGuid) || settings.contains(SettingsKey::kOutGuid))
        return;
    const QString name = SimulatedBackend::kPortName;
    settings.setValue(SettingsKey::kInPort, name);
    settings.setValue(SettingsKey::kInGuid, MidiSystem::identifierOf(name, MidiDirection::Input).toString());
    settings.setValue(SettingsKey::kOutPort, name);
    settings.setValue(SettingsKey::kOutGuid,
                      MidiSystem::identifierOf(name, MidiDirection::Output).toString());
}
