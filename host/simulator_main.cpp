/*
 * Runs a simulated module as a console program between two JACK MIDI ports. main checks the
 * options and hands over to serve, which builds the chain: the input port posts each message to a
 * worker, the worker passes it to the simulated port, and what that port sends leaves through a
 * paced output. The main thread then waits until a stop signal ends the program with success or
 * the loss of the JACK server ends it with failure.
 */
#include "host/midi/jack_server.h"
#include "host/midi/rtmidi_ports.h"
#include "simulator/simulated_port.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

constexpr char kProgramName[] = "vanto-simulator";
constexpr int kLastDeviceNumber = 15;

int fail(const char* message)
{
    std::fprintf(stderr, "%s: %s\n", kProgramName, message);
    return EXIT_FAILURE;
}

template <class Port>
std::unique_ptr<Port> openJackPort(const char* name)
{
    auto port = std::make_unique<Port>(RtMidi::UNIX_JACK, std::string(kProgramName) + '-' + name);
    port->openVirtualPort(name);
    return port;
}

int serve(int deviceNumber, bool keepsInterval)
{
    // Blocked before any thread starts, so that they arrive at the wait below and nowhere else.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    JackServer server(kProgramName);
    server.connect();
    if (!server.running())
        return fail("No JACK server is running.");

    // These objects are destroyed from the last to the first, so input goes before the worker it
    // posts to, the worker before the port its jobs call, and the port before the output it sends
    // through.
    zeph::SimulatedModule module(deviceNumber);
    PacedOutput output(std::make_unique<RtMidiOutputPort>(openJackPort<RtMidiOut>("out")), kJackByteTime,
                       [&] { return server.running(); });
    zeph::SimulatedPort port(module, [&](const MidiMessage& message) { output.send(message); });
    port.setKeepsInterval(keepsInterval);

    // JACK's own thread must not wait for the module.
    Worker intake;
    const RtMidiInput input(openJackPort<RtMidiIn>("in"), [&](MidiMessage message) {
        intake.post([&port, message = std::move(message)] { port.send(message); });
    });

    const timespec checkInterval{.tv_sec = 1};
    // A stop signal returns its positive number and ends the loop. A second without one returns
    // -1, so a lost server is noticed within about a second.
    while (sigtimedwait(&stopSignals, nullptr, &checkInterval) < 0) {
        if (!server.running())
            return fail("The JACK server has stopped.");
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(VANTO_VERSION);
    const QCommandLineOption device("device", "The device number on the wire, 0 to 15.", "number", "0");
    const QCommandLineOption keepInterval("keep-interval",
                                          "Send dumps at the interval that the editor asks for.");

    QCommandLineParser parser;
    parser.setApplicationDescription("A simulated VANTO-ZEPH QZ on two JACK MIDI ports. It makes no sound.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({device, keepInterval});
    parser.process(application);

    bool isNumber = false;
    const int deviceNumber = parser.value(device).toInt(&isNumber);
    // toInt gives 0 for text such as "abc", which without isNumber would pass as device 0.
    if (!isNumber || deviceNumber < 0 || deviceNumber > kLastDeviceNumber)
        return fail("The device number must be 0 to 15.");

    try {
        return serve(deviceNumber, parser.isSet(keepInterval));
    } catch (const RtMidiError& error) {
        return fail(error.what());
    }
}
