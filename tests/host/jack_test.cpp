#include "contracts/iprefs_query.h"
#include "host/midi/jack_output.h"
#include "host/midi/jack_server.h"
#include "host/midi/message_assembler.h"
#include "host/midi/simulated_backend.h"
#include "host/midi/system_backends.h"
#include "platform/transport/midi_proxy.h"
#include "platform/transport/midi_transport.h"
#include "platform/utilities/time_scale.h"
#include "tests/support/background_process.h"
#include "tests/support/editor_rig.h"
#include "tests/support/no_new_threads.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <gmock/gmock.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

/// How often anything in this process has asked a JACK server for its list of ports.
std::atomic<int> portListings{0};

/// Counts the calls, of the editor's code and of the libraries it uses alike.
extern "C" __attribute__((visibility("default"))) const char**
jack_get_ports(jack_client_t* client, const char* namePattern, const char* typePattern, unsigned long flags)
{
    using Real = const char** (*)(jack_client_t*, const char*, const char*, unsigned long);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "jack_get_ports"));
    ++portListings;
    return real(client, namePattern, typePattern, flags);
}

namespace {

constexpr char kModuleOut[] = "vanto-simulator-out:out";
constexpr char kModuleIn[] = "vanto-simulator-in:in";

bool editorSees(EditorRig& rig, const QString& port, bool output)
{
    rig.session().rescanPorts();
    rig.waitForPage();
    return std::ranges::count(TMIDITransport::ports(rig.api().MAPI_midiPort(0), output), port,
                              &MIDIPortInfo::name) == 1;
}

/// A server that ends before its clients leaves their semaphores in shared memory, where every later
/// look for a server would have to read past them, and a server that is stopped may leave its socket there,
/// which has every later start of the editor ask for a server that is gone. The test process removes its
/// own server's at its end, also those of a server shared with a group, whose names lack the user's number.
class ServerLeftovers {
public:
    explicit ServerLeftovers(QString server) : m_server(std::move(server)) {}
    ServerLeftovers(const ServerLeftovers&) = delete;
    ServerLeftovers& operator=(const ServerLeftovers&) = delete;
    ~ServerLeftovers()
    {
        QDir shared("/dev/shm");
        // Compared as they are, since a server's name may hold what a pattern takes for its own.
        const auto ours = [this](const QString& name) {
            if (name.startsWith("jack_" + m_server + "_"))
                return true;
            const QString semaphore = name.sliced(std::min<qsizetype>(name.size(), 9));
            return name.startsWith("jack_sem.") &&
                   (semaphore.startsWith(m_server + "_") || semaphore.contains("_" + m_server + "_"));
        };
        for (const QString& name : shared.entryList(QDir::Files | QDir::System))
            if (ours(name))
                shared.remove(name);
    }

private:
    QString m_server;
};

/// Every JACK server fills tens of MiB of shared memory as it starts, more than a small /dev/shm holds
/// for several at once, and a server that finds it full fails or hangs its clients. So the test processes of
/// a machine take turns: each holds a lock on the folder from its first server to its end.
void waitForOwnTurn()
{
    static const int folder = [] {
        const int descriptor = open("/dev/shm", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(descriptor, 0);
        if (descriptor >= 0) {
            EXPECT_EQ(flock(descriptor, LOCK_EX), 0);
        }
        return descriptor;
    }();
    (void)folder;
}

/// A server that is killed, as with a test process that its time limit ends, leaves its entry in the JACK
/// library's registry of servers, which holds eight; once they are taken, no server starts. The library
/// takes an entry back only for a server of the same name, so a test process clears the entries of servers
/// that have gone as it takes its turn.
void clearEntriesOfGoneServers()
{
    QFile registry("/dev/shm/jack-shm-registry");
    // Made by the first server that starts; a file made here would not be of its size, and servers would
    // fail.
    if (!registry.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return;
    constexpr qint64 kServers = 8;
    constexpr qint64 kFirstServer = 24;
    uchar* const bytes = registry.map(0, registry.size());
    if (!bytes)
        return;
    const auto word = [bytes](qint64 offset) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    const qint64 headerSize = registry.size() >= kFirstServer ? word(16) : 0;
    const qint64 entrySize = (headerSize - kFirstServer) / kServers;
    if (word(0) == 0x4A41434B && headerSize <= registry.size() && entrySize >= qint64(sizeof(pid_t))) {
        for (qint64 entry = kFirstServer; entry < kFirstServer + kServers * entrySize; entry += entrySize) {
            const pid_t server = word(entry);
            if (server > 0 && kill(server, 0) != 0 && errno == ESRCH)
                std::memset(bytes + entry, 0, entrySize);
        }
    }
    registry.unmap(bytes);
}

/// Has the JACK clients of this process use a server of their own, which is not started yet.
void chooseOwnServer()
{
    waitForOwnTurn();
    static const bool cleared = (clearEntriesOfGoneServers(), true);
    (void)cleared;
    const QString server = QString("vanto-test-%1").arg(QCoreApplication::applicationPid());
    static const ServerLeftovers leftovers(server);
    qputenv("JACK_DEFAULT_SERVER", server.toLocal8Bit());
    qputenv("JACK_NO_AUDIO_RESERVATION", "1");
}

/// Starts the server that chooseOwnServer() named, and waits until it takes clients.
/// `clockOffset` starts it in a time namespace whose monotonic clock is that many seconds apart from ours.
[[nodiscard]] bool startServer(std::optional<BackgroundProcess>& server, int period = 256,
                               std::optional<int> rate = {}, std::optional<long long> clockOffset = {},
                               int portMax = 32)
{
    // Synchronous, so that the server waits for a late client instead of dropping its period.
    // A few ports are enough, and each port that the server allows costs it shared memory.
    const QStringList rateArguments = rate ? QStringList{"-r", QString::number(*rate)} : QStringList();
    const QStringList arguments = QStringList{"--no-realtime",
                                              "--sync",
                                              "--timeout",
                                              "10000",
                                              "--port-max",
                                              QString::number(portMax),
                                              "--name",
                                              QString::fromLocal8Bit(qgetenv("JACK_DEFAULT_SERVER")),
                                              "-d",
                                              "dummy",
                                              "-p",
                                              QString::number(period)} +
                                  rateArguments;
    if (clockOffset)
        server.emplace("unshare", QStringList{"--time", "--monotonic", QString::number(*clockOffset),
                                              "--fork", "--kill-child=SIGTERM", "jackd"} +
                                      arguments);
    else
        server.emplace("jackd", arguments);
    const bool running = waitUntil([] {
        JackServer probe("probe");
        probe.connect();
        return probe.running();
    });
    if (!running)
        server.reset();
    return running;
}

/// Whether this machine lets us start a process with a clock of its own, in a time namespace.
bool timeNamespacesWork()
{
    BackgroundProcess probe("unshare", {"--time", "--monotonic", "1", "--fork", "true"});
    return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

/// Starts the simulated module on the server's ports, and waits until the editor sees both of them.
[[nodiscard]] bool startSimulator(EditorRig& rig, std::optional<BackgroundProcess>& simulator)
{
    simulator.emplace(buildPath("bin/vanto-simulator"), QStringList{"--device", "1"});
    return waitUntil([&] { return editorSees(rig, kModuleOut, false) && editorSees(rig, kModuleIn, true); });
}

/// A program of the test's own on the server: a JACK client with one MIDI port, which goes only with its
/// client, as the editor's ports do. (Taking a port away while its client still runs races the JACK
/// library's own thread, which may be going through that client's ports for a change in the graph that
/// any other client brings.) An input hands each event to `receive` on the server's thread, or keeps it
/// for `take`; an output sends what it is given in order, as fast as the cycles take it.
class PeerPort {
public:
    enum class Direction { In, Out };
    using Receiver = std::function<void(const Bytes&)>;

    PeerPort(std::string client, Direction direction, std::string port = {}, Receiver receive = {})
        : m_clientName(std::move(client)),
          m_portName(port.empty() ? direction == Direction::In ? "in" : "out" : std::move(port)),
          m_direction(direction), m_receive(std::move(receive))
    {
        if (m_direction == Direction::Out)
            m_queue = jack_ringbuffer_create(kQueueBytes);
        open();
    }
    ~PeerPort()
    {
        close();
        if (m_queue)
            jack_ringbuffer_free(m_queue);
    }
    PeerPort(const PeerPort&) = delete;
    PeerPort& operator=(const PeerPort&) = delete;

    [[nodiscard]] bool isOpen() const { return m_port != nullptr; }
    std::string name() const { return m_clientName + ":" + m_portName; }
    /// The server's frame at which the event that an input hands to `receive` came, within that call.
    jack_nframes_t frame() const { return m_frame; }

    /// Queues one event; false when the queue has no room for it.
    bool send(const Bytes& event)
    {
        const std::scoped_lock lock(m_sending);
        const auto size = static_cast<std::uint32_t>(event.size());
        if (jack_ringbuffer_write_space(m_queue) < sizeof size + event.size())
            return false;
        jack_ringbuffer_write(m_queue, reinterpret_cast<const char*>(&size), sizeof size);
        jack_ringbuffer_write(m_queue, reinterpret_cast<const char*>(event.data()), event.size());
        return true;
    }
    /// The oldest event received and not taken yet, if any.
    std::optional<Bytes> take()
    {
        const std::scoped_lock lock(m_receiving);
        if (m_received.empty())
            return std::nullopt;
        Bytes event = std::move(m_received.front());
        m_received.pop_front();
        return event;
    }

    /// Takes the port away with its client, as a module that is switched off.
    void close()
    {
        if (m_client)
            jack_client_close(m_client);
        m_client = nullptr;
        m_port = nullptr;
    }
    /// Comes again under the same names.
    void open()
    {
        close();
        m_client = jack_client_open(m_clientName.c_str(), JackNoStartServer, nullptr);
        if (!m_client)
            return;
        m_port = jack_port_register(m_client, m_portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                    m_direction == Direction::In ? JackPortIsInput : JackPortIsOutput, 0);
        if (!m_port || jack_set_process_callback(m_client, &PeerPort::process, this) != 0 ||
            jack_activate(m_client) != 0)
            close();
    }

private:
    static constexpr std::size_t kQueueBytes = 1 << 16;

    static int process(jack_nframes_t frames, void* data)
    {
        auto* const self = static_cast<PeerPort*>(data);
        void* const buffer = jack_port_get_buffer(self->m_port, frames);
        if (self->m_direction == Direction::In) {
            const jack_nframes_t cycle = jack_last_frame_time(self->m_client);
            for (std::uint32_t index = 0, count = jack_midi_get_event_count(buffer); index < count; ++index) {
                jack_midi_event_t event;
                if (jack_midi_event_get(&event, buffer, index) != 0)
                    continue;
                self->m_frame = cycle + event.time;
                Bytes bytes(event.buffer, event.buffer + event.size);
                if (self->m_receive) {
                    self->m_receive(bytes);
                } else {
                    const std::scoped_lock lock(self->m_receiving);
                    self->m_received.push_back(std::move(bytes));
                }
            }
            return 0;
        }
        jack_midi_clear_buffer(buffer);
        std::uint32_t size = 0;
        while (jack_ringbuffer_peek(self->m_queue, reinterpret_cast<char*>(&size), sizeof size) ==
                   sizeof size &&
               jack_ringbuffer_read_space(self->m_queue) >= sizeof size + size) {
            jack_midi_data_t* const event = jack_midi_event_reserve(buffer, 0, size);
            if (!event)
                break; // the rest goes in the next cycle
            jack_ringbuffer_read_advance(self->m_queue, sizeof size);
            jack_ringbuffer_read(self->m_queue, reinterpret_cast<char*>(event), size);
        }
        return 0;
    }

    std::string m_clientName;
    std::string m_portName;
    Direction m_direction;
    Receiver m_receive;
    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
    jack_ringbuffer_t* m_queue = nullptr;
    jack_nframes_t m_frame = 0;
    std::mutex m_sending;
    std::mutex m_receiving;
    std::deque<Bytes> m_received;
};

/// Sends a bank to the simulated module on the server's ports, and receives it back.
void sendAndReceiveBank(EditorRig& rig)
{
    rig.api().MAPI_midiPort(0)->bindPorts(MidiSystem::identifierOf(kModuleOut, MidiDirection::Input),
                                          MidiSystem::identifierOf(kModuleIn, MidiDirection::Output), 0);
    constexpr int kVoices = 128;
    for (int number = 0; number < kVoices; ++number)
        rig.putVoice(0, number, rig.module().storedVoice(7, number));
    rig.sendBank(0);
    for (int number = 0; number < kVoices; ++number)
        rig.putVoice(0, number, zeph::Voice(zeph::Kind::Normal));
    rig.receiveBank(0);
    for (int number = 0; number < kVoices; ++number)
        ASSERT_EQ(rig.storedRecord(0, number), rig.module().storedVoice(7, number).record()) << number;
}

/// A module of the test's own on two JACK ports: it answers the identity request for any device number,
/// as a module does that takes a bank at full speed, and counts the bytes that reach it.
class CountingModule {
public:
    static constexpr char kIn[] = "vanto-test-peer-in:in";
    static constexpr char kOut[] = "vanto-test-peer-out:out";

    std::size_t bytes() const { return m_bytes; }
    /// Takes the input port away, as a module that is switched off.
    void unplug() { m_in.close(); }
    /// Takes it away and brings it back under the same name at once, as a module that restarts.
    void restart() { m_in.open(); }

    /// Binds the editor's main pair to this module, once it sees the ports.
    [[nodiscard]] bool join(EditorRig& rig)
    {
        if (!waitUntil([&] { return editorSees(rig, kIn, true) && editorSees(rig, kOut, false); }))
            return false;
        rig.api().MAPI_midiPort(0)->bindPorts(MidiSystem::identifierOf(kOut, MidiDirection::Input),
                                              MidiSystem::identifierOf(kIn, MidiDirection::Output), 0);
        return true;
    }

private:
    void take(const Bytes& message)
    {
        m_bytes += message.size();
        const Bytes request{0xF0, 0x7E, message.size() > 2 ? message[2] : std::uint8_t{0}, 0x06, 0x01, 0xF7};
        if (message == request)
            m_out.send(
                {0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x7D, 0x00, 0x0C, 0x2A, 0x05, 0x00, 0x00, 0x00, 0x7F, 0xF7});
    }

    std::atomic<std::size_t> m_bytes = 0;
    PeerPort m_out{"vanto-test-peer-out", PeerPort::Direction::Out};
    PeerPort m_in{
        "vanto-test-peer-in", PeerPort::Direction::In, {}, [this](const Bytes& message) { take(message); }};
};

/// What the server had taken before a look may still arrive after it: at most one period.
constexpr std::size_t kOnePeriod = 1024;

/// The bytes that the module holds once no more arrive.
void waitUntilSettled(const CountingModule& module, std::size_t& total)
{
    ASSERT_TRUE(waitUntil([&] {
        QTest::qWait(200);
        return std::exchange(total, module.bytes()) == total;
    }));
}

QString transmitStatus(QDialog& dialog)
{
    return child<QGroupBox>(&dialog, "GroupBox").title();
}

/// The server itself, also where `unshare` started it as its only child.
pid_t serverOf(const BackgroundProcess& process)
{
    const auto pid = static_cast<pid_t>(process.processId());
    if (process.program() != "unshare")
        return pid;
    QFile children(QString("/proc/%1/task/%1/children").arg(pid));
    pid_t child = 0;
    EXPECT_TRUE(waitUntil([&] {
        children.close();
        child = children.open(QIODevice::ReadOnly) ? children.readAll().trimmed().toInt() : 0;
        return child > 0;
    }));
    return child;
}

/// Stops the server (as by SIGSTOP) for as long as it lives. Should the editor still wait for it long after
/// its patience, a guard lets the server go on after 30 s and records that it had to.
class StoppedServer {
public:
    StoppedServer(const BackgroundProcess& server, std::atomic<bool>& rescued)
        : m_server(static_cast<pid_t>(server.processId()))
    {
        kill(m_server, SIGSTOP);
        m_guard = std::jthread([this, &rescued](const std::stop_token& stop) {
            std::mutex mutex;
            std::condition_variable_any never;
            std::unique_lock lock(mutex);
            if (!never.wait_for(lock, stop, std::chrono::seconds(30), [] { return false; }))
                rescued = rescued || !stop.stop_requested();
            kill(m_server, SIGCONT);
        });
    }

private:
    pid_t m_server;
    std::jthread m_guard;
};

/// How many ports of the editor's clients a server lists, as another client of it sees them.
int editorPortsSeenBy(jack_client_t* probe)
{
    const char** names = jack_get_ports(probe, "^vanto-editor", nullptr, 0);
    int count = 0;
    for (const char** name = names; name && *name; ++name)
        ++count;
    jack_free(static_cast<void*>(names));
    return count;
}

/// The host's MIDI ports with only the JACK back end, as the editor has them.
void startJackMidi(std::optional<MidiSystem>& midi)
{
    std::vector<std::unique_ptr<MidiBackend>> backends;
    backends.push_back(makeJackBackend());
    midi.emplace(std::move(backends));
}

/// The ports of the sender and the module that some tests make on the server, as the editor names them.
QUuid senderInput()
{
    return MidiSystem::identifierOf("vanto-test-sender:out", MidiDirection::Input);
}
QUuid moduleOutput()
{
    return MidiSystem::identifierOf("vanto-test-module:in", MidiDirection::Output);
}

} // namespace

// A busy studio has hundreds of ports, and every look at them, one each two seconds, would otherwise ask the
// server for all of them once for each.
TEST(Jack, AStudioOfManyPortsIsListedInOneRequestADirection)
{
    chooseOwnServer();
    std::optional<BackgroundProcess> server;
    constexpr int kPorts = 300;
    ASSERT_TRUE(startServer(server, 256, {}, {}, 2 * kPorts));
    jack_client_t* const studio = jack_client_open("vanto-test-studio", JackNoStartServer, nullptr);
    ASSERT_NE(studio, nullptr);
    const auto closeStudio = qScopeGuard([studio] { jack_client_close(studio); });
    for (int i = 0; i < kPorts; ++i) {
        const bool source = i % 3 != 0;
        ASSERT_NE(jack_port_register(studio, ("port " + std::to_string(i)).c_str(), JACK_DEFAULT_MIDI_TYPE,
                                     source ? JackPortIsOutput : JackPortIsInput, 0),
                  nullptr);
    }
    ASSERT_EQ(jack_activate(studio), 0);

    const std::unique_ptr<MidiBackend> backend = makeJackBackend();
    for (const MidiDirection direction : {MidiDirection::Input, MidiDirection::Output}) {
        const QStringList first = backend->portNames(direction); // joins the server on the way
        const int before = portListings;
        const QStringList names = backend->portNames(direction);
        EXPECT_LE(portListings - before, 1);
        EXPECT_EQ(names, first);
        const bool sources = direction == MidiDirection::Input;
        EXPECT_EQ(names.size(), sources ? kPorts - kPorts / 3 : kPorts / 3);
        EXPECT_EQ(names.value(0), sources ? "vanto-test-studio:port 1" : "vanto-test-studio:port 0");
        EXPECT_EQ(names.value(names.size() - 1),
                  sources ? "vanto-test-studio:port 299" : "vanto-test-studio:port 297");
    }
}

TEST(Jack, ABankSentAtFullSpeedComesBackIdentical)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    setTimeScale(10); // a busy machine must not look like a silent module

    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    std::optional<BackgroundProcess> simulator;
    ASSERT_TRUE(startSimulator(rig, simulator));
    sendAndReceiveBank(rig);

    server.reset();
    EXPECT_TRUE(waitUntil([&] { return !editorSees(rig, kModuleIn, true); }));
    rig.setValue({0x41, 0x00, 0x20}, 1);
}

// A server in a time namespace of its own, as in another container, counts its cycles on a clock that is
// not ours. One whose clock runs behind ours is not taken for a stopped server: a bank leaves at full speed
// and comes back whole.
TEST(Jack, ABankGoesToAServerWhoseClockRunsBehindOurs)
{
    chooseOwnServer();
    if (!timeNamespacesWork())
        GTEST_SKIP() << "no time namespaces here";
    using namespace std::chrono;
    // A clock cannot be put back before the machine started.
    const auto uptime = duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
    EditorRig rig({.jackPorts = true});
    setTimeScale(10); // a busy machine must not look like a silent module
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server, 256, {}, -std::min<long long>(3600, uptime - 60)));
    std::optional<BackgroundProcess> simulator;
    ASSERT_TRUE(startSimulator(rig, simulator));
    sendAndReceiveBank(rig);
    // The program that started the server waits for it.
    kill(serverOf(*server), SIGTERM);
}

