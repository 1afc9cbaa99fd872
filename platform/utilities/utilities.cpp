#include "platform/utilities/utilities.h"

#include "platform/component/module_file.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace NS_Utilities {
namespace {

HandleCounts currentHandleCounts;

constexpr QSize kHelpWindowSize{780, 860};
constexpr int kHelpMargin = 24;
constexpr int kWidestPicture = kHelpWindowSize.width() - 4 * kHelpMargin;

/// Gives headings and paragraphs room, as the typeset manual has.
void spaceBlocks(QTextDocument& document)
{
    constexpr qreal kAboveHeading = 18;
    constexpr qreal kBelowBlock = 6;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() > 0)
            format.setTopMargin(kAboveHeading);
        format.setBottomMargin(kBelowBlock);
        QTextCursor(block).setBlockFormat(format);
    }
}

/// Scales the document's pictures down to the window's width.
void fitPictures(QTextDocument& document)
{
    struct Picture {
        int position;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextImageFormat format = fragment.fragment().charFormat().toImageFormat();
            const QImage image =
                document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (!format.isValid() || image.isNull() || image.width() <= kWidestPicture)
                continue;
            format.setWidth(kWidestPicture);
            format.setHeight(qreal(image.height()) * kWidestPicture / image.width());
            pictures.push_back({fragment.fragment().position(), format});
        }
    }
    for (const Picture& picture : pictures) {
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor); // a picture is one character
        cursor.setCharFormat(picture.format);
    }
}

/// A document's source, from which it is typeset: "Manual.pdf" is made from "Manual.md" beside it.
QString sourceOf(const QString& documentPath)
{
    const QFileInfo document(documentPath);
    return document.dir().filePath(document.completeBaseName() + ".md");
}

/// Shows a document's source as rich text, for a desktop without a viewer. One window a document: a second
/// call brings the first window to the front.
void showSourceWindow(QWidget* parent, const QString& sourcePath, const QString& documentName,
                      const QString& title)
{
    const QUrl source = QUrl::fromLocalFile(sourcePath);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* browser = qobject_cast<QTextBrowser*>(window);
        if (browser && browser->source() == source && !browser->isHidden()) {
            browser->raise();
            browser->activateWindow();
            return;
        }
    }

    auto* browser = new QTextBrowser(parent ? parent->window() : nullptr);
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setObjectName("HelpDocument");
    browser->setWindowTitle(QCoreApplication::translate("NS_Utilities", "%1 - %2").arg(documentName, title));
    browser->setOpenExternalLinks(true);
    browser->document()->setDocumentMargin(kHelpMargin);
    browser->setSource(source, QTextDocument::MarkdownResource);
    fitPictures(*browser->document());
    spaceBlocks(*browser->document());
    // Closed by its title bar, and by Escape where a desktop gives it none.
    QObject::connect(new QShortcut(QKeySequence::Cancel, browser), &QShortcut::activated, browser,
                     &QWidget::close);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    browser->resize(screen ? kHelpWindowSize.boundedTo(screen->availableSize()) : kHelpWindowSize);
    browser->show();
    browser->activateWindow();
}

/// Shows a document that no viewer took: its source in a window of the editor's own, or a box saying why
/// it cannot be shown.
void showWithoutViewer(QWidget* parent, const QString& path, bool found, const QString& title)
{
    if (QFileInfo(sourceOf(path)).isFile()) {
        showSourceWindow(parent, sourceOf(path), QFileInfo(path).completeBaseName(), title);
        return;
    }

    const QString problem =
        found ? QCoreApplication::translate("NS_Utilities", "No viewer could open the help document %1.")
              : QCoreApplication::translate("NS_Utilities", "The help document %1 was not found.");

    // On the heap, since the parent may be deleted while the box is open.
    auto* box = new QMessageBox(QMessageBox::Information, title, problem.arg(path), QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}

/// Documents whose opener has not come back yet.
QSet<QString>& openingDocuments()
{
    static QSet<QString> paths;
    return paths;
}

/// Hands a document to the desktop's opener without waiting for it. The opener runs, and fails, also where
/// no viewer can take the document, so its outcome is watched: when it fails, the editor shows the document
/// itself. An opener that does not come back may be one that waits for its viewer to close, or one that
/// hangs; asked again meanwhile, the editor shows the document itself too.
void openWithOpener(QWidget* parent, const QString& opener, const QString& path, const QString& title)
{
    auto* process = new QProcess(qApp);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto done = [process, path, title, owner = QPointer<QWidget>(parent)](bool opened) {
        if (!openingDocuments().remove(path) || QCoreApplication::closingDown())
            return;
        process->deleteLater();
        if (!opened)
            showWithoutViewer(owner, path, true, title);
    };
    QObject::connect(process, &QProcess::finished, process, [done](int code, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(false);
    });
    // Quitting leaves an opener that is still out, and its viewer, alone.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, process, [process, path] {
        static QList<QProcess*> leftRunning;
        process->disconnect();
        process->setParent(nullptr);
        leftRunning.append(process);
        openingDocuments().remove(path);
    });
    openingDocuments().insert(path);
    process->start(opener, {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
}

} // namespace

QByteArray voiceNameBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t code = name.at(at).unicode();
        if (QChar::isHighSurrogate(code) && at + 1 < name.size() && name.at(at + 1).isLowSurrogate())
            ++at;
        if (code > 0xFF)
            bytes += '?';
        else if (code != 0 && code < ' ')
            bytes += ' ';
        else
            bytes += char(code);
    }
    return bytes;
}

bool mainThreadRunning()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

void milisecondDelay(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, 0)));
}

QStringList enumDirectory(const QDir& folder)
{
    QStringList paths;
    for (const QString& name : folder.entryList(folder.filter() | QDir::NoDotAndDotDot))
        paths.append(folder.absoluteFilePath(name));
    return paths;
}

unsigned modifierState()
{
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    return (held.testFlag(Qt::ShiftModifier) ? kShiftModifier : 0) |
           (held.testFlag(Qt::ControlModifier) ? kControlModifier : 0) |
           (held.testFlag(Qt::AltModifier) ? kAltModifier : 0);
}

bool cancelPopupWidgets()
{
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            return false;
    }
    return true;
}

void finishTyping()
{
    for (QWidget* inside = QApplication::focusWidget(); inside; inside = inside->parentWidget()) {
        auto* list = qobject_cast<QAbstractItemView*>(inside->parentWidget());
        if (!list || list->viewport() != inside)
            continue;
        // The list's delegate takes the text as the focus leaves it; a list may hand it on later.
        list->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendPostedEvents(list, QEvent::MetaCall);
        return;
    }
}

void showHelpDocument(QWidget* parent, const QString& fileName, const QString& title,
                      const void* moduleAddress)
{
    const QString path = QDir(moduleFolder(moduleAddress)).filePath(fileName);
    const bool found = QFileInfo::exists(path);
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (found && !opener.isEmpty() && !openingDocuments().contains(path)) {
        openWithOpener(parent, opener, path, title);
        return;
    }
    if (found && opener.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    showWithoutViewer(parent, path, found, title);
}

HandleCounts handleCounts()
{
    return currentHandleCounts;
}

void setHandleCounts(HandleCounts counts)
{
    currentHandleCounts = counts;
}

} // namespace NS_Utilities
