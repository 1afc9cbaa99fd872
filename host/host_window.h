#pragma once

#include "platform/component/file_stamp.h"

#include <QMainWindow>

#include <chrono>
#include <optional>

class EditorSession;
class QLabel;
class QSessionManager;

/// Settles the variables that the user's settings and data are found from, once at start, before anything is
/// read: a home that is unset comes from the user's record, and a relative XDG folder counts as unset.
void settleUserFolders();

/// The first folder of the user's settings and registration that cannot be written, so that what is saved
/// there is lost; none when all can be. Makes the folders that are missing.
std::optional<QString> settingsThatCannotBeKept();

/// How long a start waits for its project, the last one or the one it is given, to be read. A network or
/// removable mount that has stopped answering would otherwise hold the start for as long as it hangs, and no
/// window would ever come.
inline constexpr std::chrono::milliseconds kReopenBound{5000};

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

    /// Loads the project named as the editor starts; throws HostError as loadProject() does. One that has not
    /// been read within `bound` is reported in the status line, and the editor starts without it.
    void openProjectAtStart(const QString& fileName, std::chrono::milliseconds bound = kReopenBound);

    /// Loads the project that was last saved or opened, if any. One that is gone or refused is reported in
    /// the status line and forgotten, so that the next start is quiet. One that has not been read within
    /// `bound` is reported too, and the editor starts without it; the next start tries it again.
    void reopenLastProject(std::chrono::milliseconds bound = kReopenBound);

    /// Shows the window with the editor in it, where and as large as it was last closed.
    void open();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    /// The desktop session is ending, as at logout; the session manager may let the editor ask the user.
    void commitData(QSessionManager& manager);

private:
    void buildBar();
    /// Takes what was read from a project file as the project; throws HostError as loadProject() does.
    void takeProject(const QString& fileName, const std::optional<QByteArray>& read, const QString& reason);
    void setEditorShown(bool shown);
    void setProjectFile(const QString& fileName);
    void askToOpen();
    bool save();
    bool askToSaveAs();
    bool trySave(const QString& fileName);
    bool mayReplaceEditorFiles();
    bool mayDiscardProject();
    bool mayReplaceOtherWork();
    void recall(bool upload);
    void restorePlace();
    /// Brings the window with its frame into the screen once the window manager has framed it.
    void fitOnceFramed();
    void fitFramed();
    /// A screen that shrinks, as when its resolution is lowered or a panel comes, would leave the window
    /// and its dialogs where they were, partly beyond its edges.
    void followScreens();
    void fitWindowsIntoScreens();
    void rememberPlace();

    EditorSession& m_session;
    /// Holds the page, and says that the editor is closed while it has none.
    QLabel* m_container;
    QAction* m_editorAction = nullptr;
    QString m_projectFile;
    FileStamp m_projectStamp; ///< what the project file held when it was last opened or saved here
    QSize m_smallestSize;     ///< The page's preferred size inside, with the bars

    /// The user let the desktop session end at its last question; the next end of the session asks again.
    bool m_sessionEndAnswered = false;
    /// The session manager is ending the editor after that answer, so its windows close without asking.
    bool m_endingAsAnswered = false;
    QObject* m_quitWatch = nullptr;

    /// The editor counts itself saved once it has handed its bytes over, also when they then fail to reach
    /// the disk.
    bool m_lastSaveFailed = false;
};