TEST(Jack, ASystemExclusiveMessageCutOffAtTheSenderIsDropped)
{
    chooseOwnServer();
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    PeerPort sender("vanto-test-sender", PeerPort::Direction::Out);
    ASSERT_TRUE(sender.isOpen());

    std::mutex mutex;
    std::vector<std::string> received;
    std::vector<std::unique_ptr<MidiBackend>> backends;
    backends.push_back(makeJackBackend());
    MidiSystem midi(std::move(backends));
    midi.setListener([&](uint32_t, const MidiMessage& message) {
        const std::scoped_lock lock(mutex);
        received.push_back(toHex(message));
    });
    const QUuid input = MidiSystem::identifierOf("vanto-test-sender:out", MidiDirection::Input);
    ASSERT_TRUE(waitUntil([&] { return midi.rescan(), midi.open(input); }));
    // The server may join the two ports a few cycles later, and drop what is sent before.
    constexpr char kPing[] = "81 00 00";
    int polls = 0;
    ASSERT_TRUE(waitUntil([&] {
        if (polls++ % 50 == 0) {
            sender.send(fromHex(kPing));
        }
        const std::scoped_lock lock(mutex);
        return !received.empty();
    }));

    // A real-time byte may stand anywhere, even inside another message.
    const std::string dump = "F0 7D 01 70 10 41 00 20 00 01 0C 32 F7";
    const std::vector<std::string> messages{"F0 7D 01 70 10 41 00", "90 3C 40", "F0 7D 01 70", "FA",
                                            "F0 7D 01 70 10 41 00 20 FC 00 01 0C 32 F7"};
    for (const std::string& message : messages)
        sender.send(fromHex(message));
    // The message after them shows that nothing else is on its way.
    sender.send(fromHex("80 3C 00"));
    ASSERT_TRUE(waitUntil([&] {
        const std::scoped_lock lock(mutex);
        return !received.empty() && received.back() == "80 3C 00";
    }));
    {
        const std::scoped_lock lock(mutex);
        std::erase(received, kPing);
        EXPECT_THAT(received, testing::ElementsAre("90 3C 40", "FA", "FC", dump, "80 3C 00"));
        received.clear();
    }

    // One that goes on in events of data bytes far beyond any dump, as from a sender that never ends it,
    // holds back nothing that comes after it.
    sender.send(fromHex("F0 7D 01 70"));
    const Bytes data(256, 0x11);
    for (std::size_t sent = 0; sent < 200 * MessageAssembler::kLongestExclusive; sent += data.size()) {
        while (!sender.send(data))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    sender.send(fromHex("90 3C 40"));
    ASSERT_TRUE(waitUntil([&] {
        const std::scoped_lock lock(mutex);
        return !received.empty();
    }));
    const std::scoped_lock lock(mutex);
    EXPECT_THAT(received, testing::ElementsAre("90 3C 40"));
}

TEST(Jack, PortsThatAreNoLongerChosenAreClosed)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    std::optional<BackgroundProcess> simulator;
    ASSERT_TRUE(startSimulator(rig, simulator));
    jack_client_t* const probe = jack_client_open("vanto-test-probe", JackNoStartServer, nullptr);
    ASSERT_TRUE(probe);
    const auto connections = [probe] {
        int count = 0;
        for (const char* name : {kModuleOut, kModuleIn}) {
            const char** peers = jack_port_get_all_connections(probe, jack_port_by_name(probe, name));
            for (const char** peer = peers; peer && *peer; ++peer)
                ++count;
            jack_free(static_cast<void*>(peers));
        }
        return count;
    };

    auto* const ports = rig.api().MAPI_midiPort(0);
    ports->bindPorts(MidiSystem::identifierOf(kModuleOut, MidiDirection::Input),
                     MidiSystem::identifierOf(kModuleIn, MidiDirection::Output), 0);
    EXPECT_TRUE(waitUntil([&] { return connections() == 2; }));
    ports->bindPorts(MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Input),
                     MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Output), 0);
    EXPECT_TRUE(waitUntil([&] { return connections() == 0; }, 5000));
    rig.setValue({0x41, 0x00, 0x20}, 1);
    EXPECT_EQ(rig.module().value({0x41, 0x00, 0x20}), 1);
    jack_client_close(probe);
}

