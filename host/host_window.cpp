#include "host/host_window.h"

#include "contracts/settings_keys.h"
#include "host/editor_session.h"
#include "host/host_error.h"
#include "host/keyboard_return.h"
#include "host/recall_dialog.h"
#include "platform/component/plain_files.h"
#include "platform/component/registry.h"
#include "platform/widgets/file_list_columns.h"
#include "platform/widgets/file_types.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

constexpr char kProjectSuffix[] = "vproj";

/// Far above any project; keeps a wrongly chosen file from being read whole.
constexpr qint64 kLargestProject = qint64{64} << 20;

/// Writes all of `bytes` and commits them. None when that worked, otherwise the system's reason.
std::optional<QString> writeWhole(QSaveFile& file, const QByteArray& bytes)
{
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A write that stops short names no error; the next one names the system's, such as a full disk.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 more = file.write(bytes.constData() + written, bytes.size() - written);
        if (more <= 0)
            return file.errorString();
        written += more;
    }
    QString reason;
    if (!commitPlainFile(file, &reason))
        return reason;
    return std::nullopt;
}

/// What a read of a whole file found, and why it failed where it did.
struct PlainRead {
    std::optional<QByteArray> bytes;
    QString reason;
};

PlainRead readPlain(const QString& fileName, qint64 largest)
{
    PlainRead read;
    read.bytes = readPlainFile(fileName, largest, &read.reason);
    return read;
}

/// Asks the disk for a file as reading it does: opens it and reads it whole, through a small buffer, unless
/// it is not a plain file or is larger than `largest`, which the reading refuses before it reads.
void askForFile(const QByteArray& name, qint64 largest)
{
    // Not waiting for a writer, as the reading does not.
    const int handle = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat status {};
    if (fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largest) {
        std::array<char, 64 * 1024> buffer;
        for (qint64 left = status.st_size; left > 0;) {
            const ssize_t got = read(handle, buffer.data(), buffer.size());
            if (got <= 0)
                break;
            left -= got;
        }
    }
    close(handle);
}

/// Reads a file once a thread of its own has found within `bound` that its disk answers; none when it has not
/// by then, and the thread's asking then goes on alone for as long as the file system holds it. The thread
/// reads through a small buffer: one the size of the file would stay in that thread's heap for the rest of
/// the run. The reading here then finds the file in the system's cache. Where no thread can be started, the
/// file is read here at once.
std::optional<PlainRead> readPlainWithin(const QString& fileName, qint64 largest,
                                         std::chrono::milliseconds bound)
{
    auto answered = std::make_shared<std::promise<void>>();
    std::future<void> answer = answered->get_future();
    try {
        std::thread([answered, name = QFile::encodeName(fileName), largest] {
            askForFile(name, largest);
            answered->set_value();
        }).detach();
    } catch (const std::system_error&) {
        return readPlain(fileName, largest);
    }
    if (answer.wait_for(bound) != std::future_status::ready)
        return std::nullopt;
    return readPlain(fileName, largest);
}

constexpr char kLastProjectKey[] = "LastProject";
constexpr char kWindowKey[] = "Window";

QString hostSettingsFile()
{
    return settingsFileOf(kSettingsOrganisation, QCoreApplication::applicationName());
}

/// The host's own settings, beside the editor's.
QSettings hostSettings()
{
    replaceUnreadableSettings(hostSettingsFile());
    return {QSettings::IniFormat, QSettings::UserScope, kSettingsOrganisation,
            QCoreApplication::applicationName()};
}

bool isWritable(const QString& fileName)
{
    return access(QFile::encodeName(fileName).constData(), W_OK) == 0;
}

QString closedText()
{
    return HostWindow::tr("The editor is closed.");
}

QString projectFilter()
{
    return HostWindow::tr("Projects (*.%1);;All files (*)").arg(kProjectSuffix);
}

