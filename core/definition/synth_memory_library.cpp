// The front's operations on library files, on the host's streams and on packed voices.

#include "core/definition/synth_memory.h"

#include "core/definition/sized_bytes.h"
#include "core/definition/voice_blob.h"
#include "platform/component/stream.h"

#include <QDataStream>

namespace {

/// Goes into the stream with its final NUL.
constexpr std::uint8_t kEditBufferMarker[] = "VCE_EDIT_BUF";

/// What follows the library image: the kind of the edited voice and its bytes, which are none when damaged.
/// Older streams have no such part.
struct SavedEditBuffer {
    qint32 kind = 0;
    std::optional<Bytes> voice;
};

std::optional<SavedEditBuffer> readEditBuffer(QDataStream& stream)
{
    if (stream.atEnd())
        return std::nullopt;
    const auto marker = readSizedBytes(stream);
    if (!marker || !std::ranges::equal(*marker, kEditBufferMarker))
        return std::nullopt;

    SavedEditBuffer saved;
    stream >> saved.kind;
    saved.voice = readSizedBytes(stream);
    return saved;
}

} // namespace

std::unique_ptr<ILibraryFile> CSynthMemory::libraryFile(const QString& name) const
{
    const LibraryFileMaker& make = m_controller->setup().makeLibraryFile;
    return m_loaded && make ? make(*m_controller, name) : nullptr;
}

void CSynthMemory::editFirstVoice()
{
    loadToEditBuffer(0, 0);
    m_controller->applyAllAssignRules();
    m_controller->clearSoloMute();
}

bool CSynthMemory::openLibraryFile(const QString& file)
{
    const auto library = libraryFile(file);
    if (!library || !library->openAsDocument())
        return false;
    editFirstVoice();
    m_controller->clearMaskBits1819();
    updateRemote();
    return true;
}

bool CSynthMemory::saveLibraryFile(const QString& file)
{
    const auto library = libraryFile(file);
    return library && library->saveFile();
}

std::unique_ptr<ILibraryFile> CSynthMemory::openImportFile(const QString& file)
{
    auto library = libraryFile(file);
    return library && library->openAsImport() ? std::move(library) : nullptr;
}

bool CSynthMemory::saveViaStream(QDataStream& stream)
{
    const auto library = libraryFile(QStringLiteral("saveViaStream"));
    if (!library || !library->saveToStream(stream) || !writeSizedBytes(stream, kEditBufferMarker))
        return false;
    stream << static_cast<qint32>(m_controller->editBufferVoice().kind);

    // While comparing, the images hold the stored voice and the user's edit waits in the copy.
    CVceMem& memory = m_controller->voiceMemory();
    Bytes voice = memory.editBufferToArray(false);
    if (m_compareFlag)
        copyClipped(memory.editBufferCopy(), voice);
    return writeSizedBytes(stream, voice);
}

// The library decides the result: an edit buffer that cannot be read leaves the one there is.
bool CSynthMemory::loadViaStream(QDataStream& stream)
{
    const auto library = libraryFile(QStringLiteral("loadViaStream"));
    Bytes image;
    if (!library || !library->loadFromStream(stream, &image))
        return false;
    if (!library->setImage(image))
        return false;
    if (const std::optional<SavedEditBuffer> saved = readEditBuffer(stream))
        restoreEditBuffer(saved->kind, saved->voice ? ByteView(*saved->voice) : ByteView());
    return true;
}

// Bytes of another size than the kind's voices, or none, leave the edit buffer and its kind as they are:
// the kind alone would pass the previous voice off as the saved one.
void CSynthMemory::restoreEditBuffer(int kind, ByteView voice)
{
    CVceMem& memory = m_controller->voiceMemory();
    const VCEMEM_INFO* category = memory.category(memory.firstCategoryOfKind(kind));
    if (category && category->voiceSize == std::ssize(voice)) {
        // The native parameters must not land in the board that happens to be selected. They go to the main
        // blocks, and from there to the board that the restored voice names.
        m_controller->selectPluginBoard(-1, true);
        m_controller->editBufferOrigin() = {.kind = kind};
        memory.arrayToEditBuffer(voice, false);
        m_controller->selectPluginBoard(getValue(0x4C, 0x20, 0x40) - 1, false);
        m_lastEditKind = kind;
    }
    m_controller->applyAllAssignRules();
}

// A stream that cannot be read changes nothing, so the edits in the edit buffer survive it.
bool CSynthMemory::loadImageFromIStream(IStream* stream)
{
    const auto library = libraryFile(QStringLiteral("loadImageFromIStream"));
    QByteArray image;
    if (!library || !stream || readBytes(stream, library->imageSize(), &image) != S_OK ||
        !library->setImage(byteView(image)))
        return false;
    editFirstVoice();
    updateRemote();
    return true;
}

// A voice that only the module keeps ends the copy with false; `out` then holds what was packed before it.
bool CSynthMemory::copyVoicesToBuffer(int category, int first, int last, QByteArray& out) const
{
    const VCEMEM_INFO* info = voiceCategory(category);
    if (!info || first < 0 || last < first || last >= info->voiceCount)
        return false;

    out = VoiceBlob{category, first, last}.header();
    out.reserve(out.size() + qsizetype{last - first + 1} * info->voiceSize);
    for (int voice = first; voice <= last; ++voice) {
        const ByteView data = m_controller->voiceMemory().voiceData(category, voice);
        if (data.empty())
            return false;
        out.append(QByteArrayView(data.data(), std::ssize(data)));
    }
    return true;
}

bool CSynthMemory::pasteVoicesFromBuffer(int category, int voice, ByteView blob)
{
    const VCEMEM_INFO* target = voiceCategory(category);
    const auto packed = VoiceBlob::parse(blob);
    if (!target || !packed ||
        std::ssize(packed->voices) != std::ptrdiff_t{packed->count()} * target->voiceSize)
        return false;

    // Voices that do not fit before the end of the bank are dropped.
    int written = 0;
    while (written < packed->count() &&
           m_controller->voiceMemory().setVoiceData(
               category, packed->voices.subspan(written * target->voiceSize), category, voice + written))
        ++written;
    return written > 0;
}
