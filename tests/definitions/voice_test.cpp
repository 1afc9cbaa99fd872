/*
 * Checks the table-driven voice on its own: where a value lands in the record, and which dumps and
 * changes are turned away. Each case starts from a fresh voice, whose default record also serves
 * as the measure for untouched content.
 */
#include "definitions/voice.h"

#include <gtest/gtest.h>

namespace {

using zeph::Kind;
using zeph::Voice;

// The converters of older library files address these fields by position.
TEST(ModuleVoice, FieldsLieWhereLibraryFilesHaveThem)
{
    // Two-byte values are split into seven bits a byte, so 1786 = 13 * 128 + 122 gives {13, 122},
    // while 0x3F0204 is stored byte by byte. Positions of repeated parts are written as sums: key
    // 72 of a drum voice starts at 269 + 72 * 50.
    const struct {
        Kind kind;
        zeph::Address address;
        int value;
        int position;
        zeph::Bytes bytes;
    } cases[] = {
        {Kind::Normal, {0x40, 0x70, 0x14}, 1786, 20, {13, 122}},
        {Kind::Normal, {0x40, 0x70, 0x32}, 129, 50, {1, 1}},
        {Kind::Normal, {0x40, 0x07, 0x00}, 1, 312, {0, 1, 0x40, 0x40}},
        {Kind::Normal, {0x41, 0x03, 0x03}, 1859, 316 + 3 * 159 + 3, {14, 67}},
        {Kind::Drum, {0x46, 0x06, 0x00}, 1, 265, {0, 1, 0x40, 0x40}},
        {Kind::Drum, {0x47, 0x48, 0x08}, 0x3F0204, 269 + 72 * 50 + 8, {0x3F, 2, 4}},
        {Kind::Drum, {0x49, 0x01, 0x04}, 99, 269 + 50 + 38, {99}},
        {Kind::PlugIn, {0x4C, 0x06, 0x00}, 1, 246, {0, 1, 0x40, 0x40}},
        {Kind::PlugIn, zeph::kBoardIdentityAddress, 0x510102, 349, {0x51, 1, 2, 0}},
    };
    for (const auto& field : cases) {
        Voice voice(field.kind);
        ASSERT_TRUE(voice.setValue(field.address, field.value)) << field.position;
        const auto start = voice.record().begin() + field.position;
        EXPECT_EQ(zeph::Bytes(start, start + std::ssize(field.bytes)), field.bytes) << field.position;
    }
}

TEST(ModuleVoice, RefusesWhatIsNotOneOfItsParametersOrMessages)
{
    Voice voice(Kind::Drum);
    const zeph::Bytes key(50, 1);
    // Key 0x49 is one past the last: the same dump is accepted for key 0x48 at the end of this
    // test.
    EXPECT_FALSE(voice.storeDump({0x47, 0x49, 0x00}, key));
    EXPECT_FALSE(voice.storeDump({0x48, 0x48, 0x00}, key));
    EXPECT_FALSE(voice.storeDump({0x46, 0x00, 0x00}, key));
    EXPECT_FALSE(voice.applyChange({0x47, 0x00, 0x06}, zeph::Bytes{1}));
    EXPECT_FALSE(voice.applyChange({0x40, 0x00, 0x01}, zeph::Bytes{1}));
    EXPECT_FALSE(voice.setValue({0x46, 0x70, 0x14}, 2000));
    // None of the refused calls may have left a partial change behind.
    EXPECT_EQ(voice.record(), Voice(Kind::Drum).record());

    EXPECT_TRUE(voice.storeDump({0x47, 0x48, 0x00}, key));
    // A single dump at 0x47 carries the whole key, including the parameter that is addressed under
    // 0x4A.
    EXPECT_EQ(voice.value({0x4A, 0x48, 0x07}), 1);
}

} // namespace