QIcon editorIcon(const EditorSession::ButtonImages& images)
{
    QIcon icon;
    icon.addFile(images.off.toLocalFile(), {}, QIcon::Normal, QIcon::Off);
    icon.addFile(images.on.toLocalFile(), {}, QIcon::Normal, QIcon::On);
    return icon;
}

/// A message too long for the bar loses its middle, where it would lose its end with the reason, and shows
/// whole as the bar's tool tip.
class MessageBar : public QStatusBar {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QString message = currentMessage();
        if (const QString tip = fits(message) ? QString() : message; toolTip() != tip)
            setToolTip(tip);
        if (message.isEmpty() || fits(message)) {
            QStatusBar::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOption panel;
        panel.initFrom(this);
        style()->drawPrimitive(QStyle::PE_PanelStatusBar, &panel, &painter, this);
        painter.setPen(palette().windowText().color());
        painter.drawText(messageArea(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(message, Qt::ElideMiddle, messageArea().width()));
    }

private:
    /// Where the bar itself writes its message.
    QRect messageArea() const { return rect().adjusted(kMessageLeft, 0, -kMessageRight, 0); }
    bool fits(const QString& message) const
    {
        return fontMetrics().horizontalAdvance(message) <= messageArea().width();
    }

    static constexpr int kMessageLeft = 6;
    static constexpr int kMessageRight = 12;
};

} // namespace

void settleUserFolders()
{
    // Without a home the toolkit takes the root folder, where the settings would be kept for every user or
    // not at all.
    if (qEnvironmentVariableIsEmpty("HOME")) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir)
            qputenv("HOME", user->pw_dir);
    }
    // As the base directory rules ask. The library commands change the working directory, and the settings
    // would otherwise be kept below the last library's folder, and not be found at the next start.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        if (!qEnvironmentVariableIsEmpty(variable) && !qgetenv(variable).startsWith('/'))
            qunsetenv(variable);
    }
}

std::optional<QString> settingsThatCannotBeKept()
{
    for (const QString& fileName : {Registry::fileName(), userSettingsFile(), hostSettingsFile()}) {
        const QString folder = QFileInfo(fileName).absolutePath();
        if (!QDir().mkpath(folder) || !isWritable(folder) ||
            (QFileInfo(fileName).exists() && !isWritable(fileName)))
            return folder;
    }
    return std::nullopt;
}

HostWindow::HostWindow(EditorSession& session) : m_session(session)
{
    m_container = new QLabel(closedText());
    m_container->setAlignment(Qt::AlignCenter);
    m_container->installEventFilter(this);
    setCentralWidget(m_container);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStatusBar(new MessageBar);
    buildBar();
    setProjectFile({});
    connect(qApp, &QGuiApplication::commitDataRequest, this, &HostWindow::commitData, Qt::DirectConnection);
    new KeyboardReturn(this);
}

HostWindow::~HostWindow()
{
    m_session.removePage();
}

void HostWindow::buildBar()
{
    auto* bar = new QToolBar(tr("Host"));
    bar->setMovable(false);
    bar->setIconSize({16, 16});
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(Qt::BottomToolBarArea, bar);

    m_editorAction = bar->addAction(editorIcon(m_session.buttonImages()), tr("Editor"));
    m_editorAction->setCheckable(true);
    m_editorAction->setToolTip(tr("Open or close the editor"));
    connect(m_editorAction, &QAction::toggled, this, &HostWindow::setEditorShown);
    bar->addSeparator();
    bar->addAction(tr("Open Project..."), this, &HostWindow::askToOpen);
    bar->addAction(tr("Save Project"), this, &HostWindow::save);
    bar->addAction(tr("Save Project As..."), this, &HostWindow::askToSaveAs);
    bar->addSeparator();
    bar->addAction(tr("Recall from Module..."), this, [this] { recall(false); });
    bar->addAction(tr("Recall to Module..."), this, [this] { recall(true); });
    bar->addSeparator();
    bar->addAction(tr("Quit"), this, &QWidget::close);

    statusBar()->setSizeGripEnabled(false);
    m_smallestSize =
        m_session.preferredPageSize() + QSize(0, bar->sizeHint().height() + statusBar()->sizeHint().height());
    resize(m_smallestSize);
}

