/*
 * Moves voices between files, streams and the controller's voice memory, with a LibraryImage as
 * the form in between. Opening as a document copies the banks straight into memory, while opening
 * as an import keeps the image in m_import, from which voices are then listed and copied one at a
 * time. Saving goes the other way and builds a fresh image from memory. Without a usable format,
 * loading and saving return false and imageSize is 0.
 */
#include "core/library/library_file.h"

#include "core/definition/prm_ctrl.h"
#include "core/definition/sized_bytes.h"
#include "core/library/converters/file_converter.h"
#include "core/library/file_io.h"
#include "platform/utilities/wait_cursor.h"

#include <utility>

namespace {

/// Longer than any file that a converter takes, so one that was cut here is declined.
constexpr std::size_t kConvertibleLimit = 1 << 20;

/// Older editors had only two banks of normal voices.
constexpr int kThirdNormalBank = 2;

constexpr int kPartCount = 16;

} // namespace

CLibraryFile::CLibraryFile(CPrmCtrl& controller, QString fileName)
    : m_controller(&controller), m_fileName(std::move(fileName)), m_format(LibraryFormat::load(controller))
{
    // The converters have to be registered before readFile looks for one.
    CVantoFileConverter::registerAll();
}

std::unique_ptr<ILibraryFile> CLibraryFile::make(CPrmCtrl& controller, const QString& fileName)
{
    return std::make_unique<CLibraryFile>(controller, fileName);
}

