/*
 * Saves and loads a project: the preferences, then the library, then the window layout, all in one
 * data stream. For the host that stream is wrapped in a block behind a magic and a version; input
 * that starts otherwise is read as an older project, with a fixed header and an optional library
 * image. Loading replaces the contents under the API lock, stops running transfers and binds the
 * ports again, and tells the views only after the lock is released.
 */
#include "core/api/vanto_imem_api.h"

#include "contracts/iprefs_query.h"
#include "core/api/voice/voice_data_object.h"
#include "platform/component/stream.h"

#include <QDataStream>

namespace {

// A project is the magic, the version and a sized block that holds the data stream.
constexpr QByteArrayView kMagic = "KDLB";
constexpr QByteArrayView kVersion = "2000";

/// What precedes the library image in the project of an older editor.
struct OlderProjectHeader {
    // The fields that parseOlderHeader() walks through add up to this: 2 single bytes, 238 + 4
    // skipped, 16 for the output, 4 skipped, 16 for the input and 4 for the flag make 284.
    static constexpr qsizetype kSize = 284;

    quint8 midiChannel = 0;
    quint8 deviceNumber = 0;
    QUuid output;
    QUuid input;
    quint32 imageFollows = 0;
};

OlderProjectHeader parseOlderHeader(const QByteArray& bytes)
{
    constexpr int kUnusedSettings = 238;
    constexpr int kUnusedBeforePort = 4;

    QDataStream stream(bytes);
    stream.setVersion(kDataStreamVersion);
    // Has to precede the first read. It affects the identifiers as well, since QUuid reads its
    // first three fields in the stream's byte order.
    stream.setByteOrder(QDataStream::LittleEndian);
    OlderProjectHeader header;
    stream >> header.midiChannel >> header.deviceNumber;
    stream.skipRawData(kUnusedSettings + kUnusedBeforePort);
    stream >> header.output;
    stream.skipRawData(kUnusedBeforePort);
    stream >> header.input >> header.imageFollows;
    return header;
}

// Passes on the result of `write`. readBlob() has to set the same stream version, since Qt's
// encoding of a type can differ between versions.
template <typename Write>
HRESULT writeBlob(QByteArray& blob, Write write)
{
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setVersion(kDataStreamVersion);
    return write(stream);
}

template <typename Read>
HRESULT readBlob(const QByteArray& blob, Read read)
{
    QDataStream stream(blob);
    stream.setVersion(kDataStreamVersion);
    return read(stream);
}

} // namespace

HRESULT VantoIMemAPI::MAPI_saveToDataStream(QDataStream& stream)
{
    IPrefsQuery* prefs = MAPI_prefs();
    if (!prefs)
        return E_UNEXPECTED;
    if (const HRESULT saved = prefs->save(stream); saved != S_OK)
        return saved;
    // The lock lasts for this expression only, so it is released before the window layout is
    // saved.
    if (!lockedMemory()->saveViaStream(stream))
        return E_FAIL;
    prefs->saveWindowLayout(stream);
    return S_OK;
}

HRESULT VantoIMemAPI::MAPI_loadFromDataStream(QDataStream& stream)
{
    IPrefsQuery* prefs = MAPI_prefs();
    if (!prefs)
        return E_UNEXPECTED;
    {
        // The inner scope releases the lock before the window layout is loaded and the views are
        // told.
        const std::scoped_lock lock(apiMutex());
        if (const HRESULT loaded = loadPreferencesAndDocument(*prefs, stream); loaded != S_OK)
            return loaded;
        // What a receive or a recall still brings was meant for the library that the project has replaced.
        abortTransfers();
        // The preset store belongs to this machine, whatever the project remembers of another.
        publishPresetStoreFlag();
        // Binds the attached pairs to the ports that the project's preferences name. Preferences
        // that the project left empty are filled from the user's settings.
        MAPI_loadSettings();
    }
    prefs->loadWindowLayout(stream);
    m_voiceData->libraryReplacedByProject();
    m_voiceData->editBuffer().replacedByProject();
    return S_OK;
}

