/*
 * Watches the whole application for modal dialogs and answers them from a queue of steps. The
 * event filter sees a dialog being shown and posts handle, which then runs inside that dialog's
 * own event loop and compares it with the front step only. The free functions press buttons and
 * read file dialogs, and may be used from within a step.
 */
#include "tests/support/dialog_script.h"

#include "tests/support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

constexpr std::chrono::minutes kLongestDialog{2};

// Joins class, title and message, for example QMessageBox | Caption | Some text, so that one mark
// can match any of the three.
QString describe(const QDialog& dialog)
{
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return QStringList{dialog.metaObject()->className(), dialog.windowTitle(), box ? box->text() : QString()}
        .join(" | ");
}

/// Without the mnemonic's mark and the dots, which tool buttons drop.
QString plain(QString text)
{
    return text.remove('&').remove("...");
}

void failAndClose(QDialog& dialog, const char* reason)
{
    ADD_FAILURE() << reason << describe(dialog).toStdString();
    // Hiding a QDialog ends its exec, so the code that waits for it goes on, and no closeEvent can
    // refuse.
    dialog.hide();
}

} // namespace

DialogScript::DialogScript()
{
    qApp->installEventFilter(this);
}

DialogScript::~DialogScript()
{
    for (const Step& step : m_steps)
        ADD_FAILURE() << "An expected dialog never came: " << step.mark.toStdString();
}

void DialogScript::expect(const QString& mark, std::function<void(QDialog&)> act)
{
    m_steps.push_back({mark, std::move(act)});
}

void DialogScript::answer(const QString& mark, const QString& button)
{
    // The button's name is copied, since the step runs long after this call has returned.
    expect(mark, [button](QDialog& box) { pressButton(box, button); });
}

void DialogScript::chooseFile(const QString& fileName)
{
    expect("QFileDialog", [fileName](QDialog& dialog) {
        if (fileName.isEmpty())
            return dialog.reject();
        // Relies on Qt's own file dialog, whose input line has this object name.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(fileName);
        dialog.accept();
    });
}

bool DialogScript::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
    // The event arrives before the dialog's loop is running, so the work is posted. By then the
    // dialog may be gone or hidden, hence the guarded pointer and the second look.
    if (dialog && dialog->isWindow() && dialog->isModal())
        QTimer::singleShot(0, this, [this, dialog = QPointer(dialog)] {
            if (dialog && dialog->isVisible())
                handle(*dialog);
        });
    return false;
}

void DialogScript::handle(QDialog& dialog)
{
    // Started before the step, which may itself wait in the dialog. The timer belongs to the
    // dialog and is dropped when that is deleted.
    QTimer::singleShot(kLongestDialog, &dialog, [&dialog] {
        if (dialog.isVisible())
            failAndClose(dialog, "A dialog stays open: ");
    });

    if (!m_steps.empty() && describe(dialog).contains(m_steps.front().mark)) {
        // Taken off the queue before it runs, because the step may open another dialog, which must
        // then meet the next step in front.
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step.act(dialog);
    } else if (m_fallback) {
        m_fallback(dialog);
    } else if (qobject_cast<QMessageBox*>(&dialog)) {
        failAndClose(dialog, "Unexpected message: ");
    }
}

QAbstractButton* findButton(const QWidget& window, const QString& text)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Asks for visibility within the window, so a button also counts while the window itself
        // is not shown.
        if (button->isVisibleTo(&window) && button->isEnabled() && plain(button->text()) == plain(text))
            return button;
    }
    return nullptr;
}

void pressButton(QWidget& window, const QString& text)
{
    if (QAbstractButton* button = findButton(window, text))
        return button->click();
    ADD_FAILURE() << "No button to press: " << text.toStdString();
    // A modal window without the button would wait for good, so it is hidden. Others stay open.
    if (window.isModal())
        window.hide();
}

bool waitForUncutFileList(const QDialog& dialog, int rows)
{
    const auto* view = dialog.findChild<QTreeView*>("treeView");
    if (!view)
        return false;
    const QHeaderView& header = *view->header();
    const QFontMetrics metrics(view->font());
    const auto uncut = [&] {
        const QModelIndex folder = view->rootIndex();
        // The model reads the folder in the background, so the rows arrive bit by bit and each
        // poll counts afresh.
        if (view->model()->rowCount(folder) < rows)
            return false;
        for (int row = 0; row < view->model()->rowCount(folder); ++row) {
            // Starts at 1 because column 0 holds the name, which may be cut.
            for (int column = 1; column < header.count(); ++column) {
                const QString text = view->model()->index(row, column, folder).data().toString();
                if (header.sectionSize(column) < metrics.horizontalAdvance(text))
                    return false;
            }
        }
        return true;
    };
    constexpr int kLongestFolderRead = 10000;
    return waitUntil(uncut, kLongestFolderRead);
}

void writeFilesAlikeButForContent(const QString& folder, const QString& suffix)
{
    writeFile(folder + "/text." + suffix, "Some words of plain text.\n");
    writeFile(folder + "/picture." + suffix, QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    writeFile(folder + "/page." + suffix, "%PDF-1.4\n");
}

QSet<QString> fileTypesShown(const QDialog& dialog, const QString& folder, int rows)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return {};
    const QModelIndex root = model->index(folder);
    // Waits for the exact number, so an entry too many also ends in an empty result.
    if (!waitUntil([&] { return model->rowCount(root) == rows; }))
        return {};
    // Equal types merge: three files shown as one type give a set of one.
    QSet<QString> types;
    for (int row = 0; row < rows; ++row)
        types.insert(model->type(model->index(row, 0, root)));
    return types;
}