TEST(Jack, TheModulesPortsAreFoundOnAServerSharedWithAGroup)
{
    chooseOwnServer();
    // Such a server and its clients name their files without the user's number.
    qputenv("JACK_PROMISCUOUS_SERVER", QByteArray::number(getgid()));
    const auto unshared = qScopeGuard([] { qunsetenv("JACK_PROMISCUOUS_SERVER"); });
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    std::optional<BackgroundProcess> simulator;
    EXPECT_TRUE(startSimulator(rig, simulator));
}

// A port that goes and is made again between two looks at the ports keeps its name in every list, but
// what was joined to it is not any more.
TEST(Jack, APortMadeAgainBetweenTwoLooksIsJoinedAgain)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    const auto makeModule = [] {
        return std::make_unique<PeerPort>("vanto-test-module", PeerPort::Direction::In);
    };
    std::unique_ptr<PeerPort> module = makeModule();
    const QString name = "vanto-test-module:in";
    ASSERT_TRUE(waitUntil([&] { return editorSees(rig, name, true); }));
    rig.api().MAPI_midiPort(0)->bindPorts(
        MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Input),
        MidiSystem::identifierOf(name, MidiDirection::Output), 0);
    const auto arrives = [&](int level, int timeoutMilliseconds = 10000) {
        rig.setValue({0x41, 0x00, 0x20}, level);
        return waitUntil(
            [&] {
                const std::optional<Bytes> message = module->take();
                return message && message->size() > 2 && (*message)[message->size() - 2] == level;
            },
            timeoutMilliseconds);
    };
    ASSERT_TRUE(arrives(11));

    module.reset();
    module = makeModule();
    // The server tells of the new port on a thread of its own, which a loaded machine may delay past the
    // first look: look again, sending a change each time, until one arrives.
    int level = 12;
    EXPECT_TRUE(waitUntil(
        [&] {
            rig.session().rescanPorts();
            level = level == 12 ? 14 : 12;
            return arrives(level, 250);
        },
        10000));

    // Chosen while it is away, which fails, and then made again.
    module.reset();
    rig.api().MAPI_midiPort(0)->bindPorts(
        MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Input),
        MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Output), 0);
    rig.api().MAPI_midiPort(0)->bindPorts(
        MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Input),
        MidiSystem::identifierOf(name, MidiDirection::Output), 0);
    module = makeModule();
    rig.session().rescanPorts();
    const HostSite::BindingCall added{HXBindOperation::Add,
                                      MidiSystem::identifierOf(name, MidiDirection::Output)};
    EXPECT_TRUE(waitUntil([&] { return rig.session().site().bindingCalls().back() == added; }, 10000));
    EXPECT_TRUE(arrives(13));
}

