#include "tests/core/library/library_test.h"

#include <QtEndian>

namespace {

// A template for the first two banks, which share their name chunk and their data chunk.
constexpr std::size_t kVoices = 256;
constexpr std::size_t kVoiceSize = 952;
constexpr std::size_t kDirectory = 65;
constexpr std::size_t kPrefix = 64 + 32;
constexpr std::size_t kRootChunk = 128;
constexpr std::size_t kNameChunk = 9000;
constexpr std::size_t kDataChunk = 18000;
constexpr std::size_t kTemplateSize = 280000;
constexpr std::size_t kRootByte = 3;
constexpr uint8_t kFiller = 0xEE;

constexpr std::size_t recordOf(std::size_t chunk, std::size_t number)
{
    return chunk + 32 + 32 * number;
}

/// Backwards, so that only the records can tell.
constexpr std::size_t dataOf(std::size_t number)
{
    return kTemplateSize - (number + 1) * (kVoiceSize + 8);
}

void putNumber(Bytes& bytes, std::size_t at, std::size_t number)
{
    qToBigEndian(static_cast<quint32>(number), &bytes[at]);
}

Bytes makeTemplate()
{
    Bytes bytes(kTemplateSize, kFiller);
    std::size_t entry = kDirectory;
    for (const auto& [id, offset] :
         {std::pair("ROOT", kRootChunk), {"NAME", kNameChunk}, {"DATA", kDataChunk}}) {
        putText(bytes, entry, id);
        putNumber(bytes, entry + 4, offset);
        entry += 8;
    }
    for (std::size_t number = 0; number < kVoices; ++number)
        putNumber(bytes, recordOf(kDataChunk, number) + 8, dataOf(number) - kDataChunk);
    return bytes;
}

QString chunkedDefinition(const Bytes& templateFile = makeTemplate(),
                          const QByteArray& companion = "extra.idx")
{
    QString folder =
        definitionWith("fileSize=551424\n", "fileSize=0\nfileFormat=ZOLT\n"
                                            "[ZOLT_Format]\nDataFile=library.dat\n"
                                            "DuplicateFile=" +
                                                companion +
                                                "\n"
                                                "FileHeaderSize=64\nChunkInformationSize=32\n"
                                                "[ZOLT_CHUNK_INFO]\nroot=Root,ROOT,3\nsize=1\n0=NAME,DATA\n"
                                                "[ZOLT_DATA_INFO]\nsize=2\n0=0,0\n1=0,128\n");
    if (!templateFile.empty())
        writeBytes(folder + "/library.dat", templateFile);
    writeFile(folder + '/' + companion, "companion");
    return folder;
}

} // namespace

TEST(ChunkedFile, ASaveChangesOnlyNamesRootBytesAndVoices)
{
    CoreRig rig(chunkedDefinition());
    fillLibrary(rig);
    const QString file = fileWith("saved/a.b.w9e", {});
    ASSERT_TRUE(saveFile(rig, file));

    Bytes expected = makeTemplate();
    for (int number = 0; number < int{kVoices}; ++number) {
        const Bytes voice = rig.storedVoice(number / 128, number % 128);
        const std::string name = textAt(voice, 0, 10) + std::string(6, '\0');
        const std::size_t root = recordOf(kRootChunk, number + 1);
        expected[root + kRootByte] = voice[12];
        putText(expected, root + 16, name);
        putText(expected, recordOf(kNameChunk, number), name);
        putText(expected, dataOf(number), textAt(voice, 0, kVoiceSize));
    }
    EXPECT_TRUE(readBytes(file) == expected);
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
    EXPECT_FALSE(loadStream(importing, slice(stream, 0, kTemplateSize)));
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

        bytes.insert(bytes.begin(), 4, 0);
        putNumber(bytes, 0, kTemplateSize);
        EXPECT_FALSE(loadStream(rig, bytes)) << number;
    }
    EXPECT_TRUE(rig.voiceMemory() == voices);
}

TEST(ChunkedFile, NothingIsSavedWithoutASoundTemplate)
{
    Bytes strayNames = makeTemplate();
    putNumber(strayNames, kDirectory + 12, kTemplateSize - 100);
    Bytes strayRoot = makeTemplate();
    putNumber(strayRoot, kDirectory + 4, 0xFFFFFFF0);

    const QString file = fileWith("a.w9e", noise(10));
    for (const Bytes& templateFile : {Bytes(), slice(makeTemplate(), 0, kPrefix), strayNames, strayRoot}) {
        CoreRig rig(chunkedDefinition(templateFile));
        EXPECT_FALSE(saveFile(rig, file));
        EXPECT_TRUE(savedStream(rig).empty());
    }
    EXPECT_EQ(readBytes(file), noise(10));
}

TEST(ChunkedFile, AnAbsentChunkIsSkippedAndTheCompanionNeverReplacesTheLibrary)
{
    Bytes withoutNames = makeTemplate();
    putNumber(withoutNames, kDirectory + 12, 0xFFFFFFFF);
    CoreRig rig(chunkedDefinition(withoutNames, "extra.w9e"));
    const QString file = fileWith("a.w9e", {});
    ASSERT_TRUE(saveFile(rig, file));

    const Bytes saved = readBytes(file);
    ASSERT_EQ(saved.size(), kTemplateSize);
    EXPECT_TRUE(isFilledWith(slice(saved, kNameChunk, kDataChunk - kNameChunk), kFiller));
    EXPECT_EQ(importFile(rig, file)->voiceName(0, 0), "");
}
