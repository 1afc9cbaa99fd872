/*
 * Builds and reads library images whose layout comes from a template file and a definition. The
 * constructor loads the template and the lists of chunks and banks, which the other methods only
 * read. Places are found in two steps: findChunk looks an id up in the image's directory, and
 * locateBank follows the records of that chunk to each voice. buildFrame locates the banks in a
 * copy of the template, then writes names and categories into it; the voices' data is not written
 * here.
 */
#include "core/library/formats/lib_file_zolt.h"

#include "core/definition/prm_ctrl.h"
#include "core/definition/reader/ini_file_job.h"
#include "core/library/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr std::ptrdiff_t kIdSize = 4;
// An entry is the four-byte id followed by the four-byte offset of the chunk.
constexpr std::ptrdiff_t kDirectoryEntrySize = 8;
constexpr std::uint32_t kAbsentChunk = 0xFFFFFFFF;
constexpr std::ptrdiff_t kChunkHeaderSize = 32;
constexpr std::ptrdiff_t kRecordSize = 32;
constexpr std::ptrdiff_t kDataOffsetInRecord = 8;
constexpr std::ptrdiff_t kNameInRootRecord = 16;
constexpr std::ptrdiff_t kNameSize = 16;

constexpr int kNameColumn = 0;
constexpr int kCategoryColumn = 2;

// Checks no bounds: the caller must have made sure that four bytes lie at `offset`.
std::uint32_t numberAt(ByteView image, std::ptrdiff_t offset)
{
    return qFromBigEndian<std::uint32_t>(&image[offset]);
}

/// Spaces pad the name to the category's name length, zeros from there on.
bool writeName(CPrmCtrl& controller, int bank, int voice, ByteSpan image, std::ptrdiff_t offset)
{
    if (!liesWithin(offset, kNameSize, std::ssize(image)))
        return false;
    // The pointer needs no test, as the banks come from locateBanks, which gives up on one without
    // a category.
    const VCEMEM_INFO& category = *controller.voiceCategory(bank);
    // With a name length of 10, "Piano" gets five spaces here and six zeros from the fill below. A
    // longer name is not cut by leftJustified.
    const QByteArray name = controller.libraryColumnText(category.templateNumber, bank, kNameColumn, voice)
                                .toLatin1()
                                .leftJustified(category.nameField.length, ' ');
    const ByteSpan field = image.subspan(offset, kNameSize);
    std::ranges::fill(field, 0);
    copyClipped(byteView(name), field);
    return true;
}

} // namespace

CLibFileZOLT::CLibFileZOLT(LibraryNaming naming, CIniFileJob& job, const QString& definitionFolder)
    : LibraryFormat(std::move(naming))
{
    job.requireSection("ZOLT_Format");
    const QString templateFile = definitionFolder + definitionText(job.requireString("DataFile"));
    if (const std::string_view companion = job.requireString("DuplicateFile"); !companion.empty())
        m_companionTemplate = definitionFolder + definitionText(companion);
    m_fileHeaderSize = job.requireTokens("FileHeaderSize").nextTokenInt();
    m_chunkInformationSize = job.requireTokens("ChunkInformationSize").nextTokenInt();

    // An unreadable template becomes an empty one, which the size test below always rejects. Later
    // code relies on the template being longer than its prefix.
    m_template = readWholeFile(templateFile).value_or(Bytes());
    if (m_fileHeaderSize < 0 || m_chunkInformationSize < 0 || std::ssize(m_template) <= prefixSize())
        job.fail("the template is unreadable, or ends within its chunk directory");

    readChunkLists(job);
}

void CLibFileZOLT::readChunkLists(CIniFileJob& job)
{
    job.requireSection("ZOLT_CHUNK_INFO");
    TokenWalk root = job.requireTokens("root");
    m_rootName = root.nextTokenString();
    m_rootId = root.nextToken();
    m_rootBytePosition = root.nextTokenInt();
    // The chunks must be read before the banks, whose entries are checked against this list.
    m_chunks = job.requireEntries([](TokenWalk& tokens) {
        return ZOLT_CHUNK{std::string(tokens.nextToken()), std::string(tokens.nextToken())};
    });

    job.requireSection("ZOLT_DATA_INFO");
    m_banks = job.requireEntries([&](TokenWalk& tokens) {
        // Braces guarantee that the tokens are taken from left to right; a call with parentheses
        // would not.
        const ZOLT_DATA entry{tokens.nextTokenInt(), job.checkedCount(tokens.nextTokenInt())};
        // locateBank indexes the chunk list with this number without a further check.
        if (!elementAt(m_chunks, entry.first))
            job.fail("an entry names no chunk");
        return entry;
    });
    if (m_banks.empty())
        job.fail("a library without voices");
}

LibraryFormat::Rules CLibFileZOLT::rules() const
{
    return {.packing = VoiceRecord::Packing::BackToBack,
            .streamMayBeShorter = false,
            .streamClearsPartFlags = false,
            .olderFilesLackThirdBank = false};
}

bool CLibFileZOLT::recognises(ByteView image) const
{
    // Header and directory must both match the template byte for byte, so an image whose directory
    // gives other chunk offsets is not recognised.
    return std::ranges::equal(clippedSpan(image, 0, prefixSize()), ByteView(m_template).first(prefixSize()));
}