TEST(Jack, TheSetupDialogStaysOnTheScreenWhateverTheNamesOfThePorts)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    const std::string longName(200, 'W');
    const PeerPort port("vanto-test-long", PeerPort::Direction::Out, longName);
    ASSERT_TRUE(port.isOpen());
    const QString name = QString::fromStdString("vanto-test-long:" + longName);
    ASSERT_TRUE(waitUntil([&] { return editorSees(rig, name, false); }));
    rig.api().MAPI_midiPort(0)->bindPorts(MidiSystem::identifierOf(name, MidiDirection::Input), {}, 0);

    rig.dialogs().expect({}, [&](QDialog& dialog) {
        const QRect screen = dialog.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().width();
        const auto& input = child<QComboBox>(&dialog, "MIDIInComboBox");
        EXPECT_EQ(input.currentText(), name);
        EXPECT_EQ(input.toolTip(), name);
        dialog.reject();
    });
    rig.open(DialogsCommand::Setup);
    EXPECT_TRUE(rig.dialogs().finished());
}

// At an interval of 0 the bank is queued for the port in a moment, and leaves at the port's pace after that.
TEST(Jack, ATransmitSucceedsOnlyOnceItsBytesHaveLeftAndFailsWhenThePortGoesFirst)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    std::optional<CountingModule> module(std::in_place);
    ASSERT_TRUE(module->join(rig));

    std::size_t atSuccess = 0;
    rig.dialogs().expect("Transmit", [&](QDialog& dialog) {
        pressButton(dialog, "Start");
        EXPECT_TRUE(waitUntil([&] { return child(&dialog, "StartButton").isVisible(); }));
        atSuccess = module->bytes();
        EXPECT_EQ(transmitStatus(dialog), "Transmit completed successfully");
        dialog.reject();
    });
    rig.open(DialogsCommand::TransmitVoice);
    std::size_t total = 0;
    ASSERT_NO_FATAL_FAILURE(waitUntilSettled(*module, total));
    // The port has taken all, of which the server's last period may still be on its way.
    EXPECT_GT(atSuccess + kOnePeriod, total);

    // A module joins afresh, and once a quarter of the bank has gone `meanwhile` happens to it and the ports
    // are looked at again; `check` sees the dialog once the transmit has ended. Without `look`, it happens
    // near the bank's end, which the editor's own next look at the ports is unlikely to come before.
    const auto interruptTransmit = [&](const std::function<void()>& meanwhile,
                                       const std::function<void(QDialog&)>& check, bool look = true) {
        module.emplace();
        ASSERT_TRUE(module->join(rig));
        rig.dialogs().expect("Transmit", [&](QDialog& dialog) {
            pressButton(dialog, "Start");
            const std::size_t before = look ? total / 4 : total - total / 10;
            ASSERT_TRUE(waitUntil([&] { return module->bytes() > before; }));
            meanwhile();
            if (look)
                rig.session().rescanPorts();
            EXPECT_TRUE(waitUntil([&] { return child(&dialog, "StartButton").isVisible(); }));
            check(dialog);
            dialog.reject();
        });
        rig.open(DialogsCommand::TransmitVoice);
    };

    // The module goes while the bank is still on its way.
    ASSERT_NO_FATAL_FAILURE(interruptTransmit([&] { module->unplug(); },
                                              [&](QDialog& dialog) {
                                                  EXPECT_LT(module->bytes(), total);
                                                  EXPECT_EQ(transmitStatus(dialog), "No MIDI output port");
                                              }));

    // It goes and comes back between two looks at the ports: the rest of the bank went nowhere, whether it
    // was queued at once or goes out message by message, each send after the loss. Whether the dialog finds
    // the port listed again by then decides which of its two failures it tells.
    // The same where the bank has all been handed over before the next look.
    const auto failedOnThePort = testing::AnyOf("No MIDI output port", "Bulk Data Transmit Error!");
    for (const auto& [interval, look] : {std::pair{0, true}, {1, true}, {0, false}}) {
        rig.api().MAPI_prefs()->setValue(PrefDumpTransmitInterval, interval);
        ASSERT_NO_FATAL_FAILURE(interruptTransmit([&] { module->restart(); },
                                                  [&](QDialog& dialog) {
                                                      EXPECT_LT(module->bytes(), total)
                                                          << "at an interval of " << interval << ", look "
                                                          << look;
                                                      EXPECT_THAT(transmitStatus(dialog), failedOnThePort)
                                                          << "at an interval of " << interval << ", look "
                                                          << look;
                                                  },
                                                  look));
    }
    EXPECT_TRUE(rig.dialogs().finished());
}

