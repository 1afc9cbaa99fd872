#pragma once

#include "contracts/ivanto_voice_data.h"
#include "core/api/document/document_files.h"
#include "core/api/locked_memory.h"
#include "core/api/transfer/bulk_transfer.h"
#include "core/api/voice/edit_buffer.h"
#include "core/api/voice/edit_voice_name.h"
#include "core/api/voice/native_dialogs.h"
#include "platform/utilities/docu_save_load.h"

#include <QObject>

#include <atomic>
#include <optional>

class VantoIMemAPI;

/// The core's document as the shell and the add-ons see it: IVantoVoiceData, the signals and slots named in
/// contracts/core_signatures.h, and the host project's modified flag. It keeps the document's flags itself
/// and hands everything else to one collaborator per topic.
///
/// Owned by the memory-API object, whose front outlives it. Lives on the GUI thread; only `dirty`,
/// `NotifyAll` and the dirty flags may be used from others.
class VantoIMemAPIQObject final : public QObject, public TDocuSaveLoad, public IVantoVoiceData {
    Q_OBJECT

public:
    explicit VantoIMemAPIQObject(VantoIMemAPI& server);
    ~VantoIMemAPIQObject() override;

    VantoIMemAPI& server() const { return m_server; }
    LockedMemory memory() const;
    QObject* qObject() { return this; }
    EditBuffer& editBuffer() { return m_editBuffer; }
    /// The workspace and its window; null off the GUI thread and while no page has been active.
    QWidget* mainWidget() const;
    QWidget* topLevelWidget() const;

    /// Refreshes every bound proxy: at once on the GUI thread, else there soon, once however often asked.
    void NotifyAll();
    void uiEvent(unsigned state);
    void CloseUnwantedEditorWindows() { m_editBuffer.closeUnwantedEditors(); }
    /// The position in the bank table of the bank that a part of the multi selects.
    int bankTableID(int part) const;

    // TDocuSaveLoad. The project is written by the memory-API object, so most have nothing to do.
    QString DSL_moduleName() const override { return "Vanto Editor"; }
    QString DSL_hostAppName() const override { return "Vanto Editor Application Name"; }
    void DSL_newSession() override { discardCurrentDocument(0); }
    int DSL_saveViaStream(QDataStream&) override { return 0; }
    int DSL_loadViaStream(QDataStream&) override { return 0; }
    void DSL_updateDocumentStatus(QString&) override {}
    void DSL_eraseCurrentDocument(int) override {}

    // Flags
    bool isEditBufferDirty() const override { return m_editBufferDirty; }
    /// How many times the edit buffer has been marked modified, which tells whether it changed since.
    unsigned editCount() const { return m_editCount; }
    void setEditBufferDirty(bool value) override { dirty(value); }
    bool isVoiceLibraryDirty() const override { return m_libraryDirty; }
    void setVoiceLibraryDirty(bool value) override;
    bool isDocDirty() const override { return m_libraryDirty; }
    void setDocDirty(bool value) override { setVoiceLibraryDirty(value); }
    void setMonitorMode(bool on) override { m_monitorMode = on; }
    bool monitorMode() const override { return m_monitorMode; }
    bool setMonitorVoice(int bank, int voice, ImportFile file, bool force) override;
    void getMonitorVoice(int& bank, int& voice, ImportFile& file) override;
    /// The edit buffer holds a voice that the module has not been sent: the next editor that becomes active
    /// gives it to the module as at a start.
    void editBufferReplaced();
    void setCurrDrumKeyChannel(int key) override;
    int getCurrDrumKeyChannel() const override { return m_drumKey; }

    // Banks and stored voices: voice_data_banks.cpp
    QString bankName(short bank) override;
    int bankType(short bank) override;
    bool isBankEditable(short bank) override;
    /// The number of voices in the bank.
    int voiceCount(short bank);
    QString shortBankName(int msb, int lsb) override;
    QString nthDisplayBank(short n, short& category, short& msb, short& lsb) override;
    QString voiceName(short bank, short voice) override;
    QString voiceNameCategory(short bank, short voice, QString& category) override;
    QString voiceNameAndCategory(short msb, short lsb, short program, QString& category) override;
    void setVoiceName(short bank, short voice, const QString& name) override;
    bool initVoice(short bank, short voice) override;

    // The edit buffer
    bool loadToEditBuffer(short bank, short voice, bool send) override;
    bool storeEditBuffer(short bank, short voice) override;
    void getEditBufferVoice(short& bank, short& voice, bool& notStored) override;
    void getEditVoiceType(int& kind, QString& text) override;
    void ObserveEditVoiceName() override;
    QString getEditVoiceName() override;
    void setEditVoiceName(const QString& name, int kind) override;
    void setCompareMode(bool on) override { m_editBuffer.setCompareMode(on); }
    bool compareMode() override { return memory()->compareFlag(); }
    void flush(bool sameVoice) override { m_editBuffer.flush(sameVoice); }
    void suppressMIDI(bool on) override { m_editBuffer.suppressMidi(on); }

