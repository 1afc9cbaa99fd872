#pragma once

#include "core/library/formats/library_format.h"

#include <QByteArrayList>

/// One run of records in the directory.
struct _DIRCTORY_INFO {
    int category = 0;
    int count = 0;
    std::ptrdiff_t offset = 0; ///< from the start of the directory
};

/// One run of voices. Its position in the list is its category.
struct VOICEDATA_DATA {
    int first = 0;
    int count = 0;
    std::ptrdiff_t offset = 0; ///< from the start of the voice data
    std::ptrdiff_t stride = 0;
    int blockKind = 0;
};

/// The plain library image: two header texts, a directory of names and the voices' data, all at offsets that
/// the definition fixes.
class PlainFormat final : public LibraryFormat {
public:
    /// Throws `DefinitionError`.
    PlainFormat(LibraryNaming naming, CIniFileJob& job, int fileSize);

    Rules rules() const override;
    std::size_t imageSize() const override { return m_fileSize; }
    bool recognises(ByteView image) const override;
    std::optional<std::vector<BankPlaces>> locateBanks(const CPrmCtrl& controller,
                                                       ByteView image) const override;
    std::optional<Bytes> buildFrame(CPrmCtrl& controller) const override;
    std::optional<int> directoryRecordSize() const override { return m_directorySize; }

private:
    struct Region {
        std::ptrdiff_t offset = 0;
        std::ptrdiff_t size = 0;
    };

    static Region readRegion(CIniFileJob& job, std::string_view section);
    QByteArray readHeaderText(const CIniFileJob& job, const Region& region) const;
    std::vector<std::ptrdiff_t> namePlaces(int bank) const;
    bool writeDirectory(CPrmCtrl& controller, const _DIRCTORY_INFO& entry, ByteSpan image) const;

    int m_fileSize;
    Region m_header;
    QByteArray m_headerText;
    QByteArrayList m_alternativeHeaders;
    Region m_voiceHeader;
    QByteArray m_voiceHeaderText;
    Region m_directory;
    int m_directorySize = 0;
    std::vector<_DIRCTORY_INFO> m_directoryEntries;
    Region m_voiceData;
    std::vector<VOICEDATA_DATA> m_voiceEntries;
};
