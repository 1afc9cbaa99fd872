#pragma once

#include "host/host_site.h"
#include "platform/utilities/worker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

/// The registered editor plug-in from its creation to its tear-down, driven only through its interfaces.
///
/// It lives on the GUI thread. Page calls and notifications are made on the session's control thread, as a
/// studio host would; where an operation needs their result it runs the event loop until they are done.
class EditorSession {
    Q_DECLARE_TR_FUNCTIONS(EditorSession)

public:
    struct ButtonImages {
        QUrl off;
        QUrl on;
    };

    /// Throws HostError when no editor is registered or it does not start. Its classes are made by
    /// `serverFile`, the editor that the host registered. `loaded` runs once the editor's libraries are
    /// loaded, just before the editor is initialised.
    EditorSession(MidiSystem& midi, const QString& serverFile, const std::function<void()>& loaded = {});
    ~EditorSession();

    QString pageTitle() const { return m_pageTitle; }
    QSize preferredPageSize() const { return m_preferredPageSize; }
    ButtonImages buttonImages() const;

    /// Fills `container`, which must stay until the page is removed.
    void showPage(QWidget* container);
    void removePage();
    bool pageShown() const { return !m_container.isNull(); }

    /// Makes the page follow its container's size.
    void resizePage();

    bool isDirty() const;
    /// Lets the editor offer to save what it keeps outside the project, such as its library file. False
    /// when the user wants to go on working.
    bool offerToSaveOwnFiles();

    /// The editor's part of a project; none when it could not be written.
    std::optional<QByteArray> save();

    /// False when the editor refuses the bytes.
    bool load(const QByteArray& bytes);

    /// The names of the bits of a recall's mask, from bit 0 up.
    QStringList recallParts() const;

    /// Starts a total recall and returns. `finished` is called on another thread, after the sink's last call.
    void startRecall(bool upload, int mask, IHXProgressSink& sink, std::function<void(HRESULT)> finished);
    void cancelRecall();

    /// Looks for ports that have come or gone and tells the editor. The session does so by itself every
    /// two seconds. Any thread.
    void rescanPorts();

    /// True when every page call and notification so far has been made.
    bool controlThreadIdle() const { return m_controlThread.idle(); }

    HostSite& site() { return *m_site; }
    IHXInitialise& plugin() { return *m_plugin; }

private:
    void createPage();
    void connectMidiInput();
    void watchPorts(const std::stop_token& stop);
    void onControlThread(const std::function<void()>& call);
    void tearDown();

    MidiSystem& m_midi;
    QString m_serverFile;
    TComPtr<HostSite> m_site;
    TComPtr<IHXInitialise> m_plugin;
    TComPtr<IHXServices> m_services;
    TComPtr<IPersistStream> m_persist;
    TComPtr<IPropertyPage> m_page;
    QString m_pageTitle;
    QSize m_preferredPageSize;
    QPointer<QWidget> m_container;

    std::mutex m_rescanMutex; ///< Whoever finds no change knows that the last one has been posted.
    Worker m_controlThread;
    Worker m_recallThread; ///< A recall blocks its caller until it ends.
    std::jthread m_portWatcher;
};
