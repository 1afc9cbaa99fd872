/*
 * Checks the voice memories: moving voices to and from the edit buffer, naming, pasting,
 * reordering and listing them, and keeping the presets in a file. The tests change values or names
 * through CSynthMemory and then compare raw voice bytes, names or the stored file. The preset
 * tests save the store, may damage or move it, and call createMemoryMap(), after which the flag
 * and the names show what was read back.
 */
#include "core/definition/definition_paths.h"
#include "tests/core/definition/small_definition.h"

#include <QDir>

namespace {

// These numbers are positions in the voice_memory_category list of the small definition, so both
// must change together.
constexpr int kUser = 0;
constexpr int kPlugIn = 1;
constexpr int kPresetA = 2;
constexpr int kPresetB = 3;
constexpr int kCurrent = 4;
// 10 bytes of common and four elements of 4 bytes each.
constexpr int kVoiceSize = 26;

class VoiceMemory : public SmallDefinition {
protected:
    QString names(int category)
    {
        QStringList list;
        for (int voice = 0; voice < memory().voiceCategory(category)->voiceCount; ++voice)
            list << voices().voiceName(category, voice);
        return list.join('|');
    }

    // Asked anew on each call, because the answer changes when the definition folder can no longer
    // be written to.
    QString presetStore() { return presetStoreToWrite(controller().definitionFolder()); }
};

TEST_F(VoiceMemory, VoicesGoToTheEditBufferAndBack)
{
    EXPECT_EQ(controller().editBufferVoice().source, EditBufferVoice::Source::Nothing);
    memory().setValue(0x0A, 3, 0, 200);
    ASSERT_TRUE(memory().storeEditBuffer(kUser, 5));
    // Level is packed in 7-bit halves: 200 is 1 * 128 + 72, stored as 01 48.
    EXPECT_EQ(toHex(voices().findVoice(kUser, 5, fromHex("0A 03 00"))->blockBytes()), "01 48 00 00");
    ASSERT_TRUE(memory().loadToEditBuffer(kUser, 0));
    EXPECT_EQ(memory().getValue(0x0A, 3, 0), 64);
    ASSERT_TRUE(memory().loadToEditBuffer(kUser, 5));
    EXPECT_EQ(memory().getValue(0x0A, 3, 0), 200);

    ASSERT_TRUE(memory().loadToEditBuffer(kPlugIn, 2));
    // User voices end at 7, and the current category cannot be loaded from or stored to. The
    // refused calls leave the origin at the plug-in voice loaded before.
    EXPECT_FALSE(memory().loadToEditBuffer(kUser, 8));
    EXPECT_FALSE(memory().loadToEditBuffer(kCurrent, 0));
    EXPECT_FALSE(memory().storeEditBuffer(kCurrent, 0));
    EXPECT_EQ(controller().editBufferOrigin(), (EditBufferOrigin{2, kPlugIn, 2}));
    // editBufferVoice() still names the plug-in category after the origin is overwritten with
    // nothing but a kind.
    controller().editBufferOrigin() = {.kind = 2};
    EXPECT_EQ(controller().editBufferVoice().category, kPlugIn);
}

TEST_F(VoiceMemory, TheSnapshotIsRestoredOnce)
{
    memory().getVoiceParameterData();
    // The first reset brings back the 64 of the snapshot and uses it up; the second finds none, so
    // the 1 just set stays.
    for (const int restored : {64, 1}) {
        memory().setValue(0x0A, 0, 0, 1);
        memory().resetVoiceParameterData();
        EXPECT_EQ(memory().getValue(0x0A, 0, 0), restored);
    }
}

TEST_F(VoiceMemory, ADuplicateBlockFollowsTheStoredOne)
{
    // Pairs the key EQ block with the elements. Voices store only the elements, so the EQ block is
    // filled from the first element on loading, and its column is found only when duplicates are
    // asked for.
    change("[voice_memory_template]", "[duplicate_blk]\nsize=1\n0=0,4A0000,0A0000\n[voice_memory_template]");
    ASSERT_TRUE(load());
    memory().loadToEditBuffer(kUser, 0);
    EXPECT_EQ(editImage("4A 00 00"), "00 40 00 00");
    EXPECT_FALSE(voices().voiceColumn(kUser, 0, fromHex("4A 00 00"), false));
    EXPECT_EQ(toHex(voices().voiceColumn(kUser, 0, fromHex("4A 00 00"), true).value().paramBytes()), "00 40");
    EXPECT_EQ(toHex(voices().mapDuplicateAddress(0, fromHex("0A 00 00"), true)), "4A 00 00");
}

TEST_F(VoiceMemory, ADumpStaysInsideItsRepeat)
{
    bool changed = false;
    // The address is byte 2 of the third element, which has 4 bytes, so 01 02 fits and 03 04 is
    // dropped instead of running into the fourth element.
    EXPECT_TRUE(voices().writeVoiceParam(kUser, 0, fromHex("0A 02 02"), fromHex("01 02 03 04"), &changed));
    EXPECT_TRUE(changed);
    // The byte is 00 already: the write is accepted, and the flag goes back to false.
    EXPECT_TRUE(voices().writeVoiceParam(kUser, 0, fromHex("0A 03 00"), fromHex("00"), &changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(voices().putVoiceParam(kUser, 0, fromHex("37 00 00"), fromHex("00")));
    EXPECT_EQ(toHex(voices().voiceData(kUser, 0).last(8)), "00 40 01 02 00 40 00 00");
}

TEST_F(VoiceMemory, NamesAreCutPaddedAndKeptUnique)
{
    EXPECT_EQ(names(kPlugIn), "In|In  1|In  2");
    memory().setVoiceName(kUser, 0, "BASSOON");
    memory().setVoiceName(kPresetB, 0, "Bassoo");
    const ByteView pasted = voices().voiceData(kPresetB, 0);
    // "Bassoo" clashes with "BASSOO" in the user category, as case does not count. It is cut to 3
    // letters to make room for a number 3 wide, within the 6 of a name. Preset B does not set
    // name_duplicate=0, so there the name may repeat.
    for (const auto& [category, voice] : {std::pair{kUser, 1}, {kUser, 2}, {kPresetB, 1}})
        EXPECT_TRUE(voices().setVoiceData(kPresetB, pasted, category, voice));
    EXPECT_FALSE(voices().setVoiceData(kPresetB, pasted.first(kVoiceSize - 1), kUser, 3));
    EXPECT_EQ(names(kUser), "BASSOO|Bas  1|Bas  2|Init|Init|Init|Init|Init");
    EXPECT_EQ(names(kPresetB), "Bassoo|Bassoo");

    change("[AssignRule]", "[voice_name_info]\nterminator=0\n[AssignRule]");
    ASSERT_TRUE(load());
    memory().setVoiceName(kUser, 0, "AB ");
    // The terminator follows the text and spaces fill the rest. It marks where the name ends, so a
    // trailing space survives, whereas without it the padding is taken off.
    EXPECT_EQ(toHex(voices().voiceData(kUser, 0).first(6)), "41 42 20 00 20 20");
    EXPECT_EQ(voices().voiceName(kUser, 0), "AB ");
}

TEST_F(VoiceMemory, ARunOfVoicesEndsJustBeforeItsDestination)
{
    // The destination counts positions before the move: taking 1 and 2 to 6 puts them behind 5,
    // giving 03451267. A destination inside the run is accepted and changes nothing. 8, one past
    // the last voice, is accepted for voice 0 alone but not for the run 0 to 1.
    const std::tuple<int, int, int, bool, const char*> moves[] = {
        {4, 5, 1, true, "04512367"},  {1, 2, 6, true, "03451267"},  {1, 3, 2, true, "01234567"},
        {0, 0, 8, true, "12345670"},  {0, 1, 8, false, "01234567"}, {7, 8, 0, false, "01234567"},
        {2, 1, 0, false, "01234567"}, {1, 1, -1, false, "01234567"}};
    for (const auto& [first, last, dest, accepted, order] : moves) {
        // Names the voices afresh, so that each order starts from 01234567.
        for (int voice = 0; voice < 8; ++voice)
            memory().setVoiceName(kUser, voice, QString::number(voice));
        EXPECT_EQ(memory().moveVoices(kUser, first, last, dest), accepted);
        EXPECT_EQ(names(kUser).remove('|'), order);
    }
}

TEST_F(VoiceMemory, RowsAndBankSelectsNameTheVoices)
{
    memory().setValue(0x40, 0, 6, 1);
    memory().storeEditBuffer(kUser, 4);
    EXPECT_EQ(memory().voiceName(kUser, 4), "  5 Pn Init ");
    EXPECT_FALSE(memory().voiceName(kUser, 8));
    EXPECT_EQ(controller().libraryColumnText(0, kUser, 3, 0), "4");   // 64 less the memory offset
    EXPECT_EQ(controller().libraryColumnText(0, kUser, 1, 5), "  6"); // the voice's number
    // Column 3 shows an element's level, and plug-in voices hold no element block.
    EXPECT_FALSE(controller().headerFieldBytes(0, kPlugIn, 3, 0));

    EXPECT_EQ(memory().programText2(1, 4), "  5 Pn Init ");
    EXPECT_EQ(memory().programBankName(1), "User");
    EXPECT_EQ(memory().programText(1, 63, 0), "  2 Pn");
    EXPECT_FALSE(memory().shortBankName(63, 9));
    // Counts positions, not the numbers in the file: "Fixed" is entry 4 but is found at 1.
    EXPECT_EQ(memory().nthDisplayBank(1).value().name, "Fixed");
    EXPECT_FALSE(memory().nthDisplayBank(3));
}

TEST_F(VoiceMemory, AColumnIsOffsetOnlyWhereTheCopyRuleHasAMemorySize)
{
    change("MemoryMaxSize=1\nMemoryOffsetSize=60", "MemoryOffsetSize=60");
    ASSERT_TRUE(load());
    EXPECT_EQ(controller().libraryColumnText(0, kUser, 3, 0), "64");
}

TEST_F(VoiceMemory, ThePresetStoreOutlivesANewDocument)
{
    EXPECT_FALSE(controller().presetStoreFlag());
    memory().setVoiceName(kPresetA, 127, "Kept");
    ASSERT_TRUE(controller().savePresetStore());
    // The record starts with 9 bytes: category 2, voice size 1A (26) and 80 (128) voices. Each
    // voice follows behind its own 4-byte length; 49 is the "I" of "Init".
    EXPECT_EQ(toHex(byteView(readFile(presetStore()).left(14))), "00 00 00 02 00 00 00 1A 80 00 00 00 1A 49");
    memory().createMemoryMap();
    EXPECT_TRUE(controller().presetStoreFlag());
    EXPECT_EQ(voices().voiceName(kPresetA, 127), "Kept");
}

TEST_F(VoiceMemory, ADamagedPresetRecordKeepsOnlyThoseBeforeIt)
{
    memory().setVoiceName(kPresetA, 0, "First");
    memory().setVoiceName(kPresetB, 0, "Second");
    ASSERT_TRUE(controller().savePresetStore());
    const QByteArray sound = readFile(presetStore());
    // The first record takes 9 + 128 * 30 = 3849 bytes. Offset 8 in the second is its voice count,
    // and offset 9 the top byte of its first voice's length.
    const qsizetype secondRecord = 9 + 128 * (4 + kVoiceSize);
    const auto withByte = [&](qsizetype offset) {
        return QByteArray(sound).replace(secondRecord + offset, 1, "\x7F");
    };
    for (const QByteArray& damaged : {withByte(8), withByte(9), sound.chopped(1)}) {
        writeFile(presetStore(), damaged);
        memory().createMemoryMap();
        EXPECT_FALSE(controller().presetStoreFlag());
        EXPECT_EQ(voices().voiceName(kPresetA, 0), "First");
        // Even when only the last byte is missing, no voice of the second record is taken over,
        // not even the complete first one.
        EXPECT_EQ(voices().voiceName(kPresetB, 0), "Init");
    }
}

TEST_F(VoiceMemory, AStoreThatCannotBeWrittenIsNotClaimed)
{
    // A folder in the place of the file keeps it from being opened for writing.
    ASSERT_TRUE(QDir().mkpath(presetStore()));
    EXPECT_FALSE(controller().savePresetStore());
    EXPECT_FALSE(controller().presetStoreFlag());
}

TEST_F(VoiceMemory, AStoreThatIsNoRegularFileIsNotRead)
{
    for (const NoPlainFile kind : kNoPlainFiles) {
        makeNoPlainFile(presetStore(), kind);
        memory().createMemoryMap();
        EXPECT_FALSE(controller().presetStoreFlag());
        EXPECT_EQ(voices().voiceName(kPresetA, 0), "Init");
    }
}

TEST_F(VoiceMemory, ThePresetStoreMovesToTheUsersFolderWhenItMust)
{
    // A folder that is gone cannot be written to by anybody, not even by root.
    ASSERT_TRUE(QDir(controller().definitionFolder()).removeRecursively());
    memory().setVoiceName(kPresetB, 1, "Mine");
    ASSERT_TRUE(controller().savePresetStore());
    EXPECT_TRUE(presetStore().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    // The new document has to find the store in the user's folder as well, not just write it
    // there.
    memory().createMemoryMap();
    EXPECT_EQ(names(kPresetB), "Init|Mine");
}

} // namespace
