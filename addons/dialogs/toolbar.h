#pragma once

#include "addons/common/framework/editor_extensions.h"

#include <QToolBar>

class QLabel;
class QMainWindow;
class QToolButton;

/// The editor's tool bar, owned by the main window: the buttons of the file and transfer commands, and the
/// name of the library at the end. Other add-ons find its controls by ToolbarName. GUI thread.
class CVantoToolbar : public QToolBar {
    Q_OBJECT

public:
    explicit CVantoToolbar(QMainWindow* mainWindow, const QString& name = {});

public slots:
    virtual void languageChange() {}
    virtual void SetDisplayString(const QString& text);
    virtual void OnDirty(bool) {}

protected:
    virtual void createButtons() = 0;
    /// Connects the buttons' clicks to the slots of `receiver` that are named for them.
    virtual void connectButtons(QObject* receiver) = 0;

    /// Open, save, setup, transmit and receive.
    void createBaseButtons();
    void connectBaseButtons(QObject* receiver);
    void createDocumentLabel();
    QToolButton* button(const char* objectName) const;

    QLabel* m_documentName = nullptr;
};

/// The voice editor's tool bar: the base's buttons, then library, import, monitor, edit, store and compare.
class CVCEToolbar : public CVantoToolbar {
    Q_OBJECT

public:
    using CVantoToolbar::CVantoToolbar;

public slots:
    void languageChange() override {}

protected:
    void createButtons() override;
    void connectButtons(QObject* receiver) override;
};

/// The tool bar as command 11 of the dialogs add-on. Its buttons open editors or switch a mode of the core.
class ToolbarIEditorExtensions : public CVCEToolbar, public EditorExtensions {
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
    void OnDirty(bool) override { SetDisplayString({}); }
    /// Shows the library's name and whether it is modified; the argument is not used.
    void SetDisplayString(const QString&) override;

private:
    void coreAttached() override;
};
