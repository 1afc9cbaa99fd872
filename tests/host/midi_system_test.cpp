#include "host/midi/simulated_backend.h"
#include "host/midi/system_backends.h"
#include "tests/support/editor_rig.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

TEST(MidiPorts, AlsaNamesLoseTheirChangingNumbers)
{
    EXPECT_THAT(stableAlsaNames({"Rack:Rack MIDI 1 20:0", "Through:Port-0 14:0", "Rack:Rack MIDI 1 24:0"}),
                ElementsAre("Rack:Rack MIDI 1", "Through:Port-0", "Rack:Rack MIDI 1 #2"));
}

TEST(MidiPorts, TheEditorFollowsAPortThatGoesAndComesBack)
{
    constexpr zeph::Address kLevel{0x41, 0x00, 0x20};
    const QUuid output = MidiSystem::identifierOf(SimulatedBackend::kPortName, MidiDirection::Output);
    EditorRig rig;

    rig.setPlugged(false);
    rig.setValue(kLevel, 11);
    EXPECT_THAT(rig.takeSent(), IsEmpty());
    EXPECT_THAT(rig.session().site().bindingCalls(),
                testing::Contains(HostSite::BindingCall{HXBindOperation::Remove, output}));

    rig.setPlugged(true);
    rig.setValue(kLevel, 12);
    EXPECT_EQ(rig.module().value(kLevel), 12);
    rig.receiveBank(4);
    EXPECT_EQ(rig.storedRecord(4, 63), rig.module().storedVoice(4, 63).record());
}
