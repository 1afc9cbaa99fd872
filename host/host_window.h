#pragma once

#include <QMainWindow>

class EditorSession;

/// The host's one window: the editor's page above a bar for projects and total recall. The session must
/// outlive it.
class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HostWindow(EditorSession& session);
    ~HostWindow() override;

    /// Both throw HostError and then leave the project as it was.
    void loadProject(const QString& fileName);
    void saveProject(const QString& fileName);

    /// Shows the window with the editor in it.
    void open();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBar();
    void setEditorShown(bool shown);
    void setProjectFile(const QString& fileName);
    void askToOpen();
    bool save();
    bool askToSaveAs();
    bool trySave(const QString& fileName);
    bool mayDiscardProject();
    void recall(bool upload);

    EditorSession& m_session;
    QWidget* m_container;
    QAction* m_editorAction = nullptr;
    QString m_projectFile;

    /// The editor counts itself saved once it has handed its bytes over, also when they then fail to reach
    /// the disk.
    bool m_lastSaveFailed = false;
};
