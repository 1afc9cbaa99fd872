#include "platform/utilities/utilities.h"

#include "platform/component/module_file.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace NS_Utilities {
namespace {

HandleCounts currentHandleCounts;

} // namespace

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

void showHelpDocument(QWidget* parent, const QString& fileName, const QString& title,
                      const void* moduleAddress)
{
    const QString path = QDir(moduleFolder(moduleAddress)).filePath(fileName);
    QString problem;
    if (!QFileInfo::exists(path))
        problem = QCoreApplication::translate("NS_Utilities", "The help document %1 was not found.");
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        problem = QCoreApplication::translate("NS_Utilities", "No viewer could open the help document %1.");
    else
        return;

    // On the heap, since the parent may be deleted while the box is open.
    auto* box = new QMessageBox(QMessageBox::Information, title, problem.arg(path), QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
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
