/*
 * Passes bulk requests and monitor voices to the transfer object and turns its signals into
 * document flags, proxy refreshes and signals of this object. connectTransfer has to run before
 * the first transfer, or its results go unnoticed. A receive ends in completion, a break-off or a
 * cancel, and each decides for itself whether the library counts as changed. A recall by the host
 * enters through OnRecallComplete and ends, for a changed edit buffer, in showRecalledEditBuffer.
 */
#include "core/api/voice/voice_data_object.h"

#include "contracts/iclient_services.h"
#include "core/api/document/import_source.h"
#include "core/api/vanto_imem_api.h"
#include "platform/utilities/wait_cursor.h"

void VantoIMemAPIQObject::connectTransfer()
{
    using Self = VantoIMemAPIQObject;
    connect(&m_transfer, &BulkTransfer::progressChanged, this, &Self::bulkProgressChanged);
    connect(&m_transfer, &BulkTransfer::receiveErrorOccurred, this, &Self::bulkRcvErrorOccurred);
    connect(&m_transfer, &BulkTransfer::sendFailed, this, &Self::bulkSendFailed);
    // The module may not hold the monitor voice then, so the next request for it sends it again.
    connect(&m_transfer, &BulkTransfer::sendFailed, this, [this] { m_monitorVoice = {}; });
    connect(&m_transfer, &BulkTransfer::receiveCompleted, this, &Self::onReceiveCompleted);
    connect(&m_transfer, &BulkTransfer::receiveBrokenOff, this, &Self::onReceiveBrokenOff);
    // Asks again when the signal is handled, since compare may have been switched on anew by then;
    // in that case nothing is announced.
    connect(&m_transfer, &BulkTransfer::compareEnded, this, [this] {
        if (!compareMode())
            emit enterCompareMode(false);
    });
    // Runs on the emitting thread before the emit returns, so the library is already marked when a
    // later completion or break-off is handled.
    connect(
        &m_transfer, &BulkTransfer::libraryOverwritten, this, [this] { setVoiceLibraryDirty(true); },
        Qt::DirectConnection);
    connect(&m_transfer, &BulkTransfer::identityReplyChecked, this, &Self::identityReplyChecked,
            Qt::DirectConnection);
}

void VantoIMemAPIQObject::monitorVoice(short bank, short voice)
{
    m_transfer.monitorVoice(bank, voice);
}

void VantoIMemAPIQObject::monitorImportVoice(ImportFile file, short bank, short voice)
{
    m_transfer.monitorImportVoice(file ? &file->library() : nullptr, bank, voice);
}

void VantoIMemAPIQObject::monitorEditBuffVoice(short bank, short /*voice*/)
{
    m_transfer.monitorEditBufferVoice(bank);
}

void VantoIMemAPIQObject::requestPresetVoiceBulk()
{
    m_transfer.requestPresetVoiceBulk();
}

void VantoIMemAPIQObject::requestMultiBulk()
{
    m_transfer.requestMultiBulk();
}

void VantoIMemAPIQObject::requestUserVoiceBulk(int bank)
{
    m_transfer.requestUserVoiceBulk(bank);
}

void VantoIMemAPIQObject::sendMultiBulk()
{
    m_transfer.sendMultiBulk();
}

void VantoIMemAPIQObject::sendUserVoiceBulk(int bank)
{
    m_transfer.sendUserVoiceBulk(bank);
}

void VantoIMemAPIQObject::stopBulkRequest()
{
    m_transfer.stopBulkRequest();
}

void VantoIMemAPIQObject::cancelBulkReceive()
{
    // A preset receive that breaks off leaves both the library and the project as they were.
    const bool presets = m_transfer.receivesPresets();
    // The kind of receive is read before this call, because stopping may end the very receive it
    // describes.
    stopBulkRequest();
    if (presets)
        return;
    const WaitCursor cursor;
    setVoiceLibraryDirty(true);
    emit voiceLibraryModified();
}

void VantoIMemAPIQObject::onReceiveCompleted(bool libraryChanged)
{
    {
        // The inner block lets go of the lock before the signals and the refresh, whose receivers
        // may take long.
        const MemAPILock lock(&m_server);
        m_server.publishPresetStoreFlag();
    }
    // The preset voices are kept apart from both the library and the project.
    if (libraryChanged) {
        setModified(true);
        setVoiceLibraryDirty(true);
    }
    const WaitCursor cursor;
    emit voiceLibraryModified();
    NotifyAll();
}

void VantoIMemAPIQObject::onReceiveBrokenOff(bool libraryChanged)
{
    // The overwrite set the flag directly, so finding it clear means that something has reset it
    // since. Refreshing would then be for voices that are no longer there.
    if (libraryChanged && !isVoiceLibraryDirty()) // A new document has ended the receive.
        return;
    const WaitCursor cursor;
    emit voiceLibraryModified();
    NotifyAll();
}

void VantoIMemAPIQObject::OnRecallComplete(bool bUploading, bool bDocDirty, bool bEditBufferDirty)
{
    // The host's project counts as modified even while uploading. With bUploading and bDocDirty
    // both true, this is all that happens, and the library flag stays as it was.
    if (bDocDirty || bEditBufferDirty)
        setModified(true);
    if (bUploading)
        return;
    if (bDocDirty) {
        setVoiceLibraryDirty(true);
        emit voiceLibraryModified();
    }
    if (bEditBufferDirty)
        showRecalledEditBuffer();
}

void VantoIMemAPIQObject::showRecalledEditBuffer()
{
    setEditBufferDirty(true);
    // Cleared before enterCompareMode(false) goes out below, so that a receiver asking compareMode
    // gets the same answer.
    memory()->setCompareFlag(false);
    // Without the toolbar, the shell has yet to reopen the windows that may have to be closed.
    if (findEditor(m_server.MAPI_cs(), DialogsCommand::Toolbar))
        CloseUnwantedEditorWindows();
    else
        m_editBuffer.setCloseEditorsPending(true);
    memory().withController([](CPrmCtrl& controller) { controller.applyAllAssignRules(); });
    flush(true);
    // kSameVoice in both places announces new content without naming another stored voice. It
    // follows the assign rules and the flush, so receivers see the finished edit buffer.
    emit editBufferLoaded(kSameVoice, kSameVoice);
    emit enterCompareMode(false);
    NotifyAll();
}
