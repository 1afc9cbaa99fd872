/*
 * Offers the drum key window as an add-on with a single editor. createEditor puts the index of
 * that editor in place of the requested number, and the factory in the table entry builds the
 * window with the add-on as its owner. The window answers three of its own signals by opening the
 * wave list, the part voice or the detail editor.
 */
#include "addons/common/framework/editor_extensions.h"
#include "addons/drum_key/drum_key.h"

namespace {

class DrumKeyIEditorExtensions : public WindowExtensions<DrumKey> {
public:
    explicit DrumKeyIEditorExtensions(AddOn& owner) : WindowExtensions(owner)
    {
        connect(this, &DrumKey::openWaveSelect, this, &DrumKeyIEditorExtensions::OnOpenWaveSelect);
        connect(this, &DrumKey::openVoiceSelect, this, &DrumKeyIEditorExtensions::OnOpenVoiceSelect);
        connect(this, &DrumKey::detailClick, this, &DrumKeyIEditorExtensions::OnDetailButtonClicked);
    }

    void OnOpenWaveSelect() { openEditor(DialogsCommand::WaveListDrumKey); }
    void OnOpenVoiceSelect() { openEditor(DialogsCommand::PartVoice); }
    void OnDetailButtonClicked() { openEditor(DetailEditor::DrumKey); }

private:
    void coreAttached() override
    {
        // The combo boxes are set from the MemAPI, so it has to be connected first.
        connectMemAPI();
        initComboBoxesFromMemAPI();
    }
};

class DrumKeyAddOn : public AddOn {
public:
    /// Whatever the number, a drum key window.
    QWidget* createEditor(int, HRESULT* result) override
    {
        return AddOn::createEditor(EditorRef(DrumKeyEditor::DrumKey).index, result);
    }

private:
    EditorTable editorTable() override
    {
        return {{DrumKeyEditor::DrumKey, editorEntry("Drum Key Editor", EI_SingleInstance | EI_KeepOnClose),
                 [this](int) { return new DrumKeyIEditorExtensions(*this); }}};
    }
};

} // namespace

VANTO_EXPORT_ADD_ON(DrumKeyAddOn)
