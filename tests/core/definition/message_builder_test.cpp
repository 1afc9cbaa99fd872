/*
 * Checks the bytes that CMidiCtrl makes from the definition's message templates. Dumps are built
 * and compared directly, while requests and parameter changes go through the sending methods and
 * are read back from the fixture's port. The captured message is the exception, as it never gets
 * to the port.
 */
#include "core/definition/midi/midi_ctrl.h"
#include "tests/core/definition/small_definition.h"

namespace {

using MessageBuilder = SmallDefinition;

TEST_F(MessageBuilder, ADumpCarriesCountAndChecksum)
{
    const CMidiCtrl midi(controller());
    // The two bytes after the header are the count, and the checksum brings count, address and
    // data to a multiple of 128: 2 + 1 + 1 + 2 = 6, and 0x80 - 6 = 0x7A.
    EXPECT_EQ(toHex(midi.buildBulkMessage(0, fromHex("01 00 00"), fromHex("01 02"))),
              "F0 7D 01 22 00 02 01 00 00 01 02 7A F7");
    // The count is split by 256 and not by 128: 300 = 1 x 256 + 0x2C.
    EXPECT_EQ(toHex(ByteView(midi.buildBulkMessage(0, fromHex("01 00 00"), Bytes(300))).subspan(4, 2)),
              "01 2C");
    EXPECT_TRUE(midi.buildBulkMessage(2, fromHex("01 00 00")).empty());
}

TEST_F(MessageBuilder, ACaptureHoldsBackOneMessage)
{
    CMidiCtrl midi(controller());
    // Covers one message only, so the identity request that follows the held request is sent.
    midi.captureNext();
    midi.sendRequest(0, fromHex("0E 0F 00"));
    midi.sendIdentityRequest(3);
    EXPECT_EQ(toHex(midi.capturedMessage()), "F0 7D 11 22 0E 0F 00 F7");
    EXPECT_EQ(m_port.takeSentHex(), Messages{"F0 7E 03 06 01 F7"});
}

TEST_F(MessageBuilder, TheTemplateDecidesTheMessage)
{
    struct Case {
        const char* from;
        const char* to;
        int type;
        Messages sent;
    };
    // Channel 2 turns B0 into B2 and C0 into C2. In the case of midi_type=4 the channel and the
    // extra identifier 9 take the places of 08 and 01. With device_num_pos=-1 the template's 10
    // stays where 11 is sent otherwise.
    const Case cases[] = {
        {"", "", 1, {"B2 07 05"}},
        {"midi_type=1\nmidi_format=1,B0", "midi_type=3\nmidi_format=1,C0", 1, {"C2 05 00"}},
        {"midi_type=0", "midi_type=4", 0, {"F0 7D 11 22 07 02 09 05 F7"}},
        {"midi_type=0", "midi_type=5", 0, {}},
        {"modify_flag=0",
         "modify_flag=0\ndata_pos=3\ndata_len_status=1\ndata_status=1\ndata_offset=-2",
         0,
         {"F0 7D 11 72 07 08 01 05 F7"}},
        {"device_num_pos=2", "device_num_pos=-1", 0, {"F0 7D 10 22 07 08 01 05 F7"}},
        {"4,F07D1022", "3,F07D10", 0, {"F0 7D 11 00 07 08 01 05 F7"}},
        {"4,F07D1022", "10,F07D1022", 0, {}},
        {"1=2,0,0,0", "1=9,0,0,0", 1, {}},
    };
    for (const Case& test : cases) {
        m_files = sampleFiles();
        change(test.from, test.to);
        ASSERT_TRUE(load());
        memory().setMidiChannel(2);
        CMidiCtrl midi(controller());
        midi.setExtraIdentifier(9);
        // The result must agree with the port: false exactly where nothing was sent.
        EXPECT_EQ(midi.sendParameterChange(test.type, fromHex("07 08 01"), fromHex("05"), 0),
                  !test.sent.empty());
        EXPECT_EQ(m_port.takeSentHex(), test.sent) << test.to;
    }
}

} // namespace