void HostWindow::open()
{
    restorePlace();
    show();
    windowHandle()->installEventFilter(this);
    followScreens();
    m_editorAction->setChecked(true);
    if (const std::optional<QString> folder = settingsThatCannotBeKept()) {
        // Said once, at start, rather than at every change that is then lost.
        QTimer::singleShot(0, this, [this, folder = *folder] {
            QMessageBox::warning(this, tr("Settings"),
                                 tr("Your settings cannot be saved in %1.\n\nThe editor works as usual, but "
                                    "the ports, options and window place chosen in this run will not be "
                                    "kept when it ends.")
                                     .arg(QDir::toNativeSeparators(folder)));
        });
    }
}

namespace {

/// A place kept from a larger screen, or a damaged one, would leave the bar with Quit beyond the screen's
/// edge, and a far too large window is not even drawn. The screen wins over the page's preferred size too, as
/// on a small or scaled screen: the workspace scrolls to what is beyond its edge, but nothing would reach the
/// bar. Places and sizes count the frame.
QRect fitted(QRect place, const QSize& smallest, const QRect& screen)
{
    place.setSize(place.size().expandedTo(smallest).boundedTo(screen.size()));
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    place.moveLeft(std::max(place.left(), screen.left()));
    place.moveTop(std::max(place.top(), screen.top()));
    return place;
}

} // namespace

void HostWindow::restorePlace()
{
    restoreGeometry(hostSettings().value(kWindowKey).toByteArray());
    if (isMaximized() || isFullScreen())
        return;
    // The frame counts where it is known before showing.
    winId();
    const QSize frame = frameGeometry().size() - size();
    const QRect place =
        fitted(QRect(pos(), size() + frame), m_smallestSize + frame, screen()->availableGeometry());
    resize(place.size() - frame);
    move(place.topLeft());
}

void HostWindow::fitOnceFramed()
{
    // A window manager frames the window only as it is shown, and the frame's size reaches us a little later.
    // Placed without it, the title bar could be above the screen's top and the status line below its bottom.
    constexpr int kLookEveryMilliseconds = 50;
    constexpr int kLooks = 20;
    auto* look = new QTimer(this);
    look->setInterval(kLookEveryMilliseconds);
    connect(look, &QTimer::timeout, this, [this, look, left = kLooks]() mutable {
        if (!windowHandle()->frameMargins().isNull() || --left == 0) {
            look->deleteLater();
            fitFramed();
        }
    });
    look->start();
}

namespace {

/// Moves and shrinks a shown window, frame included, into its screen's available area, as far as `smallest`
/// (without the frame) allows; one that fits, or that is maximised or full screen, keeps its place.
void fitFramedIntoScreen(QWidget& widget, const QSize& smallest)
{
    QWindow* window = widget.windowHandle();
    if (!window || !window->isVisible() || widget.isMaximized() || widget.isFullScreen())
        return;
    // Asked of the window rather than the widget, which keeps the frame it saw before the window manager's.
    const QMargins margins = window->frameMargins();
    const QRect place =
        fitted(window->frameGeometry(), smallest.grownBy(margins), window->screen()->availableGeometry());
    if (place != window->frameGeometry())
        window->setGeometry(place.marginsRemoved(margins));
}

} // namespace

void HostWindow::fitFramed()
{
    fitFramedIntoScreen(*this, m_smallestSize);
}

void HostWindow::followScreens()
{
    const auto follow = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &HostWindow::fitWindowsIntoScreens);
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, follow);
    // A window on a screen that goes is moved to another one, in the place it had.
    connect(qApp, &QGuiApplication::screenRemoved, this, &HostWindow::fitWindowsIntoScreens,
            Qt::QueuedConnection);
}

