/*
 * Turns the offsets, counts and strides of the definition into places in a plain library image.
 * The constructor reads one section after another through a single job and calls fail on sizes and
 * header texts that cannot be right. After that the object is constant: locateBanks joins voice
 * runs and name runs by bank number without looking at the image, and buildFrame writes headers
 * and names but leaves the voice data to its caller.
 */
#include "core/library/formats/plain_format.h"

#include "core/definition/prm_ctrl.h"
#include "core/definition/reader/ini_file_job.h"
#include "core/library/file_io.h"

namespace {

// With first 100, step 32 and count 3 the places are 100, 132 and 164. The count sizes a vector,
// so it must not be negative.
std::vector<std::ptrdiff_t> evenlySpaced(std::ptrdiff_t first, std::ptrdiff_t step, int count)
{
    std::vector<std::ptrdiff_t> places(count);
    for (int i = 0; i < count; ++i)
        places[i] = first + i * step;
    return places;
}

} // namespace

PlainFormat::PlainFormat(LibraryNaming naming, CIniFileJob& job, int fileSize)
    : LibraryFormat(std::move(naming)), m_fileSize(fileSize)
{
    // Comes before the regions are read, because readHeaderText measures against this size and
    // buildFrame allocates that many bytes.
    if (fileSize <= 0 || static_cast<std::size_t>(fileSize) > kLargestImage)
        job.fail("fileSize is no possible size");

    // readRegion makes its section the current one, so the header text and the alternatives have
    // to be read before the next call moves the job on.
    m_header = readRegion(job, "libraryfile_Header");
    m_headerText = readHeaderText(job, m_header);
    for (const QString& text : readOptionalTexts(job, "ex_header_size"))
        m_alternativeHeaders.append(text.toLatin1());

    m_voiceHeader = readRegion(job, "libraryfile_VoiceHeader");
    m_voiceHeaderText = readHeaderText(job, m_voiceHeader);

    m_directory = readRegion(job, "libraryfile_Directory");
    m_directorySize = job.requireCount("directorySize");
    m_directoryEntries = job.requireEntries([&](TokenWalk& tokens) {
        // Braced initialisers are evaluated from left to right, so the tokens of a line must come
        // in the order of the struct's fields. The same holds for the voice entries below.
        return _DIRCTORY_INFO{tokens.nextTokenInt(), job.checkedCount(tokens.nextTokenInt()),
                              tokens.nextTokenInt()};
    });

    m_voiceData = readRegion(job, "library_Voice_Data");
    m_voiceEntries = job.requireEntries([&](TokenWalk& tokens) {
        return VOICEDATA_DATA{tokens.nextTokenInt(), job.checkedCount(tokens.nextTokenInt()),
                              tokens.nextTokenInt(), tokens.nextTokenInt(), tokens.nextTokenInt()};
    });
    if (m_voiceEntries.empty())
        job.fail("a library without voices");
}

PlainFormat::Region PlainFormat::readRegion(CIniFileJob& job, std::string_view section)
{
    job.requireSection(section);
    return {job.requireTokens("mem_offset").nextTokenInt(), job.requireTokens("mem_size").nextTokenInt()};
}

QByteArray PlainFormat::readHeaderText(const CIniFileJob& job, const Region& region) const
{
    QByteArray text = job.requireTokens("header").nextTokenString().toLatin1();
    // buildFrame copies the text to this offset without a check of its own, so this test is what
    // keeps that copy inside the image. Latin-1 has one byte for each character, which makes the
    // text's size its length in the file.
    if (!liesWithin(region.offset, text.size(), m_fileSize))
        job.fail("the header lies outside the file");
    return text;
}

LibraryFormat::Rules PlainFormat::rules() const
{
    return {.packing = VoiceRecord::Packing::AfterParameterOffset,
            .streamMayBeShorter = true,
            .streamClearsPartFlags = true,
            .olderFilesLackThirdBank = true};
}

bool PlainFormat::recognises(ByteView image) const
{
    // Alternative headers are not measured against the file size when they are loaded. One that
    // reaches past the end is compared with a shorter span, and ranges of unequal length are never
    // equal.
    const auto matches = [&](const QByteArray& text) {
        return std::ranges::equal(clippedSpan(image, m_header.offset, text.size()), byteView(text));
    };
    return matches(m_headerText) || std::ranges::any_of(m_alternativeHeaders, matches);
}

std::optional<std::vector<BankPlaces>> PlainFormat::locateBanks(const CPrmCtrl&, ByteView) const
{
    std::vector<BankPlaces> banks;
    for (const VOICEDATA_DATA& entry : m_voiceEntries) {
        // The number of banks gathered so far is the number of the one being made, so the order of
        // the voice entries decides which bank gets which names.
        std::vector<std::ptrdiff_t> names = namePlaces(static_cast<int>(banks.size()));
        // Counted here because the names are moved away below. An import offers as many voices as
        // have a name place, which need not be the number of voices stored.
        const auto listedVoices = static_cast<int>(names.size());
        banks.push_back({.blockKind = entry.blockKind,
                         .listedVoices = listedVoices,
                         .voices = evenlySpaced(m_voiceData.offset + entry.offset, entry.stride, entry.count),
                         .names = std::move(names)});
    }
    return banks;
}

/// Names are found by counting the records before them, so the directory has to be contiguous.
std::vector<std::ptrdiff_t> PlainFormat::namePlaces(int bank) const
{
    if (bank >= std::ssize(m_directoryEntries))
        return {};
    // If category 0 has 128 records and category 1 follows, the names of bank 1 start 128 records
    // into the directory, which is 2048 bytes for records of 16 bytes.
    std::ptrdiff_t recordsBefore = 0;
    for (const _DIRCTORY_INFO& entry : m_directoryEntries) {
        if (entry.category == bank)
            return evenlySpaced(m_directory.offset + recordsBefore * m_directorySize, m_directorySize,
                                entry.count);
        recordsBefore += entry.count;
    }
    return {};
}

std::optional<Bytes> PlainFormat::buildFrame(CPrmCtrl& controller) const
{
    Bytes image(m_fileSize);
    std::ranges::copy(byteView(m_headerText), image.begin() + m_header.offset);
    std::ranges::copy(byteView(m_voiceHeaderText), image.begin() + m_voiceHeader.offset);
    for (const _DIRCTORY_INFO& entry : m_directoryEntries) {
        // One category that is unknown or does not fit gives up the whole frame, so no image with
        // a partial directory is returned.
        if (!writeDirectory(controller, entry, image))
            return std::nullopt;
    }
    return image;
}

bool PlainFormat::writeDirectory(CPrmCtrl& controller, const _DIRCTORY_INFO& entry, ByteSpan image) const
{
    const VCEMEM_INFO* category = controller.voiceCategory(entry.category);
    const std::ptrdiff_t start = m_directory.offset + entry.offset;
    // The whole run is measured before the first write, which keeps each subspan below in range.
    // The product is formed in the wider type so that it cannot overflow an int.
    if (!category || !liesWithin(start, std::ptrdiff_t{category->voiceCount} * m_directorySize, m_fileSize))
        return false;

    // A directory record holds the stored voice from its name onwards, cut to the record size, not
    // the name alone. A voice whose name field is not found leaves its record as the frame had it.
    for (int voice = 0; voice < category->voiceCount; ++voice) {
        if (const auto name =
                controller.voiceMemory().findVoice(entry.category, voice, category->nameField.address))
            copyClipped(name->restOfVoice, image.subspan(start + voice * m_directorySize, m_directorySize));
    }
    return true;
}