// With cycles that last longer than a third of the patience, a port that has been handed all that the
// library may hold waits for longer than that; its server goes on all the while, so the end still hands
// everything over.
TEST(Jack, WhatAPortHoldsBackWhileItsServerGoesOnIsStillSentAtTheEnd)
{
    chooseOwnServer();
    setTimeScale(0.25);
    std::optional<BackgroundProcess> server;
    // Cycles of about 370 ms.
    ASSERT_TRUE(startServer(server, 8192, 22050));
    std::atomic<std::size_t> bytes = 0;
    const PeerPort module("vanto-test-first", PeerPort::Direction::In, {},
                          [&bytes](const Bytes& message) { bytes += message.size(); });

    std::vector<std::unique_ptr<MidiBackend>> backends;
    backends.push_back(makeJackBackend());
    std::optional<MidiSystem> midi(std::in_place, std::move(backends));
    const QUuid output = MidiSystem::identifierOf("vanto-test-first:in", MidiDirection::Output);
    ASSERT_TRUE(waitUntil([&] { return midi->rescan(), midi->open(output); }));
    const std::vector<MIDIPortInfo> ports = midi->ports(MidiDirection::Output);
    const auto port = std::ranges::find(ports, output, &MIDIPortInfo::id);
    ASSERT_NE(port, ports.end());
    MidiMessage dump(200, 0x10);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    // Twice what may wait in the library.
    constexpr int kCount = 80;
    for (int i = 0; i < kCount; ++i)
        midi->send(port->hostId, dump);
    midi.reset();
    EXPECT_TRUE(waitUntil([&] { return bytes == kCount * dump.size(); }, 5000)) << bytes;
}

