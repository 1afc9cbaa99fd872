#include "addons/dialogs/file_command.h"

#include "addons/common/framework/core_link.h"
#include "addons/common/framework/texts.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kStartDelayMs = 50;

constexpr char kNativeExtension[] = ".w9e";
constexpr char kNativeFilter[] = "VANTO-ZEPH QZ Voice Editor files (*.w9e)";
constexpr char kAllFilesFilter[] = "All files (*.*)";

QStringList openFilters()
{
    return {kNativeFilter,
            "VANTO QZ6/7/8 & RL6/RL8 Voice Editor files (*.w7e)",
            "VANTO-ZEPH Voice Editor files (*.w6e)",
            "VANTO Voice Editor files (*.w2e)",
            "VANTO-ZEPH QZ Selvane files (*.m3e)",
            kAllFilesFilter};
}

/// Runs a dialog that was made with `new`, and deletes it later. A tear-down may delete it sooner, with
/// its parent; the result is QDialog::Rejected then.
int runOnce(QDialog* dialog)
{
    const QPointer guard(dialog);
    const int result = dialog->exec();
    if (guard)
        dialog->deleteLater();
    return result;
}

/// The chosen file, or an empty text.
QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                   const QString& start, const QStringList& filters)
{
    auto* dialog = new QFileDialog(parent, caption, start, filters.join(";;"));
    // Qt's own dialog matches extensions in any letter case, which not every desktop's does.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        // Taken literally, "*.*" would hide the names without a dot.
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (model && filter == kAllFilesFilter)
            model->setNameFilters({});
    });
    return runOnce(dialog) == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

bool confirmOverwrite(QWidget* parent, const QString& fileName)
{
    auto* box =
        new QMessageBox(QMessageBox::Question, messageTitle(), translated("Overwrite \n'%1'?").arg(fileName),
                        QMessageBox::Yes | QMessageBox::No, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return runOnce(box) == QMessageBox::Yes;
}

/// Empty when the user has given no name.
QString askForFileName(QWidget* parent, const QString& currentName)
{
    const QString name =
        chooseFile(parent, QFileDialog::AcceptSave, translated("Choose a filename to save under"),
                   currentName.isEmpty() ? QDir::currentPath() : currentName, {kNativeFilter});
    const QFileInfo file(name);
    if (file.baseName().isEmpty())
        return {};
    return file.suffix().isEmpty() ? name + kNativeExtension : name;
}

/// The file to save to, or an empty text when the user has backed out.
QString saveTarget(QWidget* parent, const IVantoVoiceData& data, bool alwaysAsk)
{
    QString name = data.getCurrentFileName();
    if (alwaysAsk || name.isEmpty())
        name = askForFileName(parent, name);
    // The core changes a foreign extension, so the current name can be a file that the user never chose.
    else if (QFileInfo(name) == QFileInfo(data.backingFileName()))
        return name;
    return !QFileInfo::exists(name) || confirmOverwrite(parent, name) ? name : QString();
}

} // namespace

FileIEditorExtensions::FileIEditorExtensions(FileCommandMode mode, IMemAPI& core, QWidget* mainWindow)
    : QObject(mainWindow), m_mode(mode), m_core(core), m_document(core.MAPI_qself())
{
    QTimer::singleShot(kStartDelayMs, this, &FileIEditorExtensions::EX_execute);
}

void FileIEditorExtensions::EX_execute()
{
    // Takes effect only when this call has returned, not in the modal loops that it runs.
    deleteLater();
    if (!m_document)
        return;

    switch (m_mode) {
    case FileCommandMode::New:
        return callCore(m_core, CoreSlot::kFileNew);
    case FileCommandMode::Open:
    case FileCommandMode::OpenVoiceFile:
        return open();
    case FileCommandMode::Save:
    case FileCommandMode::SaveAs:
        return save();
    }
}

void FileIEditorExtensions::open()
{
    const bool voiceFile = m_mode == FileCommandMode::OpenVoiceFile;
    const QString name =
        chooseFile(mainWindow(), QFileDialog::AcceptOpen, translated("Choose a File to Open"),
                   QDir::currentPath(), voiceFile ? QStringList() : openFilters());
    if (!name.isEmpty())
        callCore(m_core, CoreSlot::kFileOpen, name, voiceFile);
}

void FileIEditorExtensions::save()
{
    IVantoVoiceData* data = voiceDataOf(&m_core);
    if (!data)
        return;
    // A tear-down during the questions takes the core with it, and this object too.
    const QPointer<QObject> document = m_document;
    const QString name = saveTarget(mainWindow(), *data, m_mode == FileCommandMode::SaveAs);
    if (!name.isEmpty())
        callCore(m_core, CoreSlot::kFileSave, name);
    else if (document)
        data->fileSaveCancelled();
}

QWidget* FileIEditorExtensions::mainWindow() const
{
    return qobject_cast<QWidget*>(parent());
}
