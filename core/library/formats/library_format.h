#pragma once

#include "core/definition/bytes.h"
#include "core/library/voice_record.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CIniFileJob;
class CPrmCtrl;

/// Where an image keeps one bank. The bank's number is that of its voice memory category.
struct BankPlaces {
    int blockKind = 0;                  ///< the bank block list that describes its voices
    int listedVoices = 0;               ///< how many an import offers
    std::vector<std::ptrdiff_t> voices; ///< where the data of each starts
    std::vector<std::ptrdiff_t> names;
};

/// What the definition says about the names of library files.
struct LibraryNaming {
    QString extension;
    QString saveFilter;
    QString openFilter;
    QStringList extraExtensions;
};

/// The layout of a library image: what marks an image as one, and where its names and voices lie.
/// `CLibraryFile` owns one and moves the bytes. Read-only once made.
class LibraryFormat {
public:
    /// The habits in which the formats differ apart from their layout.
    struct Rules {
        VoiceRecord::Packing packing;
        bool streamMayBeShorter;
        bool streamClearsPartFlags;
        bool olderFilesLackThirdBank;
    };

    /// The format that the controller's definition describes; null when that description is incomplete or
    /// reaches outside the image.
    static std::unique_ptr<const LibraryFormat> load(const CPrmCtrl& controller);

    virtual ~LibraryFormat() = default;

    const LibraryNaming& naming() const { return m_naming; }

    virtual Rules rules() const = 0;
    virtual std::size_t imageSize() const = 0;

    /// Whether an image of `imageSize()` bytes begins as this format's do.
    virtual bool recognises(ByteView image) const = 0;

    /// None when the image's own records point outside it. The places themselves are not checked.
    virtual std::optional<std::vector<BankPlaces>> locateBanks(const CPrmCtrl& controller,
                                                               ByteView image) const = 0;

    /// An image of the voice memory that lacks only the voices' data.
    virtual std::optional<Bytes> buildFrame(CPrmCtrl& controller) const = 0;

    /// How many bytes of a stored voice, from its name on, are repeated at its place in `BankPlaces::names`;
    /// none when names are not kept that way.
    virtual std::optional<int> directoryRecordSize() const { return std::nullopt; }

    /// Writes whatever belongs beside a library file that has just been saved.
    virtual void writeCompanion(const QString& /*libraryFile*/) const {}

protected:
    explicit LibraryFormat(LibraryNaming naming) : m_naming(std::move(naming)) {}

private:
    LibraryNaming m_naming;
};

/// Whether `length` bytes from `offset` on lie within the first `size`.
constexpr bool liesWithin(std::ptrdiff_t offset, std::ptrdiff_t length, std::ptrdiff_t size)
{
    return offset >= 0 && length >= 0 && offset + length <= size;
}

/// The first tokens of the current section's entries, of which the optional key `countKey` gives the number.
QStringList readOptionalTexts(const CIniFileJob& job, std::string_view countKey);