std::optional<std::ptrdiff_t> CLibFileZOLT::findChunk(ByteView image, std::string_view id) const
{
    // The directory does not start at the end of the file header, but one byte later.
    for (std::ptrdiff_t entry = m_fileHeaderSize + std::ptrdiff_t{1};
         entry < prefixSize() && liesWithin(entry, kDirectoryEntrySize, std::ssize(image));
         entry += kDirectoryEntrySize) {
        const char* text = reinterpret_cast<const char*>(&image[entry]);
        // An id shorter than four characters ends at its first zero byte, so the padding does not
        // take part in the comparison.
        if (std::string_view(text, qstrnlen(text, kIdSize)) != id)
            continue;
        const std::uint32_t offset = numberAt(image, entry + kIdSize);
        // The result skips the chunk's header: a chunk at 4096 has its first record at 4128. The
        // first entry with the id decides, even if it is marked absent.
        return offset == kAbsentChunk ? std::nullopt : std::optional(offset + kChunkHeaderSize);
    }
    return std::nullopt;
}

std::optional<std::vector<BankPlaces>> CLibFileZOLT::locateBanks(const CPrmCtrl& controller,
                                                                 ByteView image) const
{
    std::vector<BankPlaces> banks;
    for (const ZOLT_DATA& entry : m_banks) {
        // The number of banks found so far is the category of the next one. A single failure
        // discards them all, since a gap would shift the later categories.
        const VCEMEM_INFO* category = controller.voiceCategory(static_cast<int>(banks.size()));
        auto bank = category ? locateBank(image, entry, category->voiceCount) : std::nullopt;
        if (!bank)
            return std::nullopt;
        banks.push_back(std::move(*bank));
    }
    return banks;
}

std::optional<BankPlaces> CLibFileZOLT::locateBank(ByteView image, const ZOLT_DATA& entry,
                                                   int voiceCount) const
{
    // Either chunk may be missing; its list of places then stays empty, and that is no failure.
    const auto names = findChunk(image, m_chunks[entry.first].nameId);
    const auto data = findChunk(image, m_chunks[entry.first].dataId);

    BankPlaces bank{.blockKind = entry.first, .listedVoices = voiceCount};
    for (int voice = 0; voice < voiceCount; ++voice) {
        // Banks can share a chunk: if a bank starts at record 128, its voice 2 has record 130, at
        // byte 4160 from the first record.
        const std::ptrdiff_t record = (entry.second + voice) * kRecordSize;
        if (names)
            bank.names.push_back(*names + record);
        if (!data)
            continue;
        // Guards the read of the offset below. Name places are not tested here but in writeName.
        if (!liesWithin(*data + record, kRecordSize, std::ssize(image)))
            return std::nullopt;
        // The stored offset counts from the chunk's header, while `data` points past it. With
        // `data` at 4128, a stored 100 means 4096 + 100 = 4196.
        bank.voices.push_back(*data - kChunkHeaderSize +
                              numberAt(image, *data + record + kDataOffsetInRecord));
    }
    return bank;
}

std::optional<Bytes> CLibFileZOLT::buildFrame(CPrmCtrl& controller) const
{
    Bytes image = m_template;
    const auto banks = locateBanks(controller, image);
    // A failure here or below drops the whole image, so no half-filled frame is returned.
    if (!banks || !writeRootRecords(controller, *banks, image))
        return std::nullopt;

    for (int bank = 0; bank < std::ssize(*banks); ++bank) {
        const auto& names = (*banks)[bank].names;
        for (int voice = 0; voice < std::ssize(names); ++voice) {
            if (!writeName(controller, bank, voice, image, names[voice]))
                return std::nullopt;
        }
    }
    return image;
}

bool CLibFileZOLT::writeRootRecords(CPrmCtrl& controller, const std::vector<BankPlaces>& banks,
                                    ByteSpan image) const
{
    const auto root = findChunk(image, m_rootId);
    // A template without a root chunk is valid and simply has nothing to fill in.
    if (!root)
        return true;

    std::ptrdiff_t record = *root + kRecordSize; // the first record is the chunk's own
    for (int bank = 0; bank < std::ssize(banks); ++bank) {
        const int kind = controller.voiceCategory(bank)->templateNumber;
        // `record` runs on from bank to bank: after a first bank of 128 voices, the second starts
        // at record 129. The count is `listedVoices` because `names` is empty for a bank without a
        // name chunk.
        for (int voice = 0; voice < banks[bank].listedVoices; ++voice, record += kRecordSize) {
            if (m_rootBytePosition > 0) {
                // Only one byte is reserved for the category, so the span is limited to one.
                // Without a value the template's byte stays.
                if (const auto value = controller.headerFieldBytes(kind, bank, kCategoryColumn, voice))
                    copyClipped(*value, clippedSpan(image, record + m_rootBytePosition, 1));
            }
            if (!writeName(controller, bank, voice, image, record + kNameInRootRecord))
                return false;
        }
    }
    return true;
}

void CLibFileZOLT::writeCompanion(const QString& libraryFile) const
{
    constexpr int kExtensionLength = 3;

    // Without a companion in the definition the path is empty, the read fails and nothing is
    // written.
    const auto content = readWholeFile(m_companionTemplate);
    if (!content)
        return;
    const QFileInfo library(libraryFile);
    // baseName stops at the first dot: "my.set.lib" with a template ending in "abc" gives
    // "my.abc".
    const QString companion = library.absoluteDir().filePath(library.baseName() + '.' +
                                                             m_companionTemplate.right(kExtensionLength));
    // If the library already has the companion's extension, both names can mean the same file, and
    // writing would destroy the library.
    if (QFileInfo(companion) != library)
        replaceFile(companion, *content);
}
