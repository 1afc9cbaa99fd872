/*
 * Builds the table of detail editors that the add-on offers: the normal elements first, then the
 * voice dialogs, then the board dialogs. Each record pairs an editor and its EditorInfo with a
 * lambda that makes the dialog when it is called. The constexpr tables hold pointers to instances
 * of one template, so a row picks its form's type at compile time and stays plain data. Element
 * dialogs take a path of their own, because they must also be told their element number.
 */
#include "addons/common/framework/dial_mode.h"
#include "addons/common/framework/texts.h"
#include "addons/detail_dialogs/forms/arpeggio.h"
#include "addons/detail_dialogs/forms/board_dialogs.h"
#include "addons/detail_dialogs/forms/controller_sets.h"
#include "addons/detail_dialogs/forms/drum_key_detail.h"
#include "addons/detail_dialogs/forms/effect_dialogs.h"
#include "addons/detail_dialogs/forms/el_detail.h"
#include "addons/detail_dialogs/forms/plugin_element_detail.h"
#include "addons/detail_dialogs/forms/portamento_detail.h"
#include "addons/detail_dialogs/framework/detail_extensions.h"

namespace {

// describe() gives this to every entry, so entries of this add-on differ only in their order
// within the group.
constexpr std::uint16_t kSortGroup = 100;

using Factory = QWidget* (*)(AddOn&, VoiceKind, const QString& name);

// Each instance has the signature of Factory, which lets a table row store its address. The new
// dialog goes to the caller; nothing here keeps or deletes it.
template <class Form>
QWidget* create(AddOn& owner, VoiceKind kind, const QString& name)
{
    return new DetailDialogsIEditorExtensions<Form>(owner, kind, name);
}

// `name` serves twice: record() hands it to the form untranslated, while editorTable() may
// translate it for the caption. `kind` is the voice kind that the form is built for.
struct DialogRow {
    DetailEditor editor;
    VoiceKind kind;
    const char* name;
    Factory create;
};

using Editor = DetailEditor;

// One form can stand under several kinds: Reverb has three rows, told apart by editor and kind
// alone. The names therefore repeat, and editorTable() puts the kind before them.
constexpr DialogRow kVoiceDialogs[] = {
    {Editor::NormalInsertionA, kNormalVoice, "Insertion Effect 1", create<InsertionEFA>},
    {Editor::NormalInsertionB, kNormalVoice, "Insertion Effect 2", create<InsertionEFB>},
    {Editor::NormalReverb, kNormalVoice, "Reverb", create<Reverb>},
    {Editor::NormalArpeggio, kNormalVoice, "Arpeggio", create<Arpeggio>},
    {Editor::NormalChorus, kNormalVoice, "Chorus", create<Chorus>},
    {Editor::NormalControllerSet, kNormalVoice, "Controller Set", create<CtrlSet>},
    {Editor::NormalControllerSetLFO, kNormalVoice, "Controller Set Common LFO", create<CtrlSetComLFO>},
    {Editor::NormalPortamento, kNormalVoice, "Portamento", create<PortamentoDetail>},

    {Editor::PluginInsertionA, kPluginVoice, "Insertion Effect 1", create<InsertionEFA>},
    {Editor::PluginInsertionB, kPluginVoice, "Insertion Effect 2", create<InsertionEFB>},
    {Editor::PluginReverb, kPluginVoice, "Reverb", create<Reverb>},
    {Editor::PluginArpeggio, kPluginVoice, "Arpeggio", create<Arpeggio>},
    {Editor::PluginChorus, kPluginVoice, "Chorus", create<Chorus>},
    {Editor::PluginControllerSet, kPluginVoice, "Controller Set", create<CtrlSet>},
    {Editor::PluginControllerSetLFO, kPluginVoice, "Controller Set Common LFO", create<CtrlSetComLFO>},
    {Editor::PluginElement, kPluginVoice, "Plugin Element", create<PluginElementDetail>},

    {Editor::DrumInsertionA, kDrumVoice, "Insertion Effect 1", create<InsertionEFA>},
    {Editor::DrumInsertionB, kDrumVoice, "Insertion Effect 2", create<InsertionEFB>},
    {Editor::DrumReverb, kDrumVoice, "Reverb", create<Reverb>},
    {Editor::DrumArpeggio, kDrumVoice, "Arpeggio", create<Arpeggio>},
    {Editor::DrumChorus, kDrumVoice, "Chorus", create<Chorus>},
    {Editor::DrumControllerSet, kDrumVoice, "Controller Set", create<CtrlSet>},
    {Editor::DrumControllerSetLFO, kDrumVoice, "Controller Set Common LFO", create<CtrlSetComLFO>},
    {Editor::DrumKey, kDrumVoice, "Drum Key", create<DrumKeyDetail>},
};

// Kept apart from the voice dialogs because these rows share one caption; their own names reach
// only the forms.
constexpr DialogRow kBoardDialogs[] = {
    {Editor::NativeKQ, kPluginVoice, "XBD300-KQ Native Parameter", create<XBD300KQ>},
    {Editor::NativeKW, kPluginVoice, "XBD300-KW Native Parameter", create<XBD300KW>},
    {Editor::NativeKY, kPluginVoice, "XBD300-KY Native Parameter", create<XBD300KY>},
    {Editor::NativeKZ, kPluginVoice, "XBD300-KZ Native Parameter", create<XBD300KZ>},
    {Editor::NativeKH, kPluginVoice, "XBD300-KH Native Parameter", create<XBD300KH>},
    {Editor::NativeKM, kPluginVoice, "XBD300-KM Native Parameter", create<XBD300KM>},
    {Editor::NativeKT, kPluginVoice, "XBD300-KT Native Parameter", create<XBD300KT>},
};

// Every row of the two tables keeps the default order 1, the same as element 1; the other elements
// count on from there.
EditorInfo describe(const QString& caption, int sortOrder = 1)
{
    EditorInfo info = editorEntry(caption, EI_SingleInstance | EI_KeepOnClose);
    info.sortGroup = kSortGroup;
    info.sortOrder = static_cast<std::uint16_t>(sortOrder);
    return info;
}

/// Offers the detail dialogs. None has a menu item: the other windows open them.
class DetailDialogsAddOn : public AddOn {
public:
    DetailDialogsAddOn() : AddOn(E_INVALIDARG) {}

