#include "addons/common/framework/file_dialogs.h"

#include "platform/widgets/file_list_columns.h"

#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QPointer>

namespace {

constexpr char kAllFilesFilter[] = "All files (*.*)";

/// Tells a file's type by its name alone. The toolkit's own reads the start of every file of the folder for
/// it, on the GUI thread, which held the dialog for seconds on a folder of some ten thousand files.
class TypeByName : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QStringLiteral("Folder");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
    }
};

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
    const QPointer guard(dialog);
    const int result = dialog->exec();
    if (guard)
        dialog->deleteLater();
    return result;
}

QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                   const QString& start, const QStringList& filters, const QString& objectName)
{
    auto* dialog = new QFileDialog(parent, caption, start, filters.join(";;"));
    dialog->setObjectName(objectName);
    // Qt's own dialog matches extensions in any letter case, which not every desktop's does.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    static TypeByName types;
    dialog->setIconProvider(&types);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    fitFileListColumns(*dialog);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        // Taken literally, "*.*" would hide the names without a dot.
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (model && filter == kAllFilesFilter)
            model->setNameFilters({});
    });
    return runOnce(dialog) == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}
