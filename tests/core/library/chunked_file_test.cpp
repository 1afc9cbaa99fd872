/*
 * Saves, opens, imports and streams a library through a chunked definition and compares the
 * outcome with the template byte by byte. The template supplies whatever the voices do not, so a
 * test patches it to make a damaged file or an unusable definition. Refused input must leave voice
 * memory or the target file as it was. The streams used here are the file image behind a four-byte
 * big-endian length.
 */
#include "tests/core/library/chunked_definition.h"
#include "tests/core/library/library_test.h"

using namespace chunked;

TEST(ChunkedFile, ASaveChangesOnlyNamesRootBytesAndVoices)
{
    CoreRig rig(chunkedDefinition());
    fillLibrary(rig);
    const QString file = fileWith("saved/a.b.w9e", {});
    ASSERT_TRUE(saveFile(rig, file));

    // The expected file is the template with just the known places patched, so a stray write
    // anywhere else, even into the filler, fails the comparison.
    Bytes expected = makeTemplate();
    for (int number = 0; number < int{kVoices}; ++number) {
        const Bytes voice = rig.storedVoice(number / 128, number % 128);
        // The name field takes 16 bytes: ten from the voice and six zeros, which must overwrite
        // the filler.
        const std::string name = textAt(voice, 0, 10) + std::string(6, '\0');
        // Root records are shifted by one: voice 0 uses record 1, and record 0 stays as the
        // template has it.
        const std::size_t root = recordOf(kRootChunk, number + 1);
        expected[root + kRootByte] = voice[12];
        putText(expected, root + 16, name);
        putText(expected, recordOf(kNameChunk, number), name);
        putText(expected, dataOf(number), textAt(voice, 0, kVoiceSize));
    }
    EXPECT_TRUE(readBytes(file) == expected);
    // The companion is saved beside the library, under the name up to its first dot and with the
    // companion's own extension.
    EXPECT_EQ(readFile(scratchPath("saved/a.idx")), "companion");
}

TEST(ChunkedFile, FilesImportsAndStreamsComeBack)
{
    const QString definition = chunkedDefinition();
    CoreRig rig(definition);
    fillLibrary(rig);
    const QString file = fileWith("a.w9e", {});
    ASSERT_TRUE(saveFile(rig, file));

    CoreRig opened(definition);
    ASSERT_TRUE(openFile(opened, file));
    EXPECT_EQ(opened.storedVoice(1, 127), rig.storedVoice(1, 127));

    CoreRig importing(definition);
    const auto import = importFile(importing, file);
    ASSERT_TRUE(import);
    EXPECT_EQ(import->voiceCount(1), 128);
    EXPECT_EQ(import->voiceName(1, 3), "V1-3");
    EXPECT_TRUE(import->copyVoiceToMemory(1, 3, 2, 0));
    EXPECT_EQ(importing.storedVoice(2, 0), rig.storedVoice(1, 3));

    Bytes stream = savedStream(rig);
    ASSERT_TRUE(loadStream(importing, stream));
    EXPECT_EQ(importing.storedVoice(0, 9), rig.storedVoice(0, 9));
    // The length still announces the whole image, but the last four bytes are cut off.
    EXPECT_FALSE(loadStream(importing, slice(stream, 0, kTemplateSize)));
    // Here length and content agree on 279999 bytes. Each voice would still fit, as the last one
    // ends at 279992, yet an image shorter than the template is refused.
    putNumber(stream, 0, kTemplateSize - 1);
    EXPECT_FALSE(loadStream(importing, slice(stream, 0, kTemplateSize + 3)));
}

TEST(ChunkedFile, AForeignPrefixOrAnOffsetOutsideTheImageIsRefused)
{
    CoreRig rig(chunkedDefinition());
    const Bytes voices = rig.voiceMemory();
    const std::size_t lastOffset = recordOf(kDataChunk, kVoices - 1) + 8;
    const std::pair<std::size_t, std::size_t> faults[] = {
        {kPrefix - 4, 0xEEEEEEEF},
        {lastOffset, kTemplateSize - kDataChunk - kVoiceSize + 1},
        {lastOffset, 0xFFFFFFFF},
    };
    for (const auto& [at, number] : faults) {
        Bytes bytes = makeTemplate();
        putNumber(bytes, at, number);
        EXPECT_FALSE(openFile(rig, fileWith("a.w9e", bytes))) << number;
        EXPECT_FALSE(importFile(rig, scratchPath("a.w9e"))) << number;

        // The same damaged image goes in as a stream with a correct length, so that the damage
        // alone can be the reason to refuse it.
        bytes.insert(bytes.begin(), 4, 0);
        putNumber(bytes, 0, kTemplateSize);
        EXPECT_FALSE(loadStream(rig, bytes)) << number;
    }
    EXPECT_TRUE(rig.voiceMemory() == voices);
}

