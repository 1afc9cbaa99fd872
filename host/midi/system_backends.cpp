#include "host/midi/system_backends.h"

#include "host/midi/jack_input.h"
#include "host/midi/jack_output.h"
#include "host/midi/jack_server.h"
#include "host/midi/rtmidi_ports.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

constexpr char kClientName[] = "vanto-editor";

/// Our own ports: those of a client of our name, or of the name that JACK makes of it with a number when it
/// is taken. Another program's client whose name merely begins as ours does is not ours.
bool isOwnPortName(const QString& name)
{
    static const QRegularExpression own(
        QStringLiteral("^%1(-\\d+)?:").arg(QRegularExpression::escape(kClientName)));
    return own.match(name).hasMatch();
}

QStringList rawNames(RtMidi& client)
{
    QStringList names;
    for (unsigned index = 0, count = client.getPortCount(); index < count; ++index)
        names.append(QString::fromStdString(client.getPortName(index)));
    return names;
}

/// What ALSA and JACK have in common: one RtMidi client lists each direction, and each open port is
/// another.
class RtMidiBackend : public MidiBackend {
public:
    QStringList portNames(MidiDirection direction) override
    {
        if (!available())
            return {};
        try {
            QStringList names = offeredNames(listedNames(direction));
            names.removeIf(isOwnPortName);
            return names;
        } catch (const RtMidiError&) {
            return {};
        }
    }

    std::unique_ptr<MidiInput> openInput(const QString& name, MidiReceiver receiver) override
    {
        auto port = open<RtMidiIn>(name, "in");
        if (!port)
            return nullptr;
        return std::make_unique<RtMidiInput>(std::move(port), holdingPortToken(std::move(receiver)),
                                             closer());
    }

    std::unique_ptr<MidiOutput> openOutput(const QString& name) override
    {
        auto port = open<RtMidiOut>(name, "out");
        if (!port)
            return nullptr;
        return paced(std::make_unique<RtMidiOutputPort>(std::move(port), closer()), name);
    }

protected:
    explicit RtMidiBackend(RtMidi::Api api) : m_api(api) {}

    bool anyPortOpen() const { return m_portToken.use_count() > 1; }

    /// The receiver of an input, which counts as an open port for as long as it is kept.
    MidiReceiver holdingPortToken(MidiReceiver receiver) const
    {
        return [receiver = std::move(receiver), token = m_portToken](MidiMessage message) {
            receiver(std::move(message));
        };
    }

    /// Feeds an open port, which counts as open for as long as it is kept, from a queue of its own.
    std::unique_ptr<MidiOutput> paced(std::unique_ptr<OutputPort> port, const QString& name)
    {
        return std::make_unique<PacedOutput>(
            std::move(port), byteTime(name), [this, token = m_portToken] { return usable(); }, flowing());
    }

    /// Whether a port may be opened now.
    bool mayOpen() { return usable() && answers(); }

    void closeListers(const PortCloser& closer = {})
    {
        const ClosePort close{closer};
        if (m_inputLister)
            close(m_inputLister.release());
        if (m_outputLister)
            close(m_outputLister.release());
    }

    /// Where the ports are closed; null closes them at once.
    virtual PortCloser closer() { return {}; }

    /// Whether an output's port takes what is sent now, asked on its queue; null when it always does. Each
    /// output has one of its own.
    virtual PacedOutput::Flowing flowing() { return {}; }

    /// Looks for the system's service.
    virtual bool available() = 0;

    /// Whether the service that was found is still there. Any thread.
    virtual bool usable() const = 0;

    /// Whether the service answers now, asked before opening a port, which would wait for its answer.
    virtual bool answers() { return true; }

    virtual QStringList offeredNames(const QStringList& names) const = 0;
    virtual std::chrono::microseconds byteTime(const QString& name) const = 0;

    /// The names of the service's ports, ours among them.
    virtual QStringList listedNames(MidiDirection direction) { return rawNames(lister(direction)); }

private:
    RtMidi& lister(MidiDirection direction)
    {
        if (!m_inputLister || !m_outputLister) {
            m_inputLister = std::make_unique<RtMidiIn>(m_api, kClientName);
            m_outputLister = std::make_unique<RtMidiOut>(m_api, kClientName);
        }
        if (direction == MidiDirection::Input)
            return *m_inputLister;
        return *m_outputLister;
    }

