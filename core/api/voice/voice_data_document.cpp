/*
 * Moves voices between the library, an opened import file and the clipboard. An import handle is
 * an ImportSource that the caller holds from loadImportFile until closeImportFile, and the import
 * methods in between read through it. The clipboard methods pack voices into a byte block with the
 * memory front or the import source, and unpack it again on a paste. Only copyToMainVoices, when
 * asked, and moveVoices refresh the proxies; after a paste or setVoiceData that is left to the
 * caller.
 */
#include "core/api/voice/voice_data_object.h"

#include "core/api/document/file_messages.h"
#include "core/api/document/import_source.h"
#include "core/api/document/voice_clipboard.h"

#include <QGuiApplication>

IVantoVoiceData::ImportFile VantoIMemAPIQObject::loadImportFile(const QString& file)
{
    if (!memory()->isLoaded())
        return nullptr;
    std::unique_ptr<ImportSource> source = ImportSource::open(*memory(), file);
    if (!source) {
        QGuiApplication::restoreOverrideCursor(); // the caller's wait cursor must not hang over the message
        showOpenError(topLevelWidget());
    }
    // Ownership passes to the caller, who must hand the pointer to closeImportFile. After a failed
    // open this is null, which closeImportFile accepts.
    return source.release();
}

void VantoIMemAPIQObject::closeImportFile(ImportFile file)
{
    // The next handle may get the same address, and must not pass for the voice that was heard last.
    if (file && m_monitorVoice.file == file)
        m_monitorVoice = {};
    delete file;
}

QString VantoIMemAPIQObject::importBankName(ImportFile, short bank)
{
    return isBankEditable(bank) ? bankName(bank) : QString();
}

int VantoIMemAPIQObject::importBankType(ImportFile, short bank)
{
    // The handle is not consulted: an import file is shown with the main library's own banks, and
    // -1 marks one that cannot be edited.
    return isBankEditable(bank) ? bankType(bank) : -1;
}

int VantoIMemAPIQObject::importVoiceCount(ImportFile file, short bank)
{
    return file ? file->library().voiceCount(bank) : 0;
}

QString VantoIMemAPIQObject::importVoiceName(ImportFile file, short bank, short voice)
{
    return file ? file->library().voiceName(bank, voice) : QString();
}

bool VantoIMemAPIQObject::copyToMainVoices(ImportFile file, short sourceBank, short sourceVoice,
                                           short targetBank, short targetVoice, bool refresh)
{
    if (!file || !file->copyVoice(sourceBank, sourceVoice, *memory(), targetBank, targetVoice))
        return false;
    // A caller copying many voices can pass false until the last one, so that the proxies are
    // refreshed once.
    if (refresh)
        NotifyAll();
    return true;
}

// Says whether the voices really reached the clipboard.
bool VantoIMemAPIQObject::copyToClipboard(short bank, short first, short last, ImportFile file)
{
    if (!file)
        return copyToClipboardImpl(bank, first, last);
    QByteArray blob;
    const bool packed = file->packVoices(*memory(), bank, first, last, blob);
    return packed && VoiceClipboard::put(blob);
}

bool VantoIMemAPIQObject::copyToClipboardImpl(short bank, short first, short last)
{
    QByteArray blob;
    return getVoiceData(bank, first, last, blob) && VoiceClipboard::put(blob);
}

bool VantoIMemAPIQObject::canPasteFromClipboard(short bank, short)
{
    if (!isBankEditable(bank))
        return false;
    // Only the kind is asked for here; a paste reads and checks the whole content.
    const QByteArray head = VoiceClipboard::lastHead();
    // The second byte is the source bank, read as signed so that 0xFF means -1 and not 255
    // whatever the compiler's char is. Banks of equal type match, even when they are different
    // banks.
    return head.size() > 1 && bankType(static_cast<signed char>(head[1])) == bankType(bank);
}

bool VantoIMemAPIQObject::pasteFromClipboard(short bank, short voice)
{
    if (!isBankEditable(bank))
        return false;
    const QByteArray content = VoiceClipboard::content();
    return memory()->pasteVoicesFromBuffer(bank, voice, byteView(content));
}

bool VantoIMemAPIQObject::moveVoices(short bank, short first, short last, short dest)
{
    if (!memory()->moveVoices(bank, first, last, dest))
        return false;
    NotifyAll();
    return true;
}

bool VantoIMemAPIQObject::getVoiceData(short bank, short first, short last, QByteArray& out)
{
    return memory()->copyVoicesToBuffer(bank, first, last, out);
}

void VantoIMemAPIQObject::setVoiceData(short bank, short voice, const QByteArray& data)
{
    memory()->pasteVoicesFromBuffer(bank, voice, byteView(data));
}
