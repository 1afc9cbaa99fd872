#pragma once

#include "core/library/formats/library_format.h"

#include <string>

/// The ids of the chunks that hold the names and the data of one kind of voice.
struct ZOLT_CHUNK {
    std::string nameId;
    std::string dataId;
};

/// One bank. Its position in the list is its category.
struct ZOLT_DATA {
    int first = 0;  ///< its `ZOLT_CHUNK`, and also its bank block list
    int second = 0; ///< the number of its first record in both chunks
};

/// The chunked library image. It is a copy of a template file in the definition folder, in which only the
/// names and the voices' data are overwritten, at the places that the template's own records point to.
///
/// A file header is followed by a directory of chunks. A chunk is a 32-byte header and 32-byte records; a
/// name chunk's records begin with a name, a data chunk's hold the offset of a voice within the chunk, and
/// the root chunk has one record for every voice of the library. Numbers are big-endian.
class CLibFileZOLT final : public LibraryFormat {
public:
    /// Reads the template too. Throws `DefinitionError`.
    CLibFileZOLT(LibraryNaming naming, CIniFileJob& job, const QString& definitionFolder);

    Rules rules() const override;
    std::size_t imageSize() const override { return m_template.size(); }
    bool recognises(ByteView image) const override;
    std::optional<std::vector<BankPlaces>> locateBanks(const CPrmCtrl& controller,
                                                       ByteView image) const override;
    std::optional<Bytes> buildFrame(CPrmCtrl& controller) const override;
    void writeCompanion(const QString& libraryFile) const override;

private:
    void readChunkLists(CIniFileJob& job);
    std::ptrdiff_t prefixSize() const { return std::ptrdiff_t{m_fileHeaderSize} + m_chunkInformationSize; }
    /// Where the chunk's first record lies; none when the image has no such chunk.
    std::optional<std::ptrdiff_t> findChunk(ByteView image, std::string_view id) const;
    std::optional<BankPlaces> locateBank(ByteView image, const ZOLT_DATA& entry, int voiceCount) const;
    bool writeRootRecords(CPrmCtrl& controller, const std::vector<BankPlaces>& banks, ByteSpan image) const;

    Bytes m_template;
    QString m_companionTemplate;
    int m_fileHeaderSize = 0;
    int m_chunkInformationSize = 0;
    QString m_rootName;
    std::string m_rootId;
    int m_rootBytePosition = 0; ///< of the voice's category in its root record; 0 or less for none
    std::vector<ZOLT_CHUNK> m_chunks;
    std::vector<ZOLT_DATA> m_banks;
};
