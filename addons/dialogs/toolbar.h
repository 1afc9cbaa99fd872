#pragma once

#include "addons/common/framework/editor_extensions.h"

#include <QToolBar>

class QLabel;
class QMainWindow;
class QToolButton;

/// The editor's tool bar, owned by the main window. Its buttons open editors or switch a mode of the core,
/// and it ends in the name of the library. Other add-ons find its controls by ToolbarName. GUI thread.
class ToolbarIEditorExtensions : public QToolBar, public EditorExtensions {
    Q_OBJECT

public:
    ToolbarIEditorExtensions(AddOn& owner, QMainWindow* mainWindow);

    HRESULT runModal() override { return S_OK; }

public slots:
    void launchSetup() { openEditor(DialogsCommand::Setup); }
    void launchSave() { openEditor(DialogsCommand::Save); }
    void launchOpen() { openEditor(DialogsCommand::Open); }
    void launchTransmit() { openEditor(DialogsCommand::TransmitVoice); }
    void launchReceive() { openEditor(DialogsCommand::ReceiveVoice); }
    /// No button asks for it, and no add-on of the editor answers.
    void launchMixer() { openEditor(MixerEditor::Mixer); }
    void launchStore() { OnStore(); }
    void OnShowEditWindow() { openEditor(LibraryCommand::Edit); }
    void OnMonitor();
    void OnImport() { openEditor(LibraryCommand::Import); }
    void OnStore() { openEditor(DialogsCommand::Store); }
    void OnCompare();
    void OnShowLibraryWindow() { openEditor(LibraryCommand::Library); }
    void OnEnterCompareMode(bool on);
    void OnDirty(bool) { SetDisplayString({}); }
    /// Shows the library's name and whether it is modified; the argument is not used.
    void SetDisplayString(const QString&);

private:
    void coreAttached() override;

    void createButtons();
    void createDocumentLabel();
    QToolButton* button(const char* objectName) const;

    QLabel* m_documentName = nullptr;
};
