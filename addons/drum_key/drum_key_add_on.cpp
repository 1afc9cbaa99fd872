#include "addons/common/framework/editor_extensions.h"
#include "addons/drum_key/drum_key.h"

namespace {

class DrumKeyIEditorExtensions : public WindowExtensions<DrumKey> {
public:
    explicit DrumKeyIEditorExtensions(AddOn& owner) : WindowExtensions(owner)
    {
        connect(this, &DrumKey::openWaveSelect, this,
                [this] { openEditor(DialogsCommand::WaveListDrumKey); });
        connect(this, &DrumKey::openVoiceSelect, this, [this] { openEditor(DialogsCommand::PartVoice); });
        connect(this, &DrumKey::detailClick, this, [this] { openEditor(DetailEditor::DrumKey); });
    }

private:
    void coreAttached() override { connectMemAPI(); }
};

class DrumKeyAddOn : public AddOn {
    EditorTable editorTable() override
    {
        return {{DrumKeyEditor::DrumKey, editorEntry("Drum Key Editor", EI_SingleInstance | EI_KeepOnClose),
                 [this](int) { return new DrumKeyIEditorExtensions(*this); }}};
    }
};

} // namespace

VANTO_EXPORT_ADD_ON(DrumKeyAddOn)