// Cycles far longer than the pace of a transfer keep its messages as far apart on the wire as they were
// handed, rather than all at the start of the next cycle. So do messages that had to wait while their port
// had been handed enough over the last cycles, as large ones at a short pace.
TEST(Jack, MessagesKeepTheirPaceAcrossCyclesLongerThanIt)
{
    chooseOwnServer();
    constexpr jack_nframes_t kRate = 48000;
    constexpr std::chrono::milliseconds kPace{5};
    struct Case {
        int period;
        std::size_t size;
        int count;
    };
    // Cycles of about 85 ms, and of 170 ms with more than the port may be handed over three of them.
    for (const auto& [period, size, count] : {Case{4096, 4, 40}, Case{8192, 200, 120}}) {
        SCOPED_TRACE(period);
        std::optional<BackgroundProcess> server;
        ASSERT_TRUE(startServer(server, period, kRate));
        std::mutex mutex;
        std::vector<std::pair<jack_nframes_t, Bytes>> arrived;
        std::optional<PeerPort> module;
        module.emplace("vanto-test-first", PeerPort::Direction::In, std::string{}, [&](const Bytes& message) {
            const std::scoped_lock lock(mutex);
            arrived.emplace_back(module->frame(), message);
        });

        std::optional<MidiSystem> midi;
        startJackMidi(midi);
        const QUuid output = MidiSystem::identifierOf("vanto-test-first:in", MidiDirection::Output);
        ASSERT_TRUE(waitUntil([&] { return midi->rescan(), midi->open(output); }));
        const std::vector<MIDIPortInfo> ports = midi->ports(MidiDirection::Output);
        const auto port = std::ranges::find(ports, output, &MIDIPortInfo::id);
        ASSERT_NE(port, ports.end());

        MidiMessage message(size, 0x10);
        message.front() = 0xF0;
        message.back() = 0xF7;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            std::this_thread::sleep_until(start + i * kPace);
            message[1] = static_cast<std::uint8_t>(i);
            midi->send(port->hostId, message);
        }
        ASSERT_TRUE(waitUntil([&] {
            const std::scoped_lock lock(mutex);
            return arrived.size() == std::size_t(count);
        }));
        midi.reset();

        const std::scoped_lock lock(mutex);
        std::vector<jack_nframes_t> gaps;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(arrived[i].second[1], i);
            if (i > 0)
                gaps.push_back(arrived[i].first - arrived[i - 1].first);
        }
        // A busy machine hands many of them late, and so closer to the next; most keep nearly their pace.
        // Unpaced, they would share the start of a cycle, or follow each other by their bytes' time alone.
        std::ranges::nth_element(gaps, gaps.begin() + gaps.size() / 2);
        EXPECT_GE(gaps[gaps.size() / 2], kRate * 7 / 2000) << "median gap in frames";
        module.reset();
    }
}

// The server that JACK_DEFAULT_SERVER names is joined whatever its name holds: spaces, letters beyond
// ASCII, and what a file pattern would take for its own.
TEST(Jack, AServerIsJoinedWhateverItsName)
{
    chooseOwnServer();
    const QByteArray own = qgetenv("JACK_DEFAULT_SERVER");
    const auto restore = qScopeGuard([&] { qputenv("JACK_DEFAULT_SERVER", own); });
    for (const char* suffix : {" st\xc3\xbc"
                               "dio 2",
                               "[1]*?"}) {
        const QByteArray name = own + suffix;
        const ServerLeftovers leftovers(QString::fromUtf8(name));
        qputenv("JACK_DEFAULT_SERVER", name);
        std::optional<BackgroundProcess> server;
        EXPECT_TRUE(startServer(server)) << name.constData();
    }
}

// A stopped server takes connections and answers nothing, so every call that asks it would wait until it
// goes on. Neither the start nor the choice of a port waits for it longer than the patience, and the
// editor joins the port once the server answers again.
TEST(Jack, AServerThatStopsAnsweringHoldsUpNeitherTheStartNorTheChoiceOfAPort)
{
    chooseOwnServer();
    setTimeScale(0.25);
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    PeerPort module("vanto-test-module", PeerPort::Direction::In);
    const QString name = "vanto-test-module:in";

    std::atomic<bool> rescued = false;
    std::optional<EditorRig> rig;
    {
        const StoppedServer stopped(*server, rescued);
        rig.emplace(RigOptions{.jackPorts = true});
    }
    EXPECT_FALSE(rescued);
    ASSERT_TRUE(waitUntil([&] { return editorSees(*rig, name, true); }));

    const auto choose = [&](const QString& output) {
        rig->api().MAPI_midiPort(0)->bindPorts(
            MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Input),
            MidiSystem::identifierOf(output, MidiDirection::Output), 0);
    };
    choose(SimulatedBackend::kPortName);
    {
        const StoppedServer stopped(*server, rescued);
        choose(name);
    }
    EXPECT_FALSE(rescued);
    rig->session().rescanPorts();
    const HostSite::BindingCall added{HXBindOperation::Add,
                                      MidiSystem::identifierOf(name, MidiDirection::Output)};
    ASSERT_TRUE(waitUntil([&] { return rig->session().site().bindingCalls().back() == added; }, 10000));
    rig->setValue({0x41, 0x00, 0x20}, 21);
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::optional<Bytes> message = module.take();
            return message && message->size() > 2 && (*message)[message->size() - 2] == 21;
        },
        10000));
}