    template <typename Port>
    std::unique_ptr<Port> open(const QString& name, const char* ownName)
    {
        if (!mayOpen())
            return nullptr;
        try {
            auto port = std::make_unique<Port>(m_api, kClientName);
            const qsizetype index = offeredNames(rawNames(*port)).indexOf(name);
            if (index < 0)
                return nullptr;
            port->openPort(static_cast<unsigned>(index), ownName);
            return port;
        } catch (const RtMidiError& error) {
            qWarning("The MIDI port \"%s\" could not be opened: %s", qPrintable(name), error.what());
            return nullptr;
        }
    }

    RtMidi::Api m_api;
    std::shared_ptr<bool> m_portToken = std::make_shared<bool>(); ///< Every open port holds a copy.
    std::unique_ptr<RtMidiIn> m_inputLister;
    std::unique_ptr<RtMidiOut> m_outputLister;
};

class AlsaBackend : public RtMidiBackend {
public:
    AlsaBackend() : RtMidiBackend(RtMidi::LINUX_ALSA) {}

private:
    // Asking ALSA itself would print an error on a system without a sequencer.
    bool available() override { return QFileInfo(QStringLiteral("/dev/snd/seq")).isWritable(); }
    bool usable() const override { return true; }
    QStringList offeredNames(const QStringList& names) const override { return stableAlsaNames(names); }
    std::chrono::microseconds byteTime(const QString&) const override { return kCableByteTime; }
};

class JackBackend : public RtMidiBackend {
public:
    JackBackend() : RtMidiBackend(RtMidi::UNIX_JACK) {}
    ~JackBackend() override { closeListers(closer()); }

    std::unique_ptr<MidiInput> openInput(const QString& name, MidiReceiver receiver) override
    {
        if (!mayOpen())
            return nullptr;
        return JackInput::open(kClientName, name.toStdString(), holdingPortToken(std::move(receiver)),
                               closer());
    }

    std::unique_ptr<MidiOutput> openOutput(const QString& name) override
    {
        if (!mayOpen())
            return nullptr;
        auto port = JackOutput::open(kClientName, name.toStdString(), closer());
        if (!port)
            return nullptr;
        return paced(std::move(port), name);
    }

private:
    bool available() override
    {
        // Joining a server frees every client that the last one left behind, so those must be closed first.
        if (!m_server.running() && !anyPortOpen()) {
            closeListers();
            m_server.disconnect();
            m_server.connect();
        }
        return m_server.running();
    }

    bool usable() const override { return m_server.running(); }
    PortCloser closer() override
    {
        return [this](std::function<void()> closing) { m_server.close(std::move(closing)); };
    }
    PacedOutput::Flowing flowing() override
    {
        return [this, budget = std::make_shared<JackSendBudget>(m_server)](std::size_t bytes) {
            using enum PacedOutput::Flow;
            if (!m_server.cycling())
                return Stopped;
            return budget->take(bytes) ? Takes : Later;
        };
    }
    bool answers() override { return m_server.answers(); }
    bool takeAnswersAgain() override { return m_server.takeAnswersAgain(); }

    QStringList takeRemadePorts() override
    {
        QStringList names;
        for (const std::string& name : m_server.takeRegisteredPorts())
            names.append(QString::fromStdString(name));
        return names;
    }

    QStringList offeredNames(const QStringList& names) const override { return names; }

    // RtMidi asks the server for the whole list again for each name, which a studio of many ports would
    // pay for quadratically at every look.
    QStringList listedNames(MidiDirection direction) override
    {
        QStringList names;
        for (const std::string& name : m_server.midiPortNames(direction == MidiDirection::Input))
            names.append(QString::fromStdString(name));
        return names;
    }

    std::chrono::microseconds byteTime(const QString& name) const override
    {
        return m_server.isHardwarePort(name.toStdString()) ? kCableByteTime : kJackByteTime;
    }

    JackServer m_server{kClientName};
};

} // namespace

std::unique_ptr<MidiBackend> makeAlsaBackend()
{
    return std::make_unique<AlsaBackend>();
}

std::unique_ptr<MidiBackend> makeJackBackend()
{
    return std::make_unique<JackBackend>();
}

QStringList stableAlsaNames(const QStringList& names)
{
    static const QRegularExpression numbers(QStringLiteral(R"( \d+:\d+$)"));
    QStringList stable;
    QHash<QString, int> seen;
    for (QString name : names) {
        name.remove(numbers);
        const int count = ++seen[name];
        stable.append(count == 1 ? name : QStringLiteral("%1 #%2").arg(name).arg(count));
    }
    return stable;
}
