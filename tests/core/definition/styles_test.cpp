/*
 * Checks how stored bytes become text and how they are packed for the device. The first two tests
 * call the built-in kinds and rules directly with hex strings. The others use the small
 * definition, where tables read from its files choose the text or the code, and the messages sent
 * show what reached the device.
 */
#include "tests/core/definition/small_definition.h"

namespace {

using Styles = SmallDefinition;

TEST(BuiltInStyles, DisplayKinds)
{
    // Kind 1 joins four nibbles and subtracts 1024: 00 03 0F 0F is 3FF, or 1023, giving -1; two
    // bytes are too few. Kind 2 does the same with two nibbles and 128. Kind 6 shows tenths, and
    // kind 22 wraps from the highest 32-bit number to the lowest.
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "00 03 0F 0F", "-1"}, {1, "04 00", "none"},    {2, "0F 0F", "127"},
        {3, "00", "  1"},         {5, "7F", "127"},        {6, "FF FF FF FF", "429496729.5"},
        {7, "01", "0.01"},        {8, "00", "-64"},        {11, "41", "3"},
        {23, "00", "0"},          {28, "20 01", "1"},      {22, "7F FF FF FF", "-2147483648"},
        {37, "02", "200"},        {0, "01", "none"},       {32, "01", "none"},
        {38, "01", "none"},       {-1, "01", "none"},      {99, "01", "none"},
        {1, "00 04 00 00", "0"},  {1, "00 04 00 01", "1"}, {2, "08 00", "0"},
        {2, "07 0F", "-1"},       {4, "7F", "127"},        {4, "05", "  5"},
        {6, "05", "0.5"}};
    for (const auto& [kind, value, text] : cases)
        EXPECT_EQ(CDispStyle::builtinText(kind, fromHex(value)).value_or("none"), text) << kind;
}

TEST(BuiltInStyles, PackingRules)
{
    const std::tuple<int, const char*, const char*> deviceAndValue[] = {{1, "01 02 03 04", "12 34 00 00"},
                                                                        {2, "0A 0B", "AB 00"},
                                                                        {3, "03 05", "03 05"},
                                                                        {4, "01 7F", "00 FF"},
                                                                        {6, "01 02 03 04", "12 34 00 00"},
                                                                        {7, "01 00 00", "00 40 00"},
                                                                        {8, "7F 7F 7F 7F", "0F FF FF FF"},
                                                                        {12, "80 FF", "80 FF"},
                                                                        {0, "80 FF 01", "80 FF 01"}};
    // These pairs hold in both directions. Rule 4 joins 7-bit halves: 01 7F is 1 * 128 + 127 =
    // 255, or 00 FF. Rule 1 joins nibbles and fills up with zeros to keep the length.
    for (const auto& [rule, device, value] : deviceAndValue) {
        EXPECT_EQ(toHex(unpackDeviceBytes(rule, fromHex(device))), value) << rule;
        EXPECT_EQ(toHex(packValueBytes(rule, fromHex(value))), device) << rule;
    }
    EXPECT_EQ(toHex(unpackDeviceBytes(3, fromHex("0A 85"))), "03 05");
    EXPECT_EQ(toHex(unpackDeviceBytes(5, fromHex("80 FF"))), "00 7F");
    // 40 00 is 16384, one more than two 7-bit bytes can hold, so nothing of it is left.
    EXPECT_EQ(toHex(packValueBytes(4, fromHex("40 00"))), "00 00");
    EXPECT_EQ(packValueBytes(8, fromHex("7F")).size(), 1U);
}

TEST_F(Styles, DisplayTablesAreKeyedByTheLastBytesInUpperCase)
{
    const auto text = [&](const char* address, const char* value) {
        return controller().valueText(kMainMidiType, fromHex(address), fromHex(value)).value_or("none");
    };
    // The table compares one byte, so only 01 counts, and the later of its two entries for 01
    // wins. The entry "7f" is in lower case and never matches.
    EXPECT_EQ(text("40 00 06", "23 01"), "Pn");
    EXPECT_EQ(text("40 00 06", "7F"), "none");
    EXPECT_EQ(text("4C 20 40", "51 01 05"), "Small");
    EXPECT_EQ(text("4C 20 40", "00 00 00"), "None");
}

TEST_F(Styles, ACodeTableTakesOnlyItsOwnValues)
{
    // The table codes has two entries, so values run from 0 to 1 and stand for positions: 1 sends
    // the second code, 50 01 02. The refused 2 sends nothing.
    EXPECT_EQ(memory().maxValue(0x36, 0, 0x64), 1);
    EXPECT_TRUE(memory().setValue(0x36, 0, 0x64, 1));
    EXPECT_FALSE(memory().setValue(0x36, 0, 0x64, 2));
    EXPECT_EQ(takeSent(), Messages{"36 00 64 50 01 02"});
    EXPECT_EQ(memory().getValue(0x36, 0, 0x64), 1);

    const auto encoded = [&](const char* value) {
        return toHex(*controller().encodeValue(0, fromHex("36 00 64"), fromHex(value)));
    };
    // The code is aligned to the right of the given length: four bytes get a leading zero, two
    // keep only its end.
    EXPECT_EQ(encoded("00 00 00 01"), "00 50 01 02");
    EXPECT_EQ(encoded("00 01"), "01 02");

    // Style 101 uses PlugInBoardType, where 2 stands for the board in a.tpm: 51 01 05 is its MSB
    // 81, LSB 1 and product number 5.
    change("00,100,0,-1,Code", "00,101,0,-1,Code");
    ASSERT_TRUE(load());
    EXPECT_TRUE(memory().setValue(0x36, 0, 0x64, 2));
    EXPECT_EQ(takeSent(), Messages{"36 00 64 51 01 05"});
}

} // namespace
