/*
 * Checks the form in which a project keeps the library: a length, the library image, and then a
 * tagged block with the edit buffer. Streams are saved from one rig, cut or altered at chosen
 * bytes, and loaded into another. A fault in the length or the image refuses the whole stream,
 * while a fault behind the image costs only the edit buffer.
 */
#include "platform/component/stream.h"
#include "tests/core/library/library_test.h"

namespace {

// Four bytes of length come before the image, so the edit buffer block starts here.
constexpr std::size_t kImageEnd = 4 + kW9eSize;

Bytes withHex(Bytes bytes, std::size_t at, std::string_view hex)
{
    putHex(bytes, at, hex);
    return bytes;
}

// Loads an image without a length in front, through the IStream entry instead of the QDataStream
// one.
bool loadBareImage(CoreRig& rig, ByteView image)
{
    return rig.api().lockedMemory()->loadImageFromIStream(
        makeComponent<CMemoryStream>(toByteArray(image)).get());
}

} // namespace

TEST(LibraryStream, AnEditedDrumVoiceComesBackOverANormalOne)
{
    CoreRig rig;
    rig.data().setVoiceName(2, 9, "Kept");
    rig.data().loadToEditBuffer(kDrumBank, 2, false);
    rig.setValue(0x47, 0x10, 0x20, 33);

    const Bytes stream = savedStream(rig);
    // The 25 bytes are a tag length (4), the tag with its closing zero (13), the kind of voice (4)
    // and the record length (4). Numbers are big-endian: 00 08 6A 00 is 551424 and 00 00 0F 4F is
    // 3919.
    ASSERT_EQ(stream.size(), kImageEnd + 25 + 3919);
    EXPECT_EQ(hexAt(stream, 0, 4), "00 08 6A 00");
    EXPECT_EQ(hexAt(stream, kImageEnd, 4), "00 00 00 0D");
    EXPECT_EQ(textAt(stream, kImageEnd + 4, 12), "VCE_EDIT_BUF");
    EXPECT_EQ(hexAt(stream, kImageEnd + 16, 9), "00 00 00 00 01 00 00 0F 4F");

    CoreRig other;
    // A normal voice is loaded first, so the stream has to change the kind of the edit buffer and
    // not just its bytes.
    other.data().loadToEditBuffer(1, 7, false);
    ASSERT_TRUE(loadStream(other, stream));
    EXPECT_EQ(nameOf(other, 2, 9), "Kept");
    EXPECT_EQ(other.editBuffer(), rig.editBuffer());
    EXPECT_EQ(other.api().lockedMemory()->controller()->editBufferOrigin(), (EditBufferOrigin{1, -1, -1}));
}

TEST(LibraryStream, NativeParametersReachTheirOwnBoard)
{
    CoreRig rig;
    rig.data().loadToEditBuffer(kPluginBank, 0, false);
    rig.setValue(0x4C, 0x20, 0x40, 1);
    rig.setValue(0x4C, 0x20, 0x0D, 77);

    CoreRig other;
    // Another board is selected here, which would receive the 77 if loading went by the receiver's
    // selection.
    other.setValue(0x4C, 0x20, 0x40, 4);
    ASSERT_TRUE(loadStream(other, savedStream(rig)));
    EXPECT_EQ(other.editBuffer(), rig.editBuffer());

    // As the voice window does when it is told of a new voice.
    other.data().initPluginBoardData();
    other.data().selectPluginBoard(0, false);
    EXPECT_EQ(other.value(0x4C, 0x20, 0x0D), 77);
}

