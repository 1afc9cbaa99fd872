/*
 * Builds a synthetic library template and a definition that describes it. The template is filler
 * except for a directory of three chunk offsets and one data record per voice, so a test can tell
 * each byte that a save has written. The sizes and chunk ids stand both in the constants and in
 * the definition text, and the two must be changed together.
 */
#pragma once

#include "tests/core/library/byte_tools.h"

#include <QtEndian>

/// A definition whose library files are chunked, on a template for the first two banks, which share their
/// name chunk and their data chunk.
namespace chunked {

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

// A chunk starts with 32 bytes of its own, followed by records of 32 bytes: record 1 of the chunk
// at 128 lies at 128 + 32 + 32 = 192.
constexpr std::size_t recordOf(std::size_t chunk, std::size_t number)
{
    return chunk + 32 + 32 * number;
}

/// Backwards, so that only the records can tell.
constexpr std::size_t dataOf(std::size_t number)
{
    // Voice 0 lies at 280000 - 960 = 279040 and voice 255 at 34240, clear of the data records,
    // which end at 26224. The 8 spare bytes after each voice stay filler.
    return kTemplateSize - (number + 1) * (kVoiceSize + 8);
}

inline void putNumber(Bytes& bytes, std::size_t at, std::size_t number)
{
    qToBigEndian(static_cast<quint32>(number), &bytes[at]);
}

inline Bytes makeTemplate()
{
    Bytes bytes(kTemplateSize, kFiller);
    std::size_t entry = kDirectory;
    for (const auto& [id, offset] :
         {std::pair("ROOT", kRootChunk), {"NAME", kNameChunk}, {"DATA", kDataChunk}}) {
        putText(bytes, entry, id);
        // A directory entry is a four-letter id and a big-endian offset from the start of the
        // file, 8 bytes in all.
        putNumber(bytes, entry + 4, offset);
        entry += 8;
    }
    for (std::size_t number = 0; number < kVoices; ++number)
        putNumber(bytes, recordOf(kDataChunk, number) + 8, dataOf(number) - kDataChunk);
    return bytes;
}

inline QString chunkedDefinition(const Bytes& templateFile = makeTemplate(),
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
    // An empty template stands for a definition whose data file does not exist.
    if (!templateFile.empty())
        writeBytes(folder + "/library.dat", templateFile);
    writeFile(folder + '/' + companion, "companion");
    return folder;
}

} // namespace chunked