void HostWindow::fitWindowsIntoScreens()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == this)
            fitFramed();
        else if (const Qt::WindowType type = widget->windowType(); type == Qt::Window || type == Qt::Dialog)
            fitFramedIntoScreen(*widget, widget->minimumSize());
    }
}

void HostWindow::rememberPlace()
{
    hostSettings().setValue(kWindowKey, saveGeometry());
}

void HostWindow::setEditorShown(bool shown)
{
    // The page lies over the text, but a screen reader reads the text as the name of the page's parent.
    m_container->setText(shown ? QString() : closedText());
    if (shown)
        m_session.showPage(m_container);
    else
        m_session.removePage();
}

void HostWindow::setProjectFile(const QString& fileName)
{
    // Absolute, because the editor's file commands change the working directory.
    m_projectFile = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    m_projectStamp = fileName.isEmpty() ? FileStamp() : FileStamp::of(m_projectFile, kLargestProject);
    m_lastSaveFailed = false;
    const QString name = fileName.isEmpty() ? tr("New Project") : QFileInfo(fileName).fileName();
    setWindowTitle(tr("%1 - %2").arg(name, m_session.pageTitle()));
    if (!m_projectFile.isEmpty()) {
        hostSettings().setValue(kLastProjectKey, m_projectFile);
        statusBar()->clearMessage();
    }
}

void HostWindow::reopenLastProject(std::chrono::milliseconds bound)
{
    const QString fileName = hostSettings().value(kLastProjectKey).toString();
    if (fileName.isEmpty())
        return;
    const std::optional<PlainRead> read = readPlainWithin(fileName, kLargestProject, bound);
    if (!read) {
        // Kept: the file may well be whole once its disk answers again.
        statusBar()->showMessage(
            tr("%1 did not answer, so the editor started without it. The next start tries it again.")
                .arg(fileName));
        return;
    }
    try {
        takeProject(fileName, read->bytes, read->reason);
    } catch (const HostError& error) {
        hostSettings().remove(kLastProjectKey);
        statusBar()->showMessage(error.message());
    }
}

void HostWindow::openProjectAtStart(const QString& fileName, std::chrono::milliseconds bound)
{
    const std::optional<PlainRead> read = readPlainWithin(fileName, kLargestProject, bound);
    if (!read) {
        statusBar()->showMessage(tr("%1 did not answer, so the editor started without it.").arg(fileName));
        return;
    }
    takeProject(fileName, read->bytes, read->reason);
}

void HostWindow::loadProject(const QString& fileName)
{
    const PlainRead read = readPlain(fileName, kLargestProject);
    takeProject(fileName, read.bytes, read.reason);
}

void HostWindow::takeProject(const QString& fileName, const std::optional<QByteArray>& read,
                             const QString& reason)
{
    if (!read)
        throw HostError(tr("%1 could not be read: %2").arg(fileName, reason));
    const QByteArray& bytes = *read;

    // The editor would take any other start for an older host's settings, and so accept almost any file.
    if (!bytes.startsWith("KDLB") || !m_session.load(bytes))
        throw HostError(tr("%1 is not a project of this editor, or it is damaged.").arg(fileName));
    setProjectFile(fileName);
}

void HostWindow::saveProject(const QString& fileName)
{
    const std::optional<QByteArray> bytes = m_session.save();
    if (!bytes)
        throw HostError(tr("The editor could not save its data."));

    QSaveFile file(fileName);
    if (const std::optional<QString> reason = writeWhole(file, *bytes)) {
        m_lastSaveFailed = true;
        throw HostError(tr("%1 could not be written: %2").arg(fileName, *reason));
    }
    setProjectFile(fileName);
}

