/*
 * Hands a failure's title and text to one reporter shared by the whole process, which is the
 * message box until setFailureReporter() replaces it.
 */
#include "core/definition/failure_report.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// The texts are captured by value because a queued call runs after this function has returned.
// Without a QApplication nothing is shown.
void showBox(const QString& title, const QString& text)
{
    // A direct call on the GUI thread, a queued one from any other.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMetaObject::invokeMethod(application,
                                  [title, text] { QMessageBox::critical(nullptr, title, text); });
}

FailureReporter& currentReporter()
{
    static FailureReporter reporter = showBox;
    return reporter;
}

} // namespace

void setFailureReporter(FailureReporter reporter)
{
    currentReporter() = reporter ? std::move(reporter) : showBox;
}

void reportMemoryMapFailure()
{
    currentReporter()(
        QStringLiteral("VANTO-ZEPH QZ Voice Editor"),
        QCoreApplication::translate(
            "CSynthMemory",
            "Failed creating memory map!\n - Check your VTEditor folder is installed correctly"));
}
