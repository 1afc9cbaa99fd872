/*
 * Follows the choice of MIDI ports and device number from the stored settings through the
 * preferences to the bound port. The recording port shows the outcome, both in the ids bound to it
 * and in the bytes sent. Further tests detach the port, let it vanish, or attach a second one for
 * the host's control surface.
 */
#include "contracts/settings_keys.h"
#include "platform/component/task_memory.h"
#include "tests/support/core_rig.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct TextSink : IHXProgressSink {
    QString lastText;
    void progress(int, int, int, const char16_t* text) override { lastText = QString::fromUtf16(text); }
    void done(int, HRESULT) override {}
};

TEST(PortsTest, SettingsFillOnlyThePreferencesThatAreUnset)
{
    CoreRig rig;
    {
        QSettings settings = openUserSettings();
        settings.setValue(SettingsKey::kConsoleID, 5);
        settings.setValue(SettingsKey::kMidiCh, 9);
        // This id belongs to no known port. The input preference is not cleared below, so the
        // setting must not displace it.
        settings.setValue(SettingsKey::kInGuid, QUuid::createUuid().toString());
        settings.setValue(SettingsKey::kOutGuid, RecordingPort::kOutput.id.toString());
    }
    // A console number of 0 and a null port id count as unset and are filled in; channel 2 is set
    // and wins over the 9. The stale port name is replaced along with its id.
    rig.prefs.setValue(PrefConsoleID, 0);
    rig.prefs.setValue(PrefMidiCh, 2);
    rig.prefs.setValue(PrefOutGuid, QUuid().toString());
    rig.prefs.setValue(PrefOutPort, "stale");
    // Starting unbound proves that loading the settings does the binding.
    rig.port.bindPorts({}, {}, 0);

    rig.api().MAPI_loadSettings();
    EXPECT_EQ(rig.prefs.value(PrefMidiCh).toInt(), 2);
    EXPECT_EQ(rig.prefs.value(PrefOutPort).toString(), RecordingPort::kOutput.name);
    EXPECT_EQ(rig.port.boundPortId(PortDirection::Input), RecordingPort::kInput.id);
    EXPECT_EQ(rig.port.boundPortId(PortDirection::Output), RecordingPort::kOutput.id);
    rig.setValue(0x41, 0x03, 0x20, 1);
    // The third byte carries the device number: console 5 gives 15, where the rig's own number
    // gives 11 in the next test.
    EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("F0 7D 15 22 41 03 20 01 F7"));
}

TEST(PortsTest, ANewDocumentKeepsPortAndDeviceNumber)
{
    CoreRig rig;
    rig.api().rebuildMemoryMap();
    rig.setValue(0x41, 0x03, 0x20, 1);
    EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("F0 7D 11 22 41 03 20 01 F7"));
}

TEST(PortsTest, ADetachedCoreKeepsEditingAndSendsNothing)
{
    CoreRig rig;
    VantoIMemAPI& api = rig.api();
    // Index 2 is refused and the attached port stays in use, as the note sent next shows. Index 0
    // with no port is a valid detach.
    EXPECT_EQ(api.MAPI_attachMidiPort(nullptr, nullptr, 2, nullptr), E_INVALIDARG);
    api.MAPI_sendMidiMessage(fromHex("90 3C 40"));
    EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("90 3C 40"));

    EXPECT_EQ(api.MAPI_attachMidiPort(nullptr, nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(api.MAPI_cs(), &rig.services);
    EXPECT_EQ(rig.setValue(0x41, 0x03, 0x20, 1), S_OK);
    api.MAPI_sendMidiMessage(fromHex("90 3C 40"));
    EXPECT_EQ(api.MAPI_startTotalRecall(0, true, 0, nullptr, 0), E_FAIL);
    EXPECT_THAT(rig.port.takeSent(), IsEmpty());
}

TEST(PortsTest, RecallRefusesPortsThatHaveVanished)
{
    CoreRig rig;
    TextSink sink;
    rig.port.present = false;
    EXPECT_EQ(rig.api().MAPI_startTotalRecall(0, true, 0, &sink, 0), E_FAIL);
    EXPECT_EQ(sink.lastText, "VANTO-ZEPH QZ Editor ports are not setup!");
}

TEST(PortsTest, TheHostsControlSurfaceIsBoundWhenItAnnouncesOne)
{
    RecordingPort surface;
    CoreRig rig;
    VantoIMemAPI& api = rig.api();
    api.MAPI_attachMidiPort(&surface, &rig.prefs, VantoIMemAPI::kSurfacePort, nullptr);
    EXPECT_TRUE(surface.isActive());
    EXPECT_FALSE(api.memory().controller()->surfaceSupported());

    // Task memory is the COM convention for a block that one side allocates and another frees; the
    // test itself does not free it.
    auto* ports = new (CoTaskMemAlloc(sizeof(HXRemotePorts)))
        HXRemotePorts{RecordingPort::kInput.hostId, RecordingPort::kOutput.hostId};
    rig.prefs.properties->set(kHXRemoteSurfaceProperty,
                              HXRemoteSurface{HXRemoteSurface::kSupported, 1, ports});
    rig.prefs.properties->set(kHXRemoteModeProperty, std::int32_t{1});
    // Only the notification about the surface is taken up; a change of ports is answered with
    // S_FALSE.
    EXPECT_EQ(api.MAPI_hostNotification(&kHXPortsChanged), S_FALSE);
    EXPECT_EQ(api.MAPI_hostNotification(&kHXRemoteSurfaceSupported), S_OK);
    // The binding is checked only after pending events have run.
    settle();
    EXPECT_EQ(surface.boundPortId(PortDirection::Output), RecordingPort::kOutput.id);

    api.MAPI_midiInput(fromHex("90 00 00"), false, true);
    EXPECT_TRUE(api.memory().controller()->surfaceMode());
    // The core must have given back each reference it took on the host's properties.
    EXPECT_EQ(rig.prefs.properties->referenceCount(), 1u);
}

} // namespace
