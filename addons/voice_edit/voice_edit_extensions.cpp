/*
 * Turns the requests of the form into opened editors and ties the native-parameter dialogs to the
 * board in use. A click in the form arrives here as a signal and ends in openEditor(), either
 * straight from a one-line slot in the header or through showNativeParamDialog(). The wiring to
 * the core waits for coreAttached(). Which native dialog is open is not kept here: the voice data
 * is asked for it and told of each new one.
 */
#include "addons/voice_edit/voice_edit_extensions.h"

#include "addons/voice_edit/voice_page.h"
#include "platform/widgets/widgets.h"

#include <QToolBar>

namespace {

// Must match the text of the board parameter character for character, as it is compared with it.
// It has no entry in the table below, so no dialog is opened for it.
constexpr char kNoBoardText[] = "----------";

// The key is the full text of the board parameter. A board that is not listed here gets no dialog,
// and asking for one does nothing.
constexpr std::pair<const char*, DetailEditor> kNativeParamDialogs[] = {
    {"XBD300-KQ", DetailEditor::NativeKQ}, {"XBD300-KW", DetailEditor::NativeKW},
    {"XBD300-KY", DetailEditor::NativeKY}, {"XBD300-KZ", DetailEditor::NativeKZ},
    {"XBD300-KH", DetailEditor::NativeKH}, {"XBD300-KM", DetailEditor::NativeKM},
    {"XBD300-KT", DetailEditor::NativeKT},
};

} // namespace

// The window is both sender and receiver: the form part emits and this part answers. The
// connections use member pointers, so the handlers can be ordinary public methods.
VoiceEditIEditorExtensions::VoiceEditIEditorExtensions(AddOn& owner) : WindowExtensions(owner)
{
    using Self = VoiceEditIEditorExtensions;
    connect(this, &VoiceEdit::openArpeggioSelect, this, &Self::OnOpenArpDialog);
    connect(this, &VoiceEdit::openDrumKeyEditor, this, &Self::OnOpenDrumKeyEditor);
    connect(this, &VoiceEdit::openPhraseListNormal, this, &Self::OnOpenPhraseListNormal);
    connect(this, &VoiceEdit::openPhraseListDrum, this, &Self::OnOpenPhraseListDrum);
    connect(this, &VoiceEdit::openPhraseListPlugin, this, &Self::OnOpenPhraseListPlugin);
    connect(this, &VoiceEdit::detailClick, this, &Self::OnElementDetails);
    connect(this, &VoiceEdit::pluginDetailClick, this, &Self::OnPluginElementDetails);
    connect(this, &VoiceEdit::clickDrumCtrlSet, this, &Self::OnClickCtrlSetDrum);
    connect(this, &VoiceEdit::clickPluginCtrlSet, this, &Self::OnClickCtrlSetPlugin);
    // These two buttons also ask with drumDetailCtrlSetClick and pluginDetailCtrlSetClick, which stay
    // unheard.
    connect(this, &VoiceEdit::launchStoreDialog, this, &Self::OnLaunchStoreDialog);
    connect(this, &VoiceEdit::normalDetailPortaClick, this, &Self::OnPortaNormalDetails);
    connect(this, &VoiceEdit::normalDetailArpegClick, this, &Self::OnArpegNormalDetails);
    connect(this, &VoiceEdit::normalDetailInsEffAClick, this, &Self::OnInsEffANormalDetails);
    connect(this, &VoiceEdit::normalDetailInsEffBClick, this, &Self::OnInsEffBNormalDetails);
    connect(this, &VoiceEdit::normalDetailReverbClick, this, &Self::OnReverbNormalDetails);
    connect(this, &VoiceEdit::normalDetailChorusClick, this, &Self::OnChorusNormalDetails);
    connect(this, &VoiceEdit::normalDetailCtrlSetClick, this, &Self::OnCtrlSetNormalDetails);
    connect(this, &VoiceEdit::pluginDetailArpegClick, this, &Self::OnArpegPluginDetails);
    connect(this, &VoiceEdit::pluginDetailInsEffAClick, this, &Self::OnInsEffAPluginDetails);
    connect(this, &VoiceEdit::pluginDetailInsEffBClick, this, &Self::OnInsEffBPluginDetails);
    connect(this, &VoiceEdit::pluginDetailReverbClick, this, &Self::OnReverbPluginDetails);
    connect(this, &VoiceEdit::pluginDetailChorusClick, this, &Self::OnChorusPluginDetails);
    connect(this, &VoiceEdit::drumDetailArpegClick, this, &Self::OnArpegDrumDetails);
    connect(this, &VoiceEdit::drumDetailInsEffAClick, this, &Self::OnInsEffADrumDetails);
    connect(this, &VoiceEdit::drumDetailInsEffBClick, this, &Self::OnInsEffBDrumDetails);
    connect(this, &VoiceEdit::drumDetailReverbClick, this, &Self::OnReverbDrumDetails);
    connect(this, &VoiceEdit::drumDetailChorusClick, this, &Self::OnChorusDrumDetails);
    connect(this, &VoiceEdit::pluginNativeParamClick, this, &Self::OnPluginNativeParam);
    connect(this, &VoiceEdit::pluginBoardChanged, this, &Self::OnPluginBoardChanged);
}

void VoiceEditIEditorExtensions::coreAttached()
{
    // Has to come before connectMemAPI(), which reads the address of the board pop-up and fills
    // the pop-ups of the page, and so needs controls that are already bound.
    core()->MAPI_rebindProxies(this, 0);
    connectMemAPI();
}

// Looked up at each call rather than kept, so that no stale pointer remains when the toolbar goes
// away. The result is null when there is none, which refreshToolbarButtons() allows for.
QToolBar* VoiceEditIEditorExtensions::toolbar() const
{
    return qobject_cast<QToolBar*>(findEditor(services(), DialogsCommand::Toolbar));
}

void VoiceEditIEditorExtensions::showNativeParamDialog(const QString& board, bool asked)
{
    IVantoVoiceData* data = voiceDataOf(core());
    if (!data || !services())
        return;
    // Must be read before the dialogs are closed. When the board changes from XBD300-KQ to
    // XBD300-KW with the KQ dialog open, that one is closed and this value lets the KW dialog take
    // its place. With none open, a change of board opens nothing.
    const bool wasOpen = data->NP_anyPluginNativeParamsDialogsOpen();
    data->NP_closeAllButOneNativeParamsDialog(board, board == kNoBoardText, services());
    if (wasOpen || asked)
        openNativeParamDialog(*data, board);
}

void VoiceEditIEditorExtensions::openNativeParamDialog(IVantoVoiceData& data, const QString& board)
{
    for (const auto& [name, editor] : kNativeParamDialogs) {
        // Compares the text, not the pointers. The names in the table differ, so at most one entry
        // opens a dialog although the loop runs on.
        if (board != name)
            continue;
        QWidget* dialog = openEditor(editor);
        // Comes before the null check, so the voice data is also told when no dialog could be
        // opened.
        data.NP_setCurrentNativeParamsEditor(board, dialog);
        if (!dialog)
            return;
        // A dialog that was kept hidden last drew its texts while another board was current.
        for (CTextSlider* slider : dialog->findChildren<CTextSlider*>())
            slider->forceUpdate();
    }
}