TEST(LibraryStream, ADamagedStreamChangesNothing)
{
    CoreRig source;
    fillLibrary(source);
    source.data().loadToEditBuffer(kDrumBank, 2, false);
    const Bytes stream = savedStream(source);

    // In order: nothing at all, an incomplete length, an image one byte short, two lengths larger
    // than the image, and a broken first header byte.
    const Bytes damaged[] = {
        {},
        slice(stream, 0, 3),
        slice(stream, 0, kImageEnd - 1),
        withHex(stream, 0, "FF FF FF FF"),
        withHex(stream, 0, "00 08 6A 01"),
        withHex(stream, 4, "00"),
    };
    CoreRig rig;
    rig.data().loadToEditBuffer(0, 7, false);
    const Bytes voices = rig.voiceMemory();
    const Bytes edited = rig.editBuffer();
    for (const Bytes& bytes : damaged)
        EXPECT_FALSE(loadStream(rig, bytes)) << &bytes - damaged;
    EXPECT_FALSE(loadBareImage(rig, slice(stream, 4, kW9eSize - 1)));
    // The length is right but the image starts one byte late, so the header does not match.
    EXPECT_FALSE(loadBareImage(rig, slice(stream, 5, kW9eSize)));
    EXPECT_TRUE(rig.voiceMemory() == voices);
    EXPECT_EQ(rig.editBuffer(), edited);
}

// The library is whole, so it is taken; the edit buffer stays what it was, of its own kind.
TEST(LibraryStream, ADamagedEditBufferLeavesTheOneThereIs)
{
    CoreRig source;
    fillLibrary(source);
    source.data().loadToEditBuffer(kDrumBank, 2, false);
    const Bytes stream = savedStream(source);

    // The first three end inside the tag, inside the kind and one byte before the record's end.
    // The others claim a huge tag, a huge record and a record of one byte; the huge lengths must
    // not be believed before the data is there.
    const Bytes damaged[] = {
        slice(stream, 0, kImageEnd + 10),
        slice(stream, 0, kImageEnd + 19),
        slice(stream, 0, stream.size() - 1),
        withHex(stream, kImageEnd, "7F FF FF FF"),
        withHex(stream, kImageEnd + 21, "7F FF FF FF"),
        withHex(stream, kImageEnd + 21, "00 00 00 01"),
    };
    for (const Bytes& bytes : damaged) {
        CoreRig rig;
        rig.data().loadToEditBuffer(0, 7, false);
        const Bytes edited = rig.editBuffer();
        EXPECT_TRUE(loadStream(rig, bytes)) << &bytes - damaged;
        EXPECT_TRUE(rig.voiceMemory() == source.voiceMemory()) << &bytes - damaged;
        EXPECT_EQ(rig.editBuffer(), edited) << &bytes - damaged;
        // Kind 0 is the normal voice loaded above; the drum kind in the stream must not stick when
        // its record is unusable.
        EXPECT_EQ(rig.api().lockedMemory()->controller()->editBufferVoice().kind, 0) << &bytes - damaged;
    }
}

TEST(LibraryStream, OlderStreamsBringTheLibraryAlone)
{
    CoreRig source;
    fillLibrary(source);
    const Bytes stream = savedStream(source);

    const Bytes older[] = {
        slice(stream, 0, kImageEnd),
        withHex(slice(stream, 0, 4 + 0x10000), 0, "00 01 00 00"), // a complete but shorter image
        withHex(stream, kImageEnd + 4, "58"),                     // something else follows
        withHex(stream, kImageEnd + 17, "00 00 00 63"),           // a kind of voice that does not exist
    };
    for (const Bytes& bytes : older) {
        CoreRig rig;
        // Makes the edit buffer differ from a fresh one, so that a reset would be noticed.
        rig.setValue(0x40, 0x00, 0x01, 11);
        const Bytes edited = rig.editBuffer();
        EXPECT_TRUE(loadStream(rig, bytes)) << &bytes - older;
        // Voice 0-5 lies at 12952, well inside even the image of 65536 bytes.
        EXPECT_EQ(nameOf(rig, 0, 5), "V0-5");
        EXPECT_EQ(rig.editBuffer(), edited);
    }

    CoreRig rig;
    rig.data().loadToEditBuffer(kDrumBank, 2, false);
    // Unlike a stream, a bare image does replace the edit buffer, with voice 0-0.
    ASSERT_TRUE(loadBareImage(rig, slice(stream, 4, kW9eSize)));
    EXPECT_EQ(rig.editBuffer(), source.storedVoice(0, 0));
}
