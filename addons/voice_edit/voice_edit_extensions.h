#pragma once

#include "addons/common/framework/editor_extensions.h"
#include "addons/voice_edit/voice_edit.h"

/// The voice edit window as the shell sees it. It opens the editors that the form asks for, and keeps the
/// native-parameter dialog in step with the board. The workspace owns it. GUI thread.
class VoiceEditIEditorExtensions : public WindowExtensions<VoiceEdit> {
public:
    explicit VoiceEditIEditorExtensions(AddOn& owner);

    // The openings; each does nothing without the shell's services.
    void OnOpenArpDialog() { openEditor(DialogsCommand::ArpSelect); }
    void OnOpenDrumKeyEditor() { openEditor(DrumKeyEditor::DrumKey); }
    void OnElementDetails(int element) { openEditor({NormalElementAddOnId, element}); }
    void OnOpenPhraseListNormal() { openEditor(DialogsCommand::PhraseListNormal); }
    void OnOpenPhraseListDrum() { openEditor(DialogsCommand::PhraseListDrum); }
    void OnOpenPhraseListPlugin() { openEditor(DialogsCommand::PhraseListPlugin); }
    void OnCtrlSetNormalDetails() { openEditor(LFOEditor::CommonLFO); }
    void OnClickCtrlSetDrum() { openEditor(LFOEditor::DrumControlSet); }
    void OnClickCtrlSetPlugin() { openEditor(LFOEditor::PluginControlSet); }
    void OnLaunchStoreDialog() { openEditor(DialogsCommand::Store); }
    void OnPortaNormalDetails() { openEditor(DetailEditor::NormalPortamento); }
    void OnArpegNormalDetails() { openEditor(DetailEditor::NormalArpeggio); }
    void OnInsEffANormalDetails() { openEditor(DetailEditor::NormalInsertionA); }
    void OnInsEffBNormalDetails() { openEditor(DetailEditor::NormalInsertionB); }
    void OnChorusNormalDetails() { openEditor(DetailEditor::NormalChorus); }
    void OnReverbNormalDetails() { openEditor(DetailEditor::NormalReverb); }
    void OnArpegPluginDetails() { openEditor(DetailEditor::PluginArpeggio); }
    void OnInsEffAPluginDetails() { openEditor(DetailEditor::PluginInsertionA); }
    void OnInsEffBPluginDetails() { openEditor(DetailEditor::PluginInsertionB); }
    void OnChorusPluginDetails() { openEditor(DetailEditor::PluginChorus); }
    void OnReverbPluginDetails() { openEditor(DetailEditor::PluginReverb); }
    void OnPluginElementDetails() { openEditor(DetailEditor::PluginElement); }
    /// The index is not needed: the board's name tells its dialog.
    void OnPluginNativeParam(const QString& board, int) { showNativeParamDialog(board, true); }
    void OnPluginBoardChanged(const QString& board, int) { showNativeParamDialog(board, false); }
    void OnArpegDrumDetails() { openEditor(DetailEditor::DrumArpeggio); }
    void OnInsEffADrumDetails() { openEditor(DetailEditor::DrumInsertionA); }
    void OnInsEffBDrumDetails() { openEditor(DetailEditor::DrumInsertionB); }
    void OnChorusDrumDetails() { openEditor(DetailEditor::DrumChorus); }
    void OnReverbDrumDetails() { openEditor(DetailEditor::DrumReverb); }

protected:
    void coreAttached() override;
    QToolBar* toolbar() const override;

private:
    /// Closes the dialog of another board. Opens this board's when one was open, or when it is `asked` for.
    void showNativeParamDialog(const QString& board, bool asked);
    void openNativeParamDialog(IVantoVoiceData& data, const QString& board);
};