// Closing a port asks the server too: a stopped one holds neither the window, where an input is closed when
// another is chosen, nor the end of the program, which closes what is still open. What could not be closed
// then is closed once the server goes on.
TEST(Jack, AServerThatStopsAnsweringHoldsUpNeitherTheClosingOfAPortNorTheEnd)
{
    chooseOwnServer();
    setTimeScale(0.25);
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    const PeerPort sender("vanto-test-sender", PeerPort::Direction::Out);
    const PeerPort module("vanto-test-module", PeerPort::Direction::In);
    jack_client_t* const probe = jack_client_open("vanto-test-probe", JackNoStartServer, nullptr);
    ASSERT_TRUE(probe);
    const auto ourPorts = [probe] { return editorPortsSeenBy(probe); };

    std::optional<MidiSystem> midi;
    startJackMidi(midi);
    const QUuid input = senderInput();
    const QUuid output = moduleOutput();
    ASSERT_TRUE(waitUntil([&] { return midi->rescan(), midi->open(input) && midi->open(output); }));
    ASSERT_EQ(ourPorts(), 2);

    std::atomic<bool> rescued = false;
    {
        const StoppedServer stopped(*server, rescued);
        midi->close(input);
        EXPECT_FALSE(rescued);
        midi.reset();
        EXPECT_FALSE(rescued);
    }
    EXPECT_TRUE(waitUntil([&] { return ourPorts() == 0; }, 10000));
    jack_client_close(probe);
}

// A stopped server empties no buffer, so what is queued for its ports never leaves. A stop, a change of port
// and the end give it up within the patience, where a running server still gets all of it at the end. With
// long cycles, a port is fed more between two of them, and between the last one and the moment the stop
// shows, than the MIDI library's buffer holds; none of it may fill that buffer.
TEST(Jack, WhatIsQueuedForAStoppedServerHoldsUpNeitherAStopNorAChangeOfPortNorTheEnd)
{
    chooseOwnServer();
    const QUuid toFirst = MidiSystem::identifierOf("vanto-test-first:in", MidiDirection::Output);
    const QUuid toSecond = MidiSystem::identifierOf("vanto-test-second:in", MidiDirection::Output);
    // Long system-exclusive messages, and short ones, for which the library keeps the most beside their
    // bytes.
    const MidiMessage note{0x90, 0x40, 0x40};
    MidiMessage dump(200, 0x10);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    // More than the port's buffer holds.
    constexpr std::size_t kQueued = 60'000;

    // Periods of about 5 and 85 ms at the dummy driver's rate.
    for (const int period : {256, 4096}) {
        SCOPED_TRACE(period);
        setTimeScale(1);
        std::optional<BackgroundProcess> server;
        ASSERT_TRUE(startServer(server, period));
        std::atomic<std::size_t> firstBytes = 0;
        const PeerPort first("vanto-test-first", PeerPort::Direction::In, {},
                             [&firstBytes](const Bytes& message) { firstBytes += message.size(); });
        const PeerPort second("vanto-test-second", PeerPort::Direction::In, {}, [](const Bytes&) {});
        ASSERT_TRUE(first.isOpen() && second.isOpen());
        std::optional<MidiSystem> midi;
        const auto start = [&] {
            std::vector<std::unique_ptr<MidiBackend>> backends;
            backends.push_back(makeJackBackend());
            midi.emplace(std::move(backends));
        };
        const auto portId = [&](const QUuid& output) {
            std::uint32_t id = 0;
            for (const MIDIPortInfo& port : midi->ports(MidiDirection::Output))
                if (port.id == output)
                    id = port.hostId;
            return id;
        };
        const auto fill = [&](const QUuid& output, const MidiMessage& message) {
            const std::uint32_t id = portId(output);
            for (std::size_t sent = 0; sent < kQueued; sent += message.size())
                midi->send(id, message);
        };

        start();
        ASSERT_TRUE(waitUntil([&] { return midi->rescan(), midi->open(toFirst); }));
        fill(toFirst, dump);
        const std::uint32_t id = portId(toFirst);
        for (int i = 0; i < 5000; ++i)
            midi->send(id, note);
        midi.reset();
        EXPECT_TRUE(waitUntil([&] { return firstBytes == kQueued + 5000 * note.size(); }, 5000))
            << firstBytes;

        // Only the patience for the server that is stopped below is shortened.
        setTimeScale(0.25);
        start();
        ASSERT_TRUE(waitUntil([&] { return midi->rescan(), midi->open(toFirst) && midi->open(toSecond); }));
        std::atomic<bool> rescued = false;
        for (const MidiMessage& message : {dump, note}) {
            // The server stops while its ports are being fed.
            fill(toFirst, message);
            QTest::qWait(20);
            const StoppedServer stopped(*server, rescued);
            // Long enough to fill the port's buffer at the pace of a JACK port.
            QTest::qWait(500);
            midi->discardQueued(toFirst);
            EXPECT_TRUE(waitUntil([&] { return midi->outputState(toFirst) == HXOutputState::Left; }, 5000));
        }
        {
            const StoppedServer stopped(*server, rescued);
            fill(toFirst, note);
            fill(toSecond, dump);
            midi->close(toFirst);
            midi.reset();
        }
        EXPECT_FALSE(rescued);
        // The closings that the stop held up end now.
        jack_client_t* const probe = jack_client_open("vanto-test-probe", JackNoStartServer, nullptr);
        ASSERT_TRUE(probe);
        EXPECT_TRUE(waitUntil([&] { return editorPortsSeenBy(probe) == 0; }, 10000));
        jack_client_close(probe);
    }
}

// A whole-device upload ends as a transmit does: once all of it has left, or with an error when the port
// goes.
TEST(Jack, AnUploadCompletesOnlyOnceItsBytesHaveLeftAndFailsWhenThePortGoesFirst)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    std::optional<CountingModule> module(std::in_place);
    ASSERT_TRUE(module->join(rig));
    const auto upload = [&](const std::function<void()>& meanwhile) {
        return rig.recall("Recall to Module...", "Normal User 1", [&](QDialog&) { meanwhile(); });
    };

    std::size_t atSuccess = 0;
    EXPECT_EQ(upload([] {}), "Completed upload of Normal User 1");
    atSuccess = module->bytes();
    std::size_t total = 0;
    ASSERT_NO_FATAL_FAILURE(waitUntilSettled(*module, total));
    EXPECT_GT(atSuccess + kOnePeriod, total);

    module.emplace();
    ASSERT_TRUE(module->join(rig));
    EXPECT_EQ(upload([&] {
                  ASSERT_TRUE(waitUntil([&] { return module->bytes() > total / 4; }));
                  module->unplug();
                  rig.session().rescanPorts();
              }),
              "The transfer was interrupted!");
    EXPECT_LT(module->bytes(), total);
}

