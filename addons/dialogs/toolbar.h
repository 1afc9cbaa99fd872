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

private slots:
    void OnEnterCompareMode(bool on);
    void showDocumentName();

private:
    void coreAttached() override;

    void createButtons();
    void createDocumentLabel();
    QToolButton* button(const char* objectName) const;

    void OnMonitor();
    void OnCompare();

    QLabel* m_documentName = nullptr;
};