    // The dial mode is applied first and whatever the base class then returns; the result is the
    // base's alone.
    HRESULT initialise(IMemAPI* core, IClientServices* services) override
    {
        applySavedDialMode();
        return AddOn::initialise(core, services);
    }

protected:
    EditorTable editorTable() override
    {
        EditorTable table;
        for (int element = 1; element <= kNormalElementEditorCount; ++element)
            table.push_back(elementRecord(element));
        for (const DialogRow& row : kVoiceDialogs) {
            // The kind's word is put in before the translation, so the lookup sees the finished
            // prefix with its trailing space. The pointer from qUtf8Printable() lasts only until
            // the end of the statement, hence the single expression.
            const QString prefix = translated(qUtf8Printable(forKind(row.kind, "Normal ")));
            table.push_back(record(row, prefix + translated(row.name)));
        }
        for (const DialogRow& row : kBoardDialogs)
            table.push_back(record(row, translated("Plugin Native Parameter")));
        return table;
    }

private:
    EditorRecord record(const DialogRow& row, const QString& caption)
    {
        // The row is captured by value; its name points to a string literal, so the lambda may
        // outlive the loop that made it. It also holds `this`, so the add-on must outlive the
        // record.
        return {row.editor, describe(caption),
                [this, row](int) { return row.create(*this, row.kind, row.name); }};
    }

    EditorRecord elementRecord(int element)
    {
        const QString name = QStringLiteral("Element %1 detail").arg(element);
        // Elements count from 1 but the offset from Element1 counts from 0: element 3 passes 2,
        // sorts as 3 and is named "Element 3 detail".
        return {nthEditor(Editor::Element1, element - 1), describe(name, element),
                [this, name, element](int) {
                    // Made here and not through create(), whose QWidget result has no
                    // setElement(). The element is set before the dialog is handed out, so no
                    // caller gets one without its number.
                    auto* dialog = new DetailDialogsIEditorExtensions<ELDetail>(*this, kNormalVoice, name);
                    dialog->setElement(element);
                    return dialog;
                }};
    }
};

} // namespace

VANTO_EXPORT_ADD_ON(DetailDialogsAddOn)
