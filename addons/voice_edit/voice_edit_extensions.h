#pragma once

#include "addons/common/framework/editor_extensions.h"
#include "addons/voice_edit/voice_edit.h"

/// The voice edit window as the shell sees it. It opens the editors that the form's buttons stand for, and
/// keeps the native-parameter dialog in step with the board. The workspace owns it. GUI thread.
class VoiceEditIEditorExtensions : public WindowExtensions<VoiceEdit> {
public:
    explicit VoiceEditIEditorExtensions(AddOn& owner);

protected:
    void coreAttached() override;
    QToolBar* toolbar() const override;

private:
    void link(QWidget* control, const EditorRef& editor);
    /// Closes the dialog of another board. Opens this board's when one was open, or when it is `asked` for.
    void showNativeParamDialog(const QString& board, bool asked);
    void openNativeParamDialog(IVantoVoiceData& data, const QString& board);
};