LibraryFileType CLibraryFile::fileType(const QString& fileName)
{
    using enum LibraryFileType;
    // The endings are compared without a dot, so "bank.W6E" and "bank.m1e" both give W6e. All have
    // three characters and differ, so at most one can match and their order does not matter.
    static constexpr std::pair<const char*, LibraryFileType> kEndings[] = {
        {"w2e", W2e}, {"w4e", W4e}, {"w6e", W6e},     {"m1e", W6e},     {"m5e", W6e}, {"w7e", W7e},
        {"m2e", W7e}, {"m4e", W7e}, {"w9e", Current}, {"m3e", Current}, {"s7e", S7e}, {"m6e", S7e},
    };
    for (const auto& [ending, type] : kEndings) {
        if (fileName.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return type;
    }
    return Unknown;
}

std::size_t CLibraryFile::imageSize() const
{
    return m_format ? m_format->imageSize() : 0;
}

bool CLibraryFile::openAsDocument()
{
    const WaitCursor cursor;
    return install(readFile());
}

bool CLibraryFile::openAsImport()
{
    const WaitCursor cursor;
    // Assigned even when reading fails, so a failed open also drops the previous import and the
    // views into it.
    m_import = readFile();
    return m_import.has_value();
}

bool CLibraryFile::saveFile()
{
    const WaitCursor cursor;
    const auto image = buildImage();
    if (!image || !replaceFile(m_fileName, image->bytes()))
        return false;
    // The companion is written only after the library file itself has been replaced. An image
    // exists at this point, which implies that m_format is not null.
    m_format->writeCompanion(m_fileName);
    return true;
}

bool CLibraryFile::saveToStream(QDataStream& stream)
{
    const auto image = buildImage();
    return image && writeSizedBytes(stream, image->bytes());
}

// Reads and checks an image but does not install it in the voice memory; the caller gets the bytes
// through `out` and can pass them to setImage.
bool CLibraryFile::loadFromStream(QDataStream& stream, Bytes* out)
{
    auto bytes = m_format ? readSizedBytes(stream, imageSize()) : std::nullopt;
    if (!bytes || (bytes->size() < imageSize() && !m_format->rules().streamMayBeShorter))
        return false;

    // A shorter stream that the rules allow is brought up to full size here, because checkedImage
    // insists on exactly imageSize() bytes.
    bytes->resize(imageSize());
    if (m_format->rules().streamClearsPartFlags)
        clearPartFlags();
    // Copied before the bytes are moved into the check, so `out` is filled even when the result is
    // false.
    if (out)
        *out = *bytes;
    return checkedImage(std::move(*bytes)).has_value();
}

bool CLibraryFile::setImage(ByteView image)
{
    const WaitCursor cursor;
    return install(checkedImage(toBytes(image)));
}

std::optional<LibraryImage> CLibraryFile::readFile() const
{
    // The limit is the larger of the two sizes, so that neither a native image nor a convertible
    // file is cut short by the other's limit.
    const auto file =
        m_format ? readFileStart(m_fileName, std::max(imageSize(), kConvertibleLimit)) : std::nullopt;
    if (!file)
        return std::nullopt;

    // A native image is judged on a copy of exactly the image size: a longer file loses its tail
    // and a shorter one leaves the rest at zero. The uncut file is kept for the converters.
    Bytes bytes(imageSize());
    copyClipped(*file, bytes);
    if (!m_format->recognises(bytes)) {
        // What a converter does not write keeps the content of the voice memory.
        const auto current = buildImage();
        if (!current)
            return std::nullopt;
        bytes = current->bytes();
        if (!CVantoFileConverter::find(*file, bytes))
            return std::nullopt;
    }
    return LibraryImage::fromBytes(*m_controller, *m_format, std::move(bytes));
}

std::optional<LibraryImage> CLibraryFile::buildImage() const
{
    return m_format ? LibraryImage::fromVoiceMemory(*m_controller, *m_format) : std::nullopt;
}

std::optional<LibraryImage> CLibraryFile::checkedImage(Bytes bytes) const
{
    // The size is compared first because recognises expects a full image.
    if (!m_format || bytes.size() != imageSize() || !m_format->recognises(bytes))
        return std::nullopt;
    return LibraryImage::fromBytes(*m_controller, *m_format, std::move(bytes));
}

bool CLibraryFile::install(const std::optional<LibraryImage>& image)
{
    if (!image)
        return false;

    const LibraryFileType type = fileType(m_fileName);
    // With a format that has this rule, a name ending in w7e leaves bank 2 of the memory as it
    // was, while one ending in w9e, or in something unknown, replaces it. The name decides even
    // when the image came through setImage.
    const bool lacksThirdBank = m_format->rules().olderFilesLackThirdBank &&
                                type != LibraryFileType::Current && type != LibraryFileType::Unknown;
    for (int bank = 0; bank < image->bankCount(); ++bank) {
        if (bank != kThirdNormalBank || !lacksThirdBank)
            image->copyBankToMemory(*m_controller, bank);
    }
    // Reported once after the last bank, not for each voice.
    m_controller->storedVoicesReplaced();
    return true;
}

void CLibraryFile::clearPartFlags()
{
    for (int part = 0; part < kPartCount; ++part) {
        m_controller->setPartMute(part, false, false);
        m_controller->setPartSolo(part, false, false);
    }
}

int CLibraryFile::voiceCount(int bank) const
{
    return m_import ? m_import->voiceCount(bank) : 0;
}

QString CLibraryFile::voiceName(int bank, int voice) const
{
    return m_import ? m_import->voiceName(bank, voice) : QString();
}

ByteView CLibraryFile::voiceDataPointer(int bank, int voice, int& blockKind) const
{
    // The view points into m_import and is lost when the next import replaces it. When it is
    // empty, blockKind keeps the value that the caller gave it.
    const ByteView data = m_import ? m_import->voiceData(bank, voice) : ByteView();
    if (!data.empty())
        blockKind = *m_import->blockKind(bank);
    return data;
}

const LIBVCEDATA_ADRS* CLibraryFile::blockAddress(int blockKind, int index) const
{
    return m_controller->bankBlocks().blockAddress(blockKind, index);
}

bool CLibraryFile::copyVoiceToMemory(int bank, int voice, int category, int targetVoice)
{
    int blockKind = 0;
    const ByteView source = voiceDataPointer(bank, voice, blockKind);
    const ByteSpan target = m_controller->voiceMemory().voiceData(category, targetVoice);
    if (source.empty() || target.empty())
        return false;

    // The block list comes from the source bank but the positions from the target category, so a
    // voice may go to a category other than its own. If the two have no block in common, the copy
    // is refused.
    const auto record = VoiceRecord::describe(*m_controller, blockKind, category, m_format->rules().packing);
    if (!record || !record->isStored())
        return false;
    // The target is a view of the live voice memory that read is about to overwrite, so the
    // comparison needs a copy. Copying an identical voice still succeeds, but sends no notice.
    const Bytes before = toBytes(target);
    record->read(source, target);
    if (!std::ranges::equal(before, target))
        m_controller->storedVoiceReplaced(category, targetVoice);
    return true;
}

void CLibraryFile::putVoiceData(int bank, int voice, ByteView storedVoice)
{
    const VCEMEM_INFO* category = m_controller->voiceCategory(bank);
    const auto recordSize = m_import ? m_format->directoryRecordSize() : std::nullopt;
    if (!category || !recordSize)
        return;

    m_import->putVoice(bank, voice, storedVoice);
    if (const auto name = m_controller->voiceMemory().findVoice(bank, 0, category->nameField.address)) {
        // Voice 0 serves only to measure where the name lies. If a voice has 200 bytes and 180 of
        // them remain from the name on, the name starts at byte 20.
        const std::ptrdiff_t nameOffset = category->voiceSize - std::ssize(name->restOfVoice);
        m_import->putName(bank, voice, clippedSpan(storedVoice, nameOffset, *recordSize));
    }
}

CPrmCtrl* CLibraryFile::setPrmCtrl(CPrmCtrl* controller)
{
    // Returns the previous controller, so that the caller can restore it. The format and any
    // import stay as they were.
    return std::exchange(m_controller, controller);
}
