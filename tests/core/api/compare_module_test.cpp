/*
 * Plays compare mode against a simulated module that receives each message the core sends.
 * Switching the mode opens a transmit dialog, and the rig's hook does that dialog's sending before
 * the switch returns. The module's level can therefore be checked straight after each switch.
 */
#include "simulator/simulated_module.h"
#include "tests/support/core_rig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

/// Does what the two transmit dialogs of compare mode do.
void transmit(VantoIMemAPIQObject& data, const EditorRef& dialog)
{
    // The spy has to exist before the transfer starts, or early progress would be missed.
    const QSignalSpy progress(&data, &VantoIMemAPIQObject::bulkProgressChanged);
    short bank = 0;
    short voice = 0;
    bool notStored = false;
    data.getEditBufferVoice(bank, voice, notStored);
    if (dialog == DialogsCommand::MonitorVoice)
        data.monitorVoice(bank, voice);
    else
        data.monitorEditBuffVoice(bank, voice);
    EXPECT_TRUE(waitUntil([&progress] { return !progress.isEmpty() && progress.last().first() == 100; }));
}

TEST(CompareModuleTest, TheModuleFollowsBothSwitchesWithOrWithoutAStoredOrigin)
{
    constexpr int kEdited = 11;
    for (const bool fromStoredVoice : {false, true}) {
        SCOPED_TRACE(fromStoredVoice);
        // Declared before the rig, the module outlives the core that sends into it.
        zeph::SimulatedModule module(CoreRig::kDeviceNumber);
        CoreRig rig;
        rig.port.onSend = [&module](const Bytes& message) { module.receive(message); };
        rig.services.onOpen = [&rig](const EditorRef& dialog) { transmit(rig.data(), dialog); };
        const auto moduleLevel = [&module] { return module.value({0x41, 0x00, 0x20}); };
        if (fromStoredVoice)
            rig.data().loadToEditBuffer(1, 5, false);
        // Read before the edit, since this is the value comparing must bring back.
        const int stored = rig.value(0x41, 0x00, 0x20);
        rig.setValue(0x41, 0x00, 0x20, kEdited);

        rig.data().setCompareMode(true);
        EXPECT_EQ(moduleLevel(), stored);
        rig.data().setCompareMode(false);
        EXPECT_EQ(moduleLevel(), kEdited);
        EXPECT_EQ(rig.value(0x41, 0x00, 0x20), kEdited);
    }
}

} // namespace
