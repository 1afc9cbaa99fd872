#include "addons/dialogs/file_command.h"

#include "addons/common/framework/file_dialogs.h"
#include "addons/common/framework/store_question.h"
#include "addons/common/framework/texts.h"
#include "contracts/core_signatures.h"
#include "contracts/editors.h"
#include "contracts/iclient_services.h"
#include "contracts/ivanto_voice_data.h"
#include "platform/utilities/utilities.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr int kStartDelayMs = 50;

constexpr char kNativeExtension[] = ".w9e";

/// True for "&Yes"; "&No" is the default and the Escape button.
bool askBeforeReplacing(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    auto* box = new QMessageBox(icon, messageTitle(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return runOnce(box) == QMessageBox::Yes;
}

bool confirmOverwrite(QWidget* parent, const QString& fileName)
{
    return askBeforeReplacing(parent, QMessageBox::Question, translated("Overwrite \n'%1'?").arg(fileName));
}

/// The user's own file, which another program has written since the library was opened or saved.
bool confirmReplacingOtherWork(QWidget* parent, const QString& fileName)
{
    return askBeforeReplacing(parent, QMessageBox::Warning,
                              translated("'%1'\nhas been changed by another program since it was opened or "
                                         "saved here.\n\nReplace it with this library?")
                                  .arg(fileName));
}

/// Empty when the user has given no name.
QString askForFileName(QWidget* parent, const QString& currentName)
{
    const QString name =
        chooseFile(parent, QFileDialog::AcceptSave, translated("Choose a filename to save under"),
                   currentName.isEmpty() ? QDir::currentPath() : currentName, {kLibraryFilter});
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
        return !data.backingFileChangedElsewhere() || confirmReplacingOtherWork(parent, name) ? name
                                                                                              : QString();
    return !QFileInfo::exists(name) || confirmOverwrite(parent, name) ? name : QString();
}

} // namespace

FileIEditorExtensions::FileIEditorExtensions(FileCommandMode mode, IMemAPI& core, IClientServices* services,
                                             QWidget* mainWindow)
    : QObject(mainWindow), m_mode(mode), m_core(core), m_services(services), m_document(core.MAPI_qself())
{
    QTimer::singleShot(kStartDelayMs, this, &FileIEditorExtensions::EX_execute);
}

void FileIEditorExtensions::EX_execute()
{
    // Takes effect only when this call has returned, not in the modal loops that it runs.
    deleteLater();
    if (!m_document)
        return;
    // What is being typed into the library belongs to the library that is saved or replaced.
    NS_Utilities::finishTyping();

    switch (m_mode) {
    case FileCommandMode::New:
        if (mayReplaceEditBuffer())
            tellCore(CoreSlot::kFileNew, SIGNAL(fileNew()), [this] { emit fileNew(); });
        return;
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
    const QPointer<FileIEditorExtensions> self(this);
    const QString name =
        chooseFile(mainWindow(), QFileDialog::AcceptOpen, translated("Choose a File to Open"),
                   QDir::currentPath(), voiceFile ? QStringList() : libraryOpenFilters());
    if (self && m_document && !name.isEmpty() && mayReplaceEditBuffer())
        tellCore(CoreSlot::kFileOpen, SIGNAL(fileOpen(QString, bool)),
                 [&] { emit fileOpen(name, voiceFile); });
}

bool FileIEditorExtensions::mayReplaceEditBuffer()
{
    const QPointer<FileIEditorExtensions> self(this);
    return ::mayReplaceEditBuffer(
        mainWindow(), [this, self] { return self && m_document ? voiceDataOf(&m_core) : nullptr; },
        [this] { openEditor(m_services, DialogsCommand::Store); });
}

void FileIEditorExtensions::save()
{
    IVantoVoiceData* data = voiceDataOf(&m_core);
    if (!data)
        return;
    const QPointer<FileIEditorExtensions> self(this);
    const QString name = saveTarget(mainWindow(), *data, m_mode == FileCommandMode::SaveAs);
    if (self && m_document && !name.isEmpty())
        tellCore(CoreSlot::kFileSave, SIGNAL(fileSave(QString)), [&] { emit fileSave(name); });
}

void FileIEditorExtensions::tellCore(const char* coreSlot, const char* signal,
                                     const std::function<void()>& emission)
{
    const QPointer<FileIEditorExtensions> self(this);
    m_core.MAPI_slotSignal(coreSlot, this, signal, true);
    emission();
    // The host may have taken the page away meanwhile, and this command with its window; its connection
    // went with it.
    if (self && m_document)
        m_core.MAPI_slotSignal(coreSlot, this, signal, false);
}

QWidget* FileIEditorExtensions::mainWindow() const
{
    return qobject_cast<QWidget*>(parent());
}