// At an interval of 0 most of the bank still waits in the host's queue when the user stops it.
TEST(Jack, AStopEndsATransmitAlsoWhereTheBankStillWaitsForThePort)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    std::optional<CountingModule> module(std::in_place);
    ASSERT_TRUE(module->join(rig));

    rig.dialogs().expect("Transmit", [&](QDialog& dialog) {
        pressButton(dialog, "Start");
        // Past the identity request, into the bank.
        ASSERT_TRUE(waitUntil([&] { return module->bytes() > 1000; }));
        pressButton(dialog, "Stop");
        const std::size_t atStop = module->bytes();
        QTest::qWait(500);
        EXPECT_LT(module->bytes(), atStop + kOnePeriod);
        EXPECT_EQ(transmitStatus(dialog), "Transmit");
        dialog.reject();
    });
    rig.open(DialogsCommand::TransmitVoice);
}

// As with a transmit, most of the bank still waits in the host's queue when the user cancels the upload.
TEST(Jack, ACancelledUploadSendsNoMore)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    std::optional<CountingModule> module(std::in_place);
    ASSERT_TRUE(module->join(rig));

    rig.recall("Recall to Module...", "Normal User 1", [&](QDialog& dialog) {
        // Past the identity request, into the bank.
        ASSERT_TRUE(waitUntil([&] { return module->bytes() > 1000; }));
        dialog.reject();
    });
    const std::size_t atCancel = module->bytes();
    QTest::qWait(500);
    EXPECT_LT(module->bytes(), atCancel + kOnePeriod);
}

// Where no thread can start, the requests that would wait for the server on one of their own are not made:
// no port is opened meanwhile, and a port closed meanwhile is closed at a look once a thread can start,
// also where the server had stopped. Nothing ends the program or waits for the server.
TEST(Jack, WhereNoThreadCanStartPortsAreNotOpenedAndStillClosed)
{
    chooseOwnServer();
    setTimeScale(0.25);
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    std::optional<PeerPort> sender(std::in_place, "vanto-test-sender", PeerPort::Direction::Out);
    std::optional<PeerPort> module(std::in_place, "vanto-test-module", PeerPort::Direction::In);
    std::optional<MidiSystem> midi;
    startJackMidi(midi);
    jack_client_t* const probe = jack_client_open("vanto-test-probe", JackNoStartServer, nullptr);
    ASSERT_TRUE(probe);
    const auto ourPorts = [probe] { return editorPortsSeenBy(probe); };
    const QUuid input = senderInput();
    const QUuid output = moduleOutput();
    ASSERT_TRUE(waitUntil([&] { return midi->rescan(), midi->open(input); }));
    ASSERT_EQ(ourPorts(), 1);

    {
        const NoNewThreads none;
        EXPECT_FALSE(midi->open(output));
        midi->close(input);
        midi->rescan();
    }
    EXPECT_TRUE(waitUntil([&] { return midi->rescan(), ourPorts() == 0; }, 10000));
    ASSERT_TRUE(midi->open(input) && midi->open(output));
    ASSERT_TRUE(waitUntil([&] { return ourPorts() == 2; }));

    std::atomic<bool> rescued = false;
    {
        const StoppedServer stopped(*server, rescued);
        const NoNewThreads none;
        midi->close(input);
        EXPECT_FALSE(rescued);
    }
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(waitUntil([&] { return midi->rescan(), ourPorts() == 1; }, 10000));
    midi->close(output);
    EXPECT_TRUE(waitUntil([&] { return ourPorts() == 0; }, 10000));

    // A server that comes again is joined once a thread can start.
    jack_client_close(probe);
    sender.reset();
    module.reset();
    server.reset();
    ASSERT_TRUE(waitUntil([&] { return midi->rescan(), !midi->directionOf(input); }));
    ASSERT_TRUE(startServer(server));
    sender.emplace("vanto-test-sender", PeerPort::Direction::Out);
    {
        const NoNewThreads none;
        midi->rescan();
        EXPECT_FALSE(midi->directionOf(input));
    }
    EXPECT_TRUE(waitUntil([&] { return midi->rescan(), midi->directionOf(input).has_value(); }));
}

// Handed more than its buffer holds at once, as where the server tells no cycle times for the send budget to
// count by, an output waits while the server's cycles make room, and every message arrives.
TEST(Jack, AnOutputHandedMoreThanItsBufferHoldsWaitsForRoomWhileItsServerGoesOn)
{
    chooseOwnServer();
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    const CountingModule module;
    const std::unique_ptr<JackOutput> output = JackOutput::open("vanto-editor", CountingModule::kIn, {});
    ASSERT_TRUE(output);

    MidiMessage message(300, 0x11);
    message.front() = 0xF0;
    message.back() = 0xF7;
    constexpr int kMessages = 2 * JackOutput::kBufferBytes / 300;
    for (int sent = 0; sent < kMessages; ++sent)
        ASSERT_TRUE(output->take(message)) << sent;
    EXPECT_TRUE(waitUntil([&] { return module.bytes() == kMessages * message.size(); }, 10000))
        << module.bytes();
}

// The lists leave out the editor's own ports, and those only: another program may name its client as ours
// begins.
TEST(Jack, PortsOfClientsNamedLikeTheEditorAreListedAndTakeWhatIsSent)
{
    chooseOwnServer();
    EditorRig rig({.jackPorts = true});
    std::optional<BackgroundProcess> server;
    ASSERT_TRUE(startServer(server));
    PeerPort longer("vanto-editorial", PeerPort::Direction::In);
    PeerPort numbered("vanto-editor-synth", PeerPort::Direction::In);
    ASSERT_TRUE(longer.isOpen() && numbered.isOpen());
    const QString name = "vanto-editorial:in";
    ASSERT_TRUE(waitUntil([&] { return editorSees(rig, name, true); }, 10000));
    EXPECT_TRUE(editorSees(rig, "vanto-editor-synth:in", true));

    rig.api().MAPI_midiPort(0)->bindPorts(
        MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Input),
        MidiSystem::identifierOf(name, MidiDirection::Output), 0);
    rig.setValue({0x41, 0x00, 0x20}, 11);
    EXPECT_TRUE(waitUntil([&] { return longer.take().has_value(); }, 10000));
    EXPECT_FALSE(numbered.take().has_value());

    // The editor's own output, which JACK names with a number, is not offered.
    jack_client_t* const probe = jack_client_open("vanto-test-probe", JackNoStartServer, nullptr);
    ASSERT_NE(probe, nullptr);
    EXPECT_GE(editorPortsSeenBy(probe), 1);
    jack_client_close(probe);
    rig.session().rescanPorts();
    rig.waitForPage();
    for (const bool output : {false, true})
        for (const MIDIPortInfo& port : TMIDITransport::ports(rig.api().MAPI_midiPort(0), output))
            EXPECT_FALSE(QRegularExpression("^vanto-editor(-\\d+)?:").match(port.name).hasMatch())
                << port.name.toStdString();
}
