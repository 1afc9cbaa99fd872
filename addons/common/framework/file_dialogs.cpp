/*
 * Sets up Qt file dialogs for library files and runs them modally. chooseFile() configures the
 * dialog and leaves its run and deletion to runOnce(), then reads the chosen path from it.
 */
#include "addons/common/framework/file_dialogs.h"
#include "platform/widgets/file_list_columns.h"
#include "platform/widgets/file_types.h"

#include <QFileSystemModel>
#include <QPointer>

namespace {

constexpr char kAllFilesFilter[] = "All files (*.*)";

} // namespace

QStringList libraryOpenFilters()
{
    return {kLibraryFilter,
            "VANTO QZ6/7/8 & RL6/RL8 Voice Editor files (*.w7e)",
            "VANTO-ZEPH Voice Editor files (*.w6e)",
            "VANTO Voice Editor files (*.w2e)",
            "VANTO-ZEPH QZ Selvane files (*.m3e)",
            kAllFilesFilter};
}

int runOnce(QDialog* dialog)
{
    // Becomes null if the dialog is destroyed during exec(), where the plain pointer would dangle.
    const QPointer guard(dialog);
    const int result = dialog->exec();
    if (guard)
        dialog->deleteLater();
    return result;
}

// Overwrite confirmation is switched off, so in save mode the path of an existing file comes back
// without a question.
QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                   const QString& start, const QStringList& filters, const QString& objectName)
{
    auto* dialog = new QFileDialog(parent, caption, start, filters.join(";;"));
    dialog->setObjectName(objectName);
    // Qt's own dialog matches extensions in any letter case, which not every desktop's does.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog->setIconProvider(fileTypesByName());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    fitFileListColumns(*dialog);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        // Taken literally, "*.*" would hide the names without a dot.
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (model && filter == kAllFilesFilter)
            model->setNameFilters({});
    });
    // deleteLater() waits for the event loop, so selectedFiles() can still be read here. If the
    // dialog was destroyed, the result is Rejected and the pointer is not used.
    return runOnce(dialog) == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}
