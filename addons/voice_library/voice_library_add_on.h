#pragma once

#include "addons/common/framework/add_on.h"
#include "contracts/ivanto_voice_data.h"

class CWorkspace;
class IVoiceList;
class VoiceLibraryIEditorExtensions;

/// The library window, the import window and the monitor transmitter, with the commands of the "&Edit"
/// menu. It also holds what those windows share. The shell owns it. GUI thread.
class VoiceLibraryAddOn : public AddOn {
public:
    HRESULT notifyUIState(UIState state) override;
    QWidget* createEditor(int id, HRESULT* result) override;

    /// Both are null until the core has them.
    IVantoVoiceData* voiceData() const { return voiceDataOf(core()); }
    CWorkspace* workspace() const;

    /// Sends a voice to the module, in a modal dialog, unless it is the one that was sent last and `force`
    /// is false. The bank may be IVantoVoiceData::kMonitorEditBuffer.
    void monitorVoice(int bank, int voice, IVantoVoiceData::ImportFile importFile, bool force = false);

    /// The list whose selection "&Copy" takes; null disables that command. Not owned.
    IVoiceList* currentVoiceList() const { return m_currentList; }
    void setCurrentVoiceList(IVoiceList* list);
    /// To be called before a list goes away or out of sight.
    void forgetVoiceList(const IVoiceList* list);
    void copySelection();

    /// Where the next import starts. Kept here, since the current folder keeps returning to the library's.
    QString importFolder() const;
    void setImportFolder(const QString& folder);

private:
    EditorTable editorTable() override;

    VoiceLibraryIEditorExtensions* libraryWindow() const;
    void prepareEditMenu();
    void toggleCompare();
    void openStoreDialog();

    IVoiceList* m_currentList = nullptr;
    QString m_importFolder;
};
