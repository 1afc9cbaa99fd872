/*
 * Checks that TMIDITransport turns an accessor's map of port ids and texts back into port records,
 * using an accessor with one output and no input.
 */
#include "platform/transport/midi_transport.h"

#include <gmock/gmock.h>

namespace {

// The name holds a semicolon itself, which must survive the split.
const MIDIPortInfo kPort{12, Y_GUID("{00000001-0000-0000-0000-000000000000}"), "Rack; left"};

struct OneOutput : IMIDIPortAccessor {
    void release() override {}
    QUuid portIdByName(const QString&, bool) const override { return {}; }
    QString portName(const QUuid&) const override { return {}; }
    int portCount(bool output) const override { return output ? 1 : 0; }
    TSystemMIDIMap portMap(bool output) const override
    {
        return output ? TSystemMIDIMap{{kPort.id, TMIDITransport::mapText(kPort)}} : TSystemMIDIMap();
    }
};

TEST(MidiTransport, SplitsMapTextsAtTheFirstSemicolon)
{
    const OneOutput accessor;
    HXPortList list;
    TMIDITransport::MIDIPorts(&accessor, true, &list);
    EXPECT_THAT(takePortList(list), testing::ElementsAre(kPort));

    // The same list is filled again, so its count must fall from 1 to 0.
    TMIDITransport::MIDIPorts(&accessor, false, &list);
    EXPECT_EQ(list.count, 0u);
    EXPECT_TRUE(TMIDITransport::ports(nullptr, true).empty());
}

} // namespace
