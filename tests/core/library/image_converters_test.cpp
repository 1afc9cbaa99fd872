/*
 * Converts older library images, with and without a multi, into the current layouts and checks
 * where each part ends up. The lengths of input and output alone pick the converter, and find does
 * the conversion itself: it fills the output and returns null when no converter fits. Most input
 * is plain bytes that pass through unchanged, so that moves can be compared directly, and the
 * values that are rewritten are planted one by one.
 */
#include "core/library/converters/image_converters.h"
#include "tests/core/library/older_files.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kM3eSize = 553476;
constexpr uint8_t kUntouched = 0xAA;

/// Its bytes are 3 to 12, which no fix-up reacts to.
Bytes plainInput(std::size_t size)
{
    Bytes bytes = noise(size, 10);
    for (uint8_t& byte : bytes)
        byte += 2;
    return bytes;
}

Bytes converted(const Bytes& in, std::size_t size)
{
    // The output starts with a marker value instead of zeros, so that an area expected to be zero
    // must really have been written.
    Bytes out(size, kUntouched);
    EXPECT_NE(CVantoFileConverter::find(in, out), nullptr);
    return out;
}

} // namespace

TEST(ImageConverters, RecordsMoveToTheCurrentLayoutAndGainAuditionSettings)
{
    const Bytes in = plainInput(kW7eSize);
    const Bytes out = converted(in, kW9eSize);

    const struct {
        std::size_t from, entry, to, head, tail;
    } records[] = {
        {44512, 198, 12952, 312, 636},
        {162592 + 127 * 960, 1920 + 127 * 14, 130048 + 127 * 952, 312, 636},
        {286528 + 31 * 5072, 5504 + 31 * 14, 373760 + 31 * 4138, 265, 3869},
        {455008 + 352, 5952 + 14, 506176 + 353, 246, 103},
        {477536 + 63 * 352, 6848 + 63 * 14, 528768 + 63 * 353, 246, 103},
    };
    for (const auto& record : records) {
        SCOPED_TRACE(record.from);
        // The first 14 bytes of a record are also copied into a table of entries near the start of
        // the image.
        EXPECT_EQ(slice(out, record.entry, 14), slice(in, record.from, 14));
        EXPECT_EQ(slice(out, record.to, record.head), slice(in, record.from, record.head));
        // The four new bytes split the record. For a normal voice 312 + 4 + 636 makes 952, and the
        // last 12 of the old 960 bytes are left out.
        EXPECT_EQ(hexAt(out, record.to + record.head, 4), "00 00 40 40");
        EXPECT_EQ(slice(out, record.to + record.head + 4, record.tail),
                  slice(in, record.from + record.head, record.tail));
    }
    EXPECT_TRUE(isFilledWith(slice(out, 0, 128), 0));
    // This gap is the room for a third bank of 128 voices of 952 bytes, which the older image does
    // not have.
    EXPECT_TRUE(isFilledWith(slice(out, 251904, 373760 - 251904), 0));
}

TEST(ImageConverters, ReferencesToUserDataAreDropped)
{
    const struct {
        std::size_t from;
        const char* before;
        std::size_t to;
        const char* after;
    } cases[] = {
        {39712 + 20, "0D 7A", 8192 + 20, "0D 7A"},
        {455008 + 20, "0D 7B", 506176 + 20, "00 00"},
        {286528 + 48, "0D 7A 0D 7B", 373760 + 48, "0D 7A 7F 7F"},
        {39712 + 790, "01 05 06 07", 8192 + 794, "00 05 00 00"},
        {286528 + 3866, "02 09 09 09 09 06 07", 373760 + 3870, "00 09 09 09 09 00 00"},
        {286528 + 273, "3F 10", 373760 + 277, "00 00"},
        {286528 + 323, "3F 11", 373760 + 327, "3F 11"},
    };
    Bytes in = plainInput(kW7eSize);
    for (const auto& c : cases)
        putHex(in, c.from, c.before);

    const Bytes out = converted(in, kW9eSize);
    for (const auto& c : cases)
        EXPECT_EQ(hexAt(out, c.to, fromHex(c.after).size()), c.after) << c.from;
}

TEST(ImageConverters, AMultiFollowsTheConvertedLibraryOrIsLeftBehind)
{
    // The three lengths differ only after the last byte that is read, so each must give the same
    // result.
    for (const std::size_t size : {524672U, 524676U, 524750U}) {
        Bytes in = plainInput(size);
        // Compared before the values below are planted, because two of them lie within these 96
        // bytes.
        EXPECT_EQ(slice(converted(in, kM3eSize), 551936, 96), slice(in, 523136, 96));

        putHex(in, 523156, "0D 7B");
        putHex(in, 523186, "0D 7B");
        putHex(in, 523232, "FF");
        const Bytes out = converted(in, kM3eSize);
        EXPECT_TRUE(slice(out, 0, kW9eSize) == converted(slice(in, 0, kW7eSize), kW9eSize));
        EXPECT_TRUE(isFilledWith(slice(out, kW9eSize, 512), 0));
        EXPECT_EQ(hexAt(out, 551956, 2), "00 00");
        EXPECT_EQ(hexAt(out, 551986, 2), "7F 7F");
        EXPECT_EQ(hexAt(out, 552032, 1), "F4");
        EXPECT_EQ(slice(out, 552110, 55), slice(in, 523378, 55));
        // Joins directly on the 55 bytes above, since 552110 + 55 is 552165; the 68 input bytes
        // between the two parts are left out.
        EXPECT_EQ(slice(out, 552165, 988), slice(in, 523501, 988));
        EXPECT_TRUE(isFilledWith(slice(out, 553153, kM3eSize - 553153), 0));

        // A library of the current layout takes the voices and leaves the multi.
        EXPECT_TRUE(converted(in, kW9eSize) == converted(slice(in, 0, kW7eSize), kW9eSize));
    }
}

TEST(ImageConverters, OtherLengthsAreDeclinedAndLeaveTheOutputAlone)
{
    const std::pair<std::size_t, std::size_t> lengths[] = {
        {524673, kM3eSize}, {524673, kW9eSize}, {kW7eSize, kW9eSize + 1}, {kW7eSize, kW7eSize}, {0, kW9eSize},
    };
    for (const auto& [in, size] : lengths) {
        Bytes out(size, kUntouched);
        EXPECT_EQ(CVantoFileConverter::find(plainInput(in), out), nullptr) << in;
        EXPECT_TRUE(isFilledWith(out, kUntouched)) << in;
    }
}
