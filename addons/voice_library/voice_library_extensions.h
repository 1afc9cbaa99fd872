#pragma once

#include "addons/common/framework/editor_extensions.h"
#include "addons/voice_library/deferred_action.h"
#include "addons/voice_library/library_menus.h"
#include "addons/voice_library/voice_library.h"

/// The library window as the shell sees it. It opens voices for editing, and sees to it that the module
/// plays the voice that the user is looking at. The workspace owns it. GUI thread.
class VoiceLibraryIEditorExtensions : public WindowExtensions<VoiceLibrary> {
public:
    explicit VoiceLibraryIEditorExtensions(VoiceLibraryAddOn& owner);
    ~VoiceLibraryIEditorExtensions() override;

    void connectMenus() { m_menus.connectMenus(); }
    void toggleMonitorMode();

private:
    void coreAttached() override;

    void OnOpenVoiceEditor(int bank, int voice);
    /// Offers to store a modified edit buffer. False when it must not be replaced, or the window has gone.
    bool mayReplaceEditBuffer();
    /// Opens the modal store dialog.
    void OnLaunchStoreDialog();
    void OnMonitorVoice(int bank, int voice);
    void OnWindowChanged(QWidget* window);
    void requestMonitor(int bank, int voice);

    LibraryMenus m_menus;
    DeferredAction m_monitoring;
    QMetaObject::Connection m_activations;
};
