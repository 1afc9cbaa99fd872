#include "addons/voice_edit/voice_edit_extensions.h"

#include "addons/voice_edit/voice_page.h"
#include "platform/widgets/widgets.h"

#include <QToolBar>

namespace {

/// A control that all pages have, by its name on the normal page, and what it opens on each.
struct PageLink {
    const char* control;
    std::array<EditorRef, kVoiceKinds.size()> editors;
};

constexpr PageLink kPageLinks[] = {
    {"cHotspotLabelArpeggioBankTypeNormal",
     {DialogsCommand::ArpSelect, DialogsCommand::ArpSelect, DialogsCommand::ArpSelect}},
    {"cHotspotLabelAuditionPhraseNormal",
     {DialogsCommand::PhraseListNormal, DialogsCommand::PhraseListDrum, DialogsCommand::PhraseListPlugin}},
    {"cOnOffButtonCtrlNormal",
     {LFOEditor::CommonLFO, LFOEditor::DrumControlSet, LFOEditor::PluginControlSet}},
    {"cOnOffButtonArpDetailNormal",
     {DetailEditor::NormalArpeggio, DetailEditor::DrumArpeggio, DetailEditor::PluginArpeggio}},
    {"cOnOffButtonInsEffADetailNormal",
     {DetailEditor::NormalInsertionA, DetailEditor::DrumInsertionA, DetailEditor::PluginInsertionA}},
    {"cOnOffButtonInsEffBDetailNormal",
     {DetailEditor::NormalInsertionB, DetailEditor::DrumInsertionB, DetailEditor::PluginInsertionB}},
    {"cOnOffButtonReverbDetailNormal",
     {DetailEditor::NormalReverb, DetailEditor::DrumReverb, DetailEditor::PluginReverb}},
    {"cOnOffButtonChorusDetailNormal",
     {DetailEditor::NormalChorus, DetailEditor::DrumChorus, DetailEditor::PluginChorus}},
};

constexpr std::pair<const char*, EditorRef> kSingleLinks[] = {
    {"butt_normal_elt_1", NormalElementEditor::Element1},
    {"butt_normal_elt_2", NormalElementEditor::Element2},
    {"butt_normal_elt_3", NormalElementEditor::Element3},
    {"butt_normal_elt_4", NormalElementEditor::Element4},
    {"cOnOffButtonPortaDetailNormal", DetailEditor::NormalPortamento},
    {"cOnOffButtonKeyDrum", DrumKeyEditor::DrumKey},
    {"cOnOffButtonElmDetailPlugin", DetailEditor::PluginElement},
};

constexpr char kNoBoardText[] = "----------";

constexpr std::pair<const char*, DetailEditor> kNativeParamDialogs[] = {
    {"XBD300-KQ", DetailEditor::NativeKQ}, {"XBD300-KW", DetailEditor::NativeKW},
    {"XBD300-KY", DetailEditor::NativeKY}, {"XBD300-KZ", DetailEditor::NativeKZ},
    {"XBD300-KH", DetailEditor::NativeKH}, {"XBD300-KM", DetailEditor::NativeKM},
    {"XBD300-KT", DetailEditor::NativeKT},
};

} // namespace

VoiceEditIEditorExtensions::VoiceEditIEditorExtensions(AddOn& owner) : WindowExtensions(owner)
{
    for (const PageLink& row : kPageLinks) {
        for (const VoiceKind kind : kVoiceKinds)
            link(page(kind).control<QWidget>(row.control), row.editors.at(kind));
    }
    for (const auto& [control, editor] : kSingleLinks)
        link(form::child(*this, control), editor);

    connect(this, &VoiceEdit::pluginBoardChanged, this,
            [this](const QString& board) { showNativeParamDialog(board, false); });
    connect(this, &VoiceEdit::pluginNativeParamClick, this,
            [this](const QString& board) { showNativeParamDialog(board, true); });
}

void VoiceEditIEditorExtensions::coreAttached()
{
    core()->MAPI_rebindProxies(this, 0);
    connectMemAPI();
}

QToolBar* VoiceEditIEditorExtensions::toolbar() const
{
    return qobject_cast<QToolBar*>(findEditor(services(), DialogsCommand::Toolbar));
}

void VoiceEditIEditorExtensions::link(QWidget* control, const EditorRef& editor)
{
    const auto open = [this, editor] { openEditor(editor); };
    if (const auto* label = qobject_cast<CHotspotLabel*>(control))
        connect(label, &CHotspotLabel::hotspotClicked, this, open);
    else
        connect(qobject_cast<QAbstractButton*>(control), &QAbstractButton::clicked, this, open);
}

void VoiceEditIEditorExtensions::showNativeParamDialog(const QString& board, bool asked)
{
    IVantoVoiceData* data = voiceDataOf(core());
    if (!data || !services())
        return;
    const bool wasOpen = data->NP_anyPluginNativeParamsDialogsOpen();
    data->NP_closeAllButOneNativeParamsDialog(board, board == kNoBoardText, services());
    if (wasOpen || asked)
        openNativeParamDialog(*data, board);
}

void VoiceEditIEditorExtensions::openNativeParamDialog(IVantoVoiceData& data, const QString& board)
{
    for (const auto& [name, editor] : kNativeParamDialogs) {
        if (board != name)
            continue;
        QWidget* dialog = openEditor(editor);
        data.NP_setCurrentNativeParamsEditor(board, dialog);
        if (!dialog)
            return;
        // A dialog that was kept hidden last drew its texts while another board was current.
        for (CTextSlider* slider : dialog->findChildren<CTextSlider*>())
            slider->forceUpdate();
    }
}