TEST(ChunkedFile, NothingIsSavedWithoutASoundTemplate)
{
    Bytes strayNames = makeTemplate();
    // The name chunk starts inside the image, but its records run past the end. In the directory,
    // 12 is one entry of 8 bytes plus the 4 bytes of the id.
    putNumber(strayNames, kDirectory + 12, kTemplateSize - 100);
    Bytes strayRoot = makeTemplate();
    // Close enough to the 32-bit limit that adding the 32 bytes before the first record would wrap
    // round to 16.
    putNumber(strayRoot, kDirectory + 4, 0xFFFFFFF0);

    const QString file = fileWith("a.w9e", noise(10));
    for (const Bytes& templateFile : {Bytes(), slice(makeTemplate(), 0, kPrefix), strayNames, strayRoot}) {
        CoreRig rig(chunkedDefinition(templateFile));
        EXPECT_FALSE(saveFile(rig, file));
        EXPECT_TRUE(savedStream(rig).empty());
    }
    // The earlier content survives each refused save; noise gives the same bytes again, so no copy
    // is needed.
    EXPECT_EQ(readBytes(file), noise(10));
}

TEST(ChunkedFile, AnAbsentChunkIsSkippedAndTheCompanionNeverReplacesTheLibrary)
{
    Bytes withoutNames = makeTemplate();
    // All bits set marks a chunk as absent, which is no error, unlike the stray offsets that stop
    // a save.
    putNumber(withoutNames, kDirectory + 12, 0xFFFFFFFF);
    // With the library's own extension the companion would be saved as a.w9e too, so the size
    // check below shows which of the two was kept.
    CoreRig rig(chunkedDefinition(withoutNames, "extra.w9e"));
    const QString file = fileWith("a.w9e", {});
    ASSERT_TRUE(saveFile(rig, file));

    const Bytes saved = readBytes(file);
    ASSERT_EQ(saved.size(), kTemplateSize);
    EXPECT_TRUE(isFilledWith(slice(saved, kNameChunk, kDataChunk - kNameChunk), kFiller));
    EXPECT_EQ(importFile(rig, file)->voiceName(0, 0), "");
}

// A name record has room for the name alone; the voice's own bytes still decide what comes back, whatever
// 7-bit bytes its name holds.
TEST(ChunkedFile, NamesOfAnyBytesComeBackAsTheyWere)
{
    const QString definition = chunkedDefinition();
    CoreRig rig(definition);
    fillLibrary(rig);
    const std::vector<Bytes> names{
        Bytes(10, 0),
        Bytes(10, ' '),
        {0x7F, 0x01, ' ', 0x1B, 0x00, 'a', 0x09, ' ', ' ', ' '},
        {'A', 0x00, 'B', 0x00, 0x00, 0x0A, 0x0D, 0x7F, 0x00, 0x00},
    };
    {
        // The lock lasts until the end of the block and is released before the library is saved.
        const LockedMemory memory = rig.api().lockedMemory();
        for (std::size_t n = 0; n < names.size(); ++n)
            copyClipped(names[n], memory->controller()->voiceMemory().voiceData(int(n % 2), int(n)));
    }
    const QString file = fileWith("names.w9e", {});
    ASSERT_TRUE(saveFile(rig, file));

    CoreRig opened(definition);
    ASSERT_TRUE(openFile(opened, file));
    for (std::size_t n = 0; n < names.size(); ++n)
        EXPECT_EQ(opened.storedVoice(int(n % 2), int(n)), rig.storedVoice(int(n % 2), int(n))) << n;
}

TEST(ChunkedFile, AChunkIdMatchesOnlyInFullAndInItsCase)
{
    // "NAMES" agrees with the chunk in its first four letters, so comparing just the length of a
    // directory id would accept it.
    for (const auto& [id, matches] : {std::pair("NAME", true), {"name", false}, {"NAMES", false}}) {
        const QString folder = chunkedDefinition();
        QByteArray text = readFile(folder + "/VEVANTO-ZEPHQZ.tpm");
        writeFile(folder + "/VEVANTO-ZEPHQZ.tpm",
                  text.replace("0=NAME,DATA", QByteArray("0=") + id + ",DATA"));
        CoreRig rig(folder);
        fillLibrary(rig);
        const QString file = fileWith(QString("id-%1.w9e").arg(id), {});
        ASSERT_TRUE(saveFile(rig, file)) << id;
        const Bytes saved = readBytes(file);
        ASSERT_EQ(saved.size(), kTemplateSize) << id;
        EXPECT_EQ(isFilledWith(slice(saved, kNameChunk, kDataChunk - kNameChunk), kFiller), !matches) << id;
        // The voices were filled in each case, so an empty name shows that an import lists names
        // from the name chunk and not from the voice data.
        EXPECT_EQ(importFile(rig, file)->voiceName(0, 0), matches ? "V0-0" : "") << id;
    }
}
