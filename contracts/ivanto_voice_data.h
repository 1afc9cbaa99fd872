#pragma once

#include "platform/export.h"
#include "platform/memapi/imem_api.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class IClientServices;
class ImportSource;
class QWidget;

/// The document: banks of stored voices, the edit buffer, compare and monitor, clipboard and import.
///
/// Implemented by the core's QObject (see voiceDataOf), whose signals and slots core_signatures.h names.
/// GUI thread only. Banks and voices count from 0. A bank or voice that does not exist, like a core without
/// its definition files, gives the neutral result: false, 0, -1 or an empty text. A send that an operation
/// starts reports through `bulkProgressChanged` and `bulkSendFailed`. A `board` text is a board's model
/// name as its board file gives it; any other text names none.
class VANTO_EXPORT IVantoVoiceData {
public:
    /// A library file opened for import. Where null is allowed it stands for the document itself.
    using ImportFile = ImportSource*;

    /// The kinds of voice, as bankType(), getEditVoiceType() and the name operations count them.
    enum VoiceKind : int { kNormalVoice = 0, kDrumVoice = 1, kPluginVoice = 2 };

    /// Both arguments of `editBufferLoaded` when the edit buffer holds other content, from no known place.
    static constexpr short kOtherVoice = -1;
    /// Both arguments of `editBufferLoaded` when the same voice is to be shown afresh.
    static constexpr short kSameVoice = -2;
    /// The monitor voice's bank when it is the edit buffer.
    static constexpr int kMonitorEditBuffer = -1;
    /// The monitor voice's bank when there is none.
    static constexpr int kNoMonitorVoice = -2;

    // In the order that add-ons built against this interface rely on; what follows the last of them was
    // added later.