void HostWindow::askToOpen()
{
    if (!mayReplaceEditorFiles() || !mayDiscardProject())
        return;
    QFileDialog dialog(this, tr("Open Project"), m_projectFile, projectFilter());
    dialog.setIconProvider(fileTypesByName());
    dialog.setFileMode(QFileDialog::ExistingFile);
    fitFileListColumns(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    try {
        loadProject(fileName);
    } catch (const HostError& error) {
        QMessageBox::warning(this, tr("Open Project"), error.message());
    }
}

bool HostWindow::save()
{
    if (m_projectFile.isEmpty())
        return askToSaveAs();
    return mayReplaceOtherWork() && trySave(m_projectFile);
}

// A second editor, or another program, may have written the project since; its work is not replaced unasked.
bool HostWindow::mayReplaceOtherWork()
{
    if (!m_projectStamp.changedSince(m_projectFile))
        return true;
    const auto answer = QMessageBox::warning(
        this, tr("Save Project"),
        tr("%1\nhas been changed by another program since it was opened or saved here.\n\nReplace it with "
           "this project?")
            .arg(m_projectFile),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

bool HostWindow::askToSaveAs()
{
    QFileDialog dialog(this, tr("Save Project As"), m_projectFile, projectFilter());
    dialog.setIconProvider(fileTypesByName());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kProjectSuffix);
    fitFileListColumns(dialog);
    return dialog.exec() == QDialog::Accepted && trySave(dialog.selectedFiles().constFirst());
}

bool HostWindow::trySave(const QString& fileName)
{
    try {
        saveProject(fileName);
        return true;
    } catch (const HostError& error) {
        QMessageBox::warning(this, tr("Save Project"), error.message());
        return false;
    }
}

bool HostWindow::mayDiscardProject()
{
    if (!m_session.isDirty() && !m_lastSaveFailed)
        return true;
    const auto answer = QMessageBox::question(
        this, m_session.pageTitle(), tr("The project has changes that are not saved. Save it now?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    return answer == QMessageBox::Discard || (answer == QMessageBox::Save && save());
}

// The editor's library is no part of the project, so a Discard of the project would lose it unasked. The
// editor asks in its own windows.
bool HostWindow::mayReplaceEditorFiles()
{
    if (!m_session.pageShown())
        m_editorAction->setChecked(true);
    return m_session.offerToSaveOwnFiles();
}

void HostWindow::recall(bool upload)
{
    RecallDialog(m_session, upload, this).exec();
}

namespace {

/// Runs `quitting` as the application is told to quit, as a session manager does at the end of a desktop
/// session, before the toolkit closes the windows.
class QuitWatch : public QObject {
public:
    QuitWatch(QObject* parent, std::function<void()> quitting)
        : QObject(parent), m_quitting(std::move(quitting))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            m_quitting();
        return false;
    }

private:
    std::function<void()> m_quitting;
};

} // namespace

void HostWindow::commitData(QSessionManager& manager)
{
    // Asked as at Quit, and a Cancel keeps the whole desktop session going. Without leave to ask, nothing is
    // asked here, and the windows ask as the session manager ends the editor.
    m_sessionEndAnswered = false;
    if (!manager.allowsInteraction())
        return;
    if (mayReplaceEditorFiles() && mayDiscardProject()) {
        m_sessionEndAnswered = true;
        if (!m_quitWatch) {
            // The session manager tells the editor to end once every program has answered, and the toolkit
            // closes the windows then, which would ask the same again.
            m_quitWatch = new QuitWatch(this, [this] {
                m_endingAsAnswered = m_sessionEndAnswered;
                // Only for this end: a window that refuses to close keeps the editor running.
                QTimer::singleShot(0, this, [this] { m_endingAsAnswered = false; });
            });
        }
    } else {
        manager.cancel();
    }
    manager.release();
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    event->setAccepted(m_endingAsAnswered || (mayReplaceEditorFiles() && mayDiscardProject()));
    if (event->isAccepted())
        rememberPlace();
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
            windowHandle()->removeEventFilter(this);
            fitOnceFramed();
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize)
        m_session.resizePage();
    return QMainWindow::eventFilter(watched, event);
}
