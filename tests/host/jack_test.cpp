#include "host/midi/jack_server.h"
#include "host/midi/system_backends.h"
#include "platform/transport/midi_proxy.h"
#include "platform/transport/midi_transport.h"
#include "platform/utilities/time_scale.h"
#include "tests/support/background_process.h"
#include "tests/support/editor_rig.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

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

} // namespace

TEST(Jack, ABankSentAtFullSpeedComesBackIdentical)
{
    const QString serverName = QString("vanto-test-%1").arg(QCoreApplication::applicationPid());
    qputenv("JACK_DEFAULT_SERVER", serverName.toLocal8Bit());
    qputenv("JACK_NO_AUDIO_RESERVATION", "1");
    EditorRig rig({.jackPorts = true});
    setTimeScale(10); // a busy machine must not look like a silent module

    // Synchronous, so that the server waits for a late client instead of dropping its period.
    std::optional<BackgroundProcess> server(std::in_place, "jackd",
                                            QStringList{"--no-realtime", "--sync", "--timeout", "10000",
                                                        "--name", serverName, "-d", "dummy", "-p", "256"});
    ASSERT_TRUE(waitUntil([] {
        JackServer probe("probe");
        probe.connect();
        return probe.running();
    }));
    const BackgroundProcess simulator(buildPath("bin/vanto-simulator"), {"--device", "1"});
    ASSERT_TRUE(
        waitUntil([&] { return editorSees(rig, kModuleOut, false) && editorSees(rig, kModuleIn, true); }));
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

    server.reset();
    EXPECT_TRUE(waitUntil([&] { return !editorSees(rig, kModuleIn, true); }));
    rig.setValue({0x41, 0x00, 0x20}, 1);
}