    /// Opens a library of this or an older editor; null after an error message. The caller owns the handle.
    virtual ImportFile loadImportFile(const QString& file) = 0;
    /// Frees the handle; null is ignored.
    virtual void closeImportFile(ImportFile file) = 0;
    /// Copies one voice into the document, keeping its name. `refresh` refreshes every proxy afterwards.
    virtual bool copyToMainVoices(ImportFile file, short sourceBank, short sourceVoice, short targetBank,
                                  short targetVoice, bool refresh) = 0;
    /// An import file has the document's editable banks; any other gives an empty name and type -1.
    virtual QString importBankName(ImportFile file, short bank) = 0;
    virtual int importBankType(ImportFile file, short bank) = 0;
    virtual QString importVoiceName(ImportFile file, short bank, short voice) = 0;
    /// Empty past the last bank.
    virtual QString bankName(short bank) = 0;
    /// The VoiceKind of the bank's voices, or -1.
    virtual int bankType(short bank) = 0;
    /// The name of the module's bank with these bank-select numbers.
    virtual QString shortBankName(int msb, int lsb) = 0;
    /// Whether the user may store into the bank.
    virtual bool isBankEditable(short bank) = 0;
    /// The n-th entry of the module's bank list; empty, with all outputs 0, past the last.
    virtual QString nthDisplayBank(short n, short& category, short& msb, short& lsb) = 0;
    /// A list entry: both category texts and the name, each followed by a blank.
    virtual QString voiceName(short bank, short voice) = 0;
    /// The bare name, and the category text.
    virtual QString voiceNameCategory(short bank, short voice, QString& category) = 0;
    virtual void setVoiceName(short bank, short voice, const QString& name) = 0;
    /// Replaces the voice by the bank's initial voice. Sets no dirty flag.
    virtual bool initVoice(short bank, short voice) = 0;
    /// Makes a stored voice the edited one and leaves compare mode. `send` also transmits it, in a modal
    /// dialog. Windows that do not fit its kind are closed.
    virtual bool loadToEditBuffer(short bank, short voice, bool send) = 0;
    /// Copies the edit buffer into a stored voice, which makes the library dirty and the edit buffer clean.
    virtual bool storeEditBuffer(short bank, short voice) = 0;
    /// Switches editor and module to the stored voice (true) or back to the edited one, through a modal
    /// dialog. Emits `enterCompareMode` even when the mode stays.
    virtual void setCompareMode(bool on) = 0;
    virtual bool compareMode() = 0;
    /// Whether selecting a voice in a list should send it. The core only keeps the flag.
    virtual void setMonitorMode(bool on) = 0;
    virtual bool monitorMode() const = 0;
    /// Copies voices `first` to `last` of the document, or of `file`.
    virtual bool copyToClipboard(short bank, short first, short last, ImportFile file) = 0;
    /// Writes them from `voice` on, up to the end of the bank. Sets no dirty flag.
    virtual bool pasteFromClipboard(short bank, short voice) = 0;
    /// Moves voices `first` to `last` within the bank, in front of `dest`. Sets no dirty flag.
    virtual bool moveVoices(short bank, short first, short last, short dest) = 0;
    /// The same for a voice of an import file.
    virtual void monitorImportVoice(ImportFile file, short bank, short voice) = 0;
    /// Starts sending a stored voice to the module's edit buffer.
    virtual void monitorVoice(short bank, short voice) = 0;
    /// The same for the edit buffer, as a voice of `bank`, whether or not it came from a stored voice.
    virtual void monitorEditBuffVoice(short bank, short voice) = 0;
    /// Where the edit buffer came from. When `notStored`, voice 0 of the first bank of its kind.
    virtual void getEditBufferVoice(short& bank, short& voice, bool& notStored) = 0;
    /// Selects the drum key being edited and emits `signalDrumKeyNoteChange`.
    virtual void setCurrDrumKeyChannel(int key) = 0;
    virtual int getCurrDrumKeyChannel() const = 0;
    virtual bool isEditBufferDirty() const = 0;
    /// Emits `onDirty` when the flag changes.
    virtual void setEditBufferDirty(bool dirty) = 0;
    virtual bool isVoiceLibraryDirty() const = 0;
    /// Emits nothing. True also marks the host's project modified, since that holds the library.
    virtual void setVoiceLibraryDirty(bool dirty) = 0;
    /// The library is the document, so these two share its flag.
    virtual bool isDocDirty() const = 0;
    virtual void setDocDirty(bool dirty) = 0;
    /// Whether the bank is editable and the clipboard holds voices of its kind.
    virtual bool canPasteFromClipboard(short bank, short voice) = 0;
    virtual QString getEditVoiceName() = 0;
    /// Writes the first ten characters as parameters of a voice of that kind.
    virtual void setEditVoiceName(const QString& name, int kind) = 0;
    /// The VoiceKind of the edit buffer and "Normal", "Drum" or "Plugin".
    virtual void getEditVoiceType(int& kind, QString& text) = 0;
    /// Starts `editVoiceNameChanged`. The two operations below do nothing before it.
    virtual void ObserveEditVoiceName() = 0;
    /// Gives the name the library extension, makes its folder current and emits `currentFileNameChanged`.
    virtual void setCurrentFileName(const QString& name) = 0;
    /// Empty for a library that was never saved.
    virtual const QString& getCurrentFileName() const = 0;
    /// Packs voices `first` to `last` as the clipboard carries them.
    virtual bool getVoiceData(short bank, short first, short last, QByteArray& out) = 0;
    /// Writes packed voices from `voice` on, up to the end of the bank. Sets no dirty flag.
    virtual void setVoiceData(short bank, short voice, const QByteArray& data) = 0;
    /// Makes a board (from 0; -1 for none) the one that defines the native parameters.
    virtual void selectPluginBoard(int board, bool check) = 0;
    /// Resets every board's native parameters and selects none.
    virtual void initPluginBoardData() = 0;
    /// Sets the flag that the board-dependent parts of the definition test.
    virtual void setPluginBoardCheck(bool on) = 0;
    /// Forgets it.
    virtual void NP_editorClosing(const QString& board) = 0;
    /// Records a board's open native-parameter dialog, which stays its owner's.
    virtual void NP_setCurrentNativeParamsEditor(const QString& board, QWidget* editor) = 0;
    virtual bool NP_anyPluginNativeParamsDialogsOpen() = 0;
    /// Closes the first recorded dialog of another board, or with `closeAll` of any: one per call.
    /// Returns the board's own dialog if it came before that one.
    virtual QWidget* NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAll,
                                                         IClientServices* services) = 0;
    /// Records the voice to be heard; true when there is one to send. Without `force`, the voice that is
    /// recorded already gives false.
    virtual bool setMonitorVoice(int bank, int voice, ImportFile file, bool force) = 0;
    virtual void getMonitorVoice(int& bank, int& voice, ImportFile& file) = 0;
    /// Recomputes what depends on the EQ types, emits `editBufferLoaded` and refreshes every proxy.
    virtual void flush(bool sameVoice) = 0;
    /// While on, writes change the edit buffer but send nothing. Calls nest; prefer MidiSuppression.
    virtual void suppressMIDI(bool on) = 0;
    /// Ends the editor's own transfer; a recall that the host started goes on. Harmless when none is running.
    virtual void stopBulkRequest() = 0;
    /// The same by bank-select numbers, preset banks included; their voices have no category text.
    virtual QString voiceNameAndCategory(short msb, short lsb, short program, QString& category) = 0;

    // Added after the operations above.

    /// The file last opened or saved, under the name it really has; empty for a new library.
    virtual QString backingFileName() const = 0;
    /// The number of voices that the file has in the bank.
    virtual int importVoiceCount(ImportFile file, short bank) = 0;
    /// Another program has written the file of `backingFileName` since it was last opened or saved here.
    virtual bool backingFileChangedElsewhere() const = 0;

protected:
    virtual ~IVantoVoiceData() = default;
};

/// The voice data of a core, owned by it; null for a null core.
inline IVantoVoiceData* voiceDataOf(IMemAPI* api)
{
    return api ? dynamic_cast<IVantoVoiceData*>(api->MAPI_qself()) : nullptr;
}

/// Keeps parameter writes from being sent for a scope. Null voice data is left alone.
class MidiSuppression {
public:
    explicit MidiSuppression(IVantoVoiceData* data) : m_data(data)
    {
        if (m_data)
            m_data->suppressMIDI(true);
    }
    ~MidiSuppression()
    {
        if (m_data)
            m_data->suppressMIDI(false);
    }
    Q_DISABLE_COPY_MOVE(MidiSuppression)

private:
    IVantoVoiceData* m_data;
};
