// The front's transfer operations.

#include "core/definition/synth_memory.h"

#include "core/definition/library_file_interface.h"

#include <algorithm>
#include <iterator>

IBulkEngine* CSynthMemory::bulkEngine() const
{
    // controller() is null until the definition has loaded, so callers need to test only the
    // engine for null.
    return controller() ? m_controller->bulkEngine() : nullptr;
}

// For operations that start something on behalf of a receiver. It connects the receiver before the
// engine is told to start, so that the receiver is in place for the first report. Operations that
// merely continue, query or stop a transfer use bulkEngine, which leaves the connection alone.
IBulkEngine* CSynthMemory::bulkEngineFor(BulkReceiver& receiver)
{
    IBulkEngine* engine = bulkEngine();
    if (engine)
        engine->connectReceiver(receiver);
    return engine;
}

std::optional<QString> CSynthMemory::transmitTypeName(int type) const
{
    const IBulkEngine* engine = bulkEngine();
    if (!engine || type < 0 || type >= engine->bulkOutCount())
        return std::nullopt;
    return engine->bulkOutName(type);
}

std::optional<QString> CSynthMemory::receiveTypeName(int type) const
{
    const IBulkEngine* engine = bulkEngine();
    // The types that can be requested share their numbers and names with the first transmit types.
    // With 3 request types and 5 transmit types, type 3 has a name for sending but none for
    // receiving. A negative type passes this comparison and is turned away by transmitTypeName.
    return engine && type < engine->bulkRequestCount() ? transmitTypeName(type) : std::nullopt;
}

void CSynthMemory::requestIdentity(BulkReceiver& receiver)
{
    if (IBulkEngine* engine = bulkEngineFor(receiver))
        engine->requestIdentity();
}

bool CSynthMemory::requestPresetVoiceBulk(BulkReceiver& receiver, int interval)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->requestPresetBulk(0, interval);
}

bool CSynthMemory::requestMultiBulk(BulkReceiver& receiver, int interval)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    if (!engine)
        return false;
    // Stores the edit before the request goes out, since the multi that arrives takes the place of
    // voice 0. The result of the store does not decide whether the request is made.
    storeEditBuffer(0, 0);
    m_controller->clearSoloMute();
    return engine->requestMultiBulk(interval);
}

bool CSynthMemory::requestCurrentVoiceBulk(BulkReceiver& receiver, int interval)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->requestCurrentVoiceBulk(interval);
}

bool CSynthMemory::requestUserVoiceBulk(int bank, BulkReceiver& receiver, int interval)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->requestUserVoiceBulk(bank, interval);
}

void CSynthMemory::receiveMidi(ByteView data, bool prependF0)
{
    IBulkEngine* engine = bulkEngine();
    if (!engine)
        return;
    // The message is built in a buffer of its own so that the engine gets it in one piece: 43 10
    // with prependF0 becomes F0 43 10. The extra byte reserved is for that prefix.
    Bytes message;
    message.reserve(data.size() + 1);
    if (prependF0)
        message.push_back(kStartOfExclusive);
    std::ranges::copy(data, std::back_inserter(message));
    engine->receiveMessage(message);
}

bool CSynthMemory::sendMultiBulk(BulkReceiver& receiver)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    // Has to precede the send, which takes the multi from the stored voice. It also happens when
    // there is no engine, although the answer is then false.
    storeEditBuffer(0, 0);
    return engine && engine->sendMultiBulk();
}

bool CSynthMemory::sendUserVoiceBulk(int bank, BulkReceiver& receiver)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->sendUserVoiceBulk(bank);
}

bool CSynthMemory::sendMultipleHeader(BulkReceiver& receiver)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->sendMultipleHeader();
}

bool CSynthMemory::sendMultipleFooter(BulkReceiver& receiver)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->sendMultipleFooter();
}

bool CSynthMemory::monitorVoice(int category, int voice, BulkReceiver& receiver)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->sendVoiceBulk(category, voice);
}

bool CSynthMemory::monitorEditBufferVoice(BulkReceiver& receiver, int category)
{
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->sendEditBufferBulk(category, IBulkEngine::Image::Edit);
}

bool CSynthMemory::monitorImportVoice(const ILibraryFile& import, int bank, int voice, BulkReceiver& receiver)
{
    int blockKind = 0;
    // Fills blockKind as well as returning the bytes, so it must run before the send that uses
    // both.
    const ByteView data = import.voiceDataPointer(bank, voice, blockKind);
    IBulkEngine* engine = bulkEngineFor(receiver);
    return engine && engine->sendImportVoiceBulk(bank, data, blockKind);
}

bool CSynthMemory::sendCurrentVoice(BulkReceiver& receiver)
{
    if (!controller())
        return false;
    // The engine is addressed by category, but the origin holds a kind, so the kind is turned into
    // its first category. A negative kind counts as 0; kind 2 stays 2.
    const int kind = std::max(m_controller->editBufferOrigin().kind, 0);
    return monitorEditBufferVoice(receiver, m_controller->voiceMemory().firstCategoryOfKind(kind));
}

// Also false without an engine, so a loop that runs until false ends in that case too.
bool CSynthMemory::sendNextBulk()
{
    IBulkEngine* engine = bulkEngine();
    return engine && engine->sendNextMessage();
}

int CSynthMemory::bulkSendProgress() const
{
    const IBulkEngine* engine = bulkEngine();
    return engine ? engine->sendProgress() : 0;
}

void CSynthMemory::stopBulkRequest()
{
    if (IBulkEngine* engine = bulkEngine())
        engine->stop();
}

void CSynthMemory::stopOwnBulkRequest(const BulkReceiver& receiver)
{
    if (IBulkEngine* engine = bulkEngine())
        engine->disconnectReceiver(receiver);
}

bool CSynthMemory::turnOffThruPort(IHXPropertyStore* host, bool off)
{
    // A saved setting means that thru is off now. Switching off twice, or restoring with nothing
    // saved, therefore stops here, and a second switch-off cannot overwrite the saved setting with
    // the zeroed one.
    if (!host || !isLoaded() || off == m_savedThru.has_value())
        return false;
    // When switching off, this starts empty and the host's current setting is read into it; when
    // restoring, it is the setting kept earlier.
    HXMidiThru saved = m_savedThru.value_or(HXMidiThru{});
    if (off && failed(host->readProperty(kHXMidiThruProperty, saved.data(), sizeof saved)))
        return false;
    // Only the first element is zeroed. The others are written back as the host gave them.
    HXMidiThru wanted = saved;
    if (off)
        wanted.front() = 0;
    if (failed(host->writeProperty(kHXMidiThruProperty, wanted.data(), sizeof wanted)))
        return false;
    // Changes only once the host has accepted the write, so after a failure the same call can be
    // made again.
    m_savedThru = off ? std::optional(saved) : std::nullopt;
    return true;
}
