#include "addons/voice_edit/voice_edit_extensions.h"

namespace {

/// Offers the voice edit window. It has no menu item: the voice library opens it.
class VoiceEditAddOn : public AddOn {
public:
    /// Whatever the number, the one window.
    QWidget* createEditor(int, HRESULT* result) override
    {
        return AddOn::createEditor(EditorRef(VoiceEditEditor::VoiceEdit).index, result);
    }

protected:
    EditorTable editorTable() override
    {
        return {{VoiceEditEditor::VoiceEdit, editorEntry("Edit", EI_SingleInstance | EI_KeepOnClose),
                 [this](int) { return new VoiceEditIEditorExtensions(*this); }}};
    }
};

} // namespace

VANTO_EXPORT_ADD_ON(VoiceEditAddOn)