    // Expansion boards
    void selectPluginBoard(int board, bool check) override;
    void initPluginBoardData() override;
    void setPluginBoardCheck(bool on) override;
    void NP_setCurrentNativeParamsEditor(const QString& board, QWidget* editor) override;
    void NP_editorClosing(const QString& board) override { m_nativeDialogs.set(board, nullptr); }
    bool NP_anyPluginNativeParamsDialogsOpen() override { return m_nativeDialogs.anyOpen(); }
    QWidget* NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAll,
                                                 IClientServices* services) override;

    // The library's file
    void setCurrentFileName(const QString& name) override { m_files.setCurrentFileName(name); }
    const QString& getCurrentFileName() const override { return m_files.currentFileName(); }
    QString backingFileName() const override { return m_files.backingFileName(); }
    bool backingFileChangedElsewhere() const override { return m_files.backingFileChangedElsewhere(); }
    /// A project has brought a library of its own, which the file of that name need not hold.
    /// What the library held before is gone, and no change to it is left unsaved: the project holds it.
    void libraryReplacedByProject()
    {
        m_files.forgetBackingFile();
        m_libraryDirty = false;
    }

    // Import and clipboard: voice_data_document.cpp
    ImportFile loadImportFile(const QString& file) override;
    void closeImportFile(ImportFile file) override;
    QString importBankName(ImportFile file, short bank) override;
    int importBankType(ImportFile file, short bank) override;
    int importVoiceCount(ImportFile file, short bank) override;
    QString importVoiceName(ImportFile file, short bank, short voice) override;
    bool copyToMainVoices(ImportFile file, short sourceBank, short sourceVoice, short targetBank,
                          short targetVoice, bool refresh) override;
    bool copyToClipboard(short bank, short first, short last, ImportFile file) override;
    bool copyToClipboardImpl(short bank, short first, short last);
    bool canPasteFromClipboard(short bank, short voice) override;
    bool pasteFromClipboard(short bank, short voice) override;
    bool moveVoices(short bank, short first, short last, short dest) override;
    bool getVoiceData(short bank, short first, short last, QByteArray& out) override;
    void setVoiceData(short bank, short voice, const QByteArray& data) override;

    // Transfers: voice_data_transfer.cpp
    void monitorVoice(short bank, short voice) override;
    void monitorImportVoice(ImportFile file, short bank, short voice) override;
    void monitorEditBuffVoice(short bank, short voice) override;

public slots:
    /// Sets the edit buffer's dirty flag. A change is announced only when made on the GUI thread.
    void dirty(bool bDirty);
    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

    // Files
    void fileNew() { m_files.fileNew(); }
    void fileOpen(const QString& name, const bool /*voiceFile*/ = false) { m_files.fileOpen(name); }
    void fileSave(const QString& name) { m_files.fileSave(name); }
    /// Offers to save a modified library before the editor closes. False when it is to stay open.
    bool promptSaveBeforeClosing() { return m_files.promptSaveBeforeClosing(); }

    // Transfers: voice_data_transfer.cpp
    void requestPresetVoiceBulk();
    void requestMultiBulk();
    void requestUserVoiceBulk(int bank);
    void sendMultiBulk();
    void sendUserVoiceBulk(int bank);
    void stopBulkRequest() override;
    void cancelBulkReceive();
    void OnRecallComplete(bool bUploading, bool bDocDirty, bool bEditBufferDirty);

    // For the control surface, from any thread: voice_data_surface.cpp
    /// Asks for the window of the surface's page; all three -1 instead marks edit buffer and document
    /// changed.
    void internalOpenGuiWindow(int high, int mid, int low);
    /// Announces the address that was edited. Of several made off the GUI thread, the latest counts.
    void internalRemoteControlFocus(int high, int mid, int low);
    /// Has an active surface show everything afresh.
    void updateRemote();

signals:
    void editBufferLoaded(short bank, short voice);
    void enterCompareMode(bool bEntering);
    void onDirty(bool bDirty);
    void editVoiceNameChanged(const QString& name, int kind);
    void voiceStored(int bank, int voice);
    void signalDrumKeyNoteChange(int channel);

    void newDoc();
    void voiceLibraryOpened();
    void voiceLibrarySaved();
    void voiceLibraryModified();
    void currentFileNameChanged(const QString& name);

    void bulkProgressChanged(int percent);
    void bulkRcvErrorOccurred(int code);
    void bulkSendFailed();

    /// On the thread of the module's answer, under the API lock: the bank waiting for the identity question
    /// is being sent.
    void identityReplyChecked(int bankNum);

    void openGuiWindow(int high, int mid, int low);
    void remoteControlFocus(int high, int mid, int low);

private:
    struct MonitorVoice {
        int bank = kNoMonitorVoice;
        int voice = -1;
        ImportFile file = nullptr;
        /// A voice of the library is the same only while no stored voice has changed since.
        unsigned storedVoicesChanges = 0;

        bool operator==(const MonitorVoice&) const = default;
    };

    void connectTransfer();
    void onReceiveCompleted(bool libraryChanged);
    void onReceiveBrokenOff(bool libraryChanged);
    void showRecalledEditBuffer();
    void internalRemoteControlFocusSlot();

    VantoIMemAPI& m_server;

    std::atomic<bool> m_editBufferDirty = false;
    std::atomic<unsigned> m_editCount = 0;
    std::atomic<bool> m_libraryDirty = false;
    std::atomic<bool> m_refreshPosted = false;
    bool m_monitorMode = false;
    MonitorVoice m_monitorVoice;
    int m_drumKey = 0;
    std::optional<ChangedAddress> m_postedFocus; // under the API lock

    EditBuffer m_editBuffer{*this};
    DocumentFiles m_files{*this};
    EditVoiceName m_editVoiceName;
    NativeDialogs m_nativeDialogs;
    BulkTransfer m_transfer;
};