// The preferences come first in the stream, so they are put back when what follows them is refused.
HRESULT VantoIMemAPI::loadPreferencesAndDocument(IPrefsQuery& prefs, QDataStream& stream)
{
    QByteArray before;
    // Kept in memory because loading overwrites the preferences before it is known whether the
    // library is accepted.
    writeBlob(before, [&prefs](QDataStream& out) { return prefs.save(out); });

    HRESULT result = prefs.load(stream);
    // A stream that ran short within the preferences is refused before the library is touched.
    if (result == S_OK && (stream.status() != QDataStream::Ok || !m_memory->loadViaStream(stream)))
        result = E_FAIL;
    if (result != S_OK)
        readBlob(before, [&prefs](QDataStream& in) { return prefs.load(in); });
    return result;
}

HRESULT VantoIMemAPI::MAPI_saveToHostStream(IStream* stream)
{
    if (!stream)
        return E_INVALIDARG;
    for (const QByteArrayView word : {kMagic, kVersion}) {
        if (const HRESULT written = stream->Write(word.data(), word.size()); failed(written))
            return written;
    }
    QByteArray blob;
    // Collected in memory first, so that a failed save writes no block.
    HRESULT result = writeBlob(blob, [this](QDataStream& out) { return MAPI_saveToDataStream(out); });
    if (result == S_OK)
        result = writeSizedBlock(stream, blob);
    // The document counts as saved only once the whole block has been written.
    if (result == S_OK)
        m_voiceData->setModified(false);
    return result;
}

HRESULT VantoIMemAPI::MAPI_loadFromHostStream(IStream* stream)
{
    if (!stream)
        return E_INVALIDARG;
    QByteArray word;
    if (const HRESULT read = readBytes(stream, kMagic.size(), &word); failed(read))
        return read;
    // These bytes are already consumed but belong to the older header, so they are handed on.
    if (word != kMagic)
        return loadOlderHostStream(stream, word);
    if (failed(readBytes(stream, kVersion.size(), &word)) || word != kVersion)
        return E_FAIL;

    QByteArray blob;
    if (const HRESULT read = readSizedBlock(stream, &blob); failed(read))
        return read;
    return readBlob(blob, [this](QDataStream& in) { return MAPI_loadFromDataStream(in); });
}

HRESULT VantoIMemAPI::loadOlderHostStream(IStream* stream, const QByteArray& start)
{
    IPrefsQuery* prefs = MAPI_prefs();
    if (!prefs)
        return E_UNEXPECTED;
    QByteArray rest;
    // With the 4 bytes already read, 280 of the 284 remain.
    if (const HRESULT read = readBytes(stream, OlderProjectHeader::kSize - start.size(), &rest); failed(read))
        return read;
    const OlderProjectHeader header = parseOlderHeader(start + rest);
    const bool hasImage = header.imageFollows == 1;
    // The image is loaded before any preference is set, so a refused image leaves the preferences
    // unchanged. The lock ends with this block.
    if (hasImage) {
        const LockedMemory memory = lockedMemory();
        if (!memory->loadImageFromIStream(stream))
            return E_FAIL;
        abortTransfers();
    }

    // Set before MAPI_loadSettings(), which binds the ports and sets the device number and channel
    // from them. A null identifier or a 0 is replaced there by the user's settings.
    prefs->setValue(PrefInGuid, header.input.toString());
    prefs->setValue(PrefOutGuid, header.output.toString());
    prefs->setValue(PrefMidiCh, int{header.midiChannel});
    prefs->setValue(PrefConsoleID, int{header.deviceNumber});
    MAPI_loadSettings();
    if (hasImage) {
        m_voiceData->libraryReplacedByProject();
        m_voiceData->editBuffer().replacedByProject();
    }
    return S_OK;
}
