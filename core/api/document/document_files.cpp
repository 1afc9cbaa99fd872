#include "core/api/document/document_files.h"

#include "contracts/iclient_services.h"
#include "core/api/document/bank_sizes.h"
#include "core/api/document/file_messages.h"
#include "core/api/vanto_imem_api.h"
#include "core/api/voice/voice_data_object.h"
#include "core/library/file_io.h"
#include "platform/utilities/wait_cursor.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>

#include <climits>
#include <unistd.h>
#include <utility>

namespace {

constexpr QLatin1String kSuffix("w9e");
constexpr QLatin1String kExtension(".w9e");

/// The current directory follows the document, so a relative name would soon mean another file.
QString absolute(const QString& name)
{
    const QFileInfo file(name);
    return file.isRelative() && !name.isEmpty() ? file.absoluteFilePath() : name;
}

/// Empty when the system cannot name it, as when it is gone.
QByteArray currentDirectoryAsNamed()
{
    char name[PATH_MAX];
    return getcwd(name, sizeof name) ? QByteArray(name) : QByteArray();
}

/// Any other name becomes the part before its first dot with the library extension. A library's own name
/// is kept in whatever letter case and with whatever dots it has: any rebuilt name would be another file,
/// which Save would then write in its place or replace.
QString withLibraryExtension(const QString& name)
{
    const QFileInfo file(name);
    if (name.isEmpty() || file.suffix().compare(kSuffix, Qt::CaseInsensitive) == 0)
        return name;
    QString folder = file.absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder + file.baseName() + kExtension;
}

/// The banks and voices that the older file lacks keep what they hold.
bool copyOlderVoices(CSynthMemory& memory, const QString& file)
{
    const auto sizes = bankSizesOf(CLibraryFile::fileType(file));
    const auto library = sizes ? memory.openImportFile(file) : nullptr;
    if (!library)
        return false;
    for (int bank = 0; bank < std::ssize(*sizes); ++bank) {
        for (int voice = 0; voice < (*sizes)[bank]; ++voice)
            library->copyVoiceToMemory(bank, voice, bank, voice);
    }
    return true;
}

} // namespace

bool DocumentFiles::promptSaveChanges(TODO_ITEM item)
{
    if (!m_document.isDocDirty())
        return true;

    const QPointer<QObject> alive(&m_document);
    const SaveChoice choice = askToSaveLibrary(m_document.topLevelWidget());
    if (!alive)
        return false;
    if (IClientServices* services = m_document.server().MAPI_cs(); services && choice == SaveChoice::Save) {
        m_todo = item;
        m_editCountWhenAsked = m_document.editCount();
        openEditor(services, DialogsCommand::Save);
    }
    return choice == SaveChoice::Discard;
}

bool DocumentFiles::promptSaveBeforeClosing()
{
    if (!m_document.isDocDirty())
        return true;

    // A tear-down in one of the loops below takes this object with the document.
    VantoIMemAPIQObject& document = m_document;
    const QPointer<QObject> alive(&document);
    const SaveChoice choice = askToSaveLibrary(document.topLevelWidget());
    if (!alive || choice == SaveChoice::Cancel)
        return false;
    if (choice == SaveChoice::Discard)
        return true;

    IClientServices* services = document.server().MAPI_cs();
    const QWidget* workspace = document.mainWidget();
    QWidget* mainWindow = workspace ? workspace->parentWidget() : nullptr;
    if (!services || !mainWindow)
        return false;

    // The save command runs from the event loop as an object of the main window, which goes when it has
    // asked for the file and handed it on, or has been cancelled.
    m_todo = TODO_ITEM::Nothing;
    const QObjectList before = mainWindow->children();
    openEditor(services, DialogsCommand::Save);
    QEventLoop commandRuns;
    int running = 0;
    for (QObject* child : mainWindow->children()) {
        if (child->isWidgetType() || before.contains(child))
            continue;
        ++running;
        QObject::connect(child, &QObject::destroyed, &commandRuns, [&] {
            if (--running == 0)
                commandRuns.quit();
        });
    }
    if (running > 0)
        commandRuns.exec();
    return alive && !document.isDocDirty();
}

void DocumentFiles::fileNew()
{
    if (!promptSaveChanges(TODO_ITEM::NewDocument))
        return;
    {
        const WaitCursor cursor;
        m_document.server().rebuildMemoryMap();
        forgetEdits();
        m_document.NotifyAll();
    }
    setBackingFile({});
    emit m_document.newDoc();
    setCurrentFileName({});
    // The edit buffer holds a fresh voice too, so the windows start afresh from it, as after an open:
    // else the voice window stays on the page of the voice that was edited, and Store saves another kind.
    m_document.flush(false);
    m_document.CloseUnwantedEditorWindows();
}

void DocumentFiles::fileOpen(const QString& name)
{
    if (!m_document.memory()->isLoaded())
        return;
    const QString file = absolute(name);
    m_pendingOpenFileName = file;
    if (!promptSaveChanges(TODO_ITEM::OpenPendingFile))
        return;
    m_todo = TODO_ITEM::Nothing;
    const bool currentFormat = CLibraryFile::fileType(file) == LibraryFileType::Current;
    if (!open(file, currentFormat))
        showOpenError(m_document.topLevelWidget());
    if (!currentFormat)
        return;
    // Also after a failure: the windows start afresh from the edit buffer, whatever it now holds.
    m_document.flush(false);
    m_document.CloseUnwantedEditorWindows();
    emit m_document.editBufferLoaded(IVantoVoiceData::kOtherVoice, IVantoVoiceData::kOtherVoice);
}

bool DocumentFiles::open(const QString& file, bool currentFormat)
{
    const WaitCursor cursor;
    return currentFormat ? openCurrentFormat(file) : openOlderFormat(file);
}

bool DocumentFiles::openCurrentFormat(const QString& file)
{
    {
        const LockedMemory memory = m_document.memory();
        if (!memory->openLibraryFile(file))
            return false;
        endTransfers();
    }
    forgetEdits();
    setBackingFile(file, true);
    m_document.NotifyAll();
    setCurrentFileName(file);
    emit m_document.voiceLibraryOpened();
    return true;
}

bool DocumentFiles::openOlderFormat(const QString& file)
{
    {
        const LockedMemory memory = m_document.memory();
        if (!copyOlderVoices(*memory, file))
            return false;
        endTransfers();
    }
    // No file in the current format holds these voices yet.
    m_document.setVoiceLibraryDirty(true);
    setBackingFile(file);
    m_document.NotifyAll();
    setCurrentFileName(file);
    m_document.loadToEditBuffer(0, 0, false);
    m_document.editBufferReplaced();
    emit m_document.voiceLibraryOpened();
    return true;
}

/// A receive or a recall still under way was meant for the library that an open has just replaced. Called
/// under the lock that the open held, so that none of its voices reaches the new one.
void DocumentFiles::endTransfers()
{
    m_document.stopBulkRequest();
    m_document.memory()->stopBulkRequest(); // a recall's too
}

/// The library and the edit buffer have both been replaced.
void DocumentFiles::forgetEdits()
{
    m_document.setDocDirty(false);
    m_document.dirty(false);
    m_document.editBuffer().abandonCompare();
    m_document.editBufferReplaced();
}

// A pending New or Open follows whether or not this save succeeds: after a failure it asks again. It is
// dropped when a voice has been edited since it was asked for, which it would replace without a word.
void DocumentFiles::fileSave(const QString& name)
{
    const TODO_ITEM todo = std::exchange(m_todo, TODO_ITEM::Nothing);
    if (!save(absolute(name)))
        showSaveError(m_document.topLevelWidget());
    if (m_document.isEditBufferDirty() && m_document.editCount() != m_editCountWhenAsked)
        return;
    if (todo == TODO_ITEM::NewDocument)
        fileNew();
    else if (todo == TODO_ITEM::OpenPendingFile)
        fileOpen(m_pendingOpenFileName);
}

bool DocumentFiles::save(const QString& file)
{
    const WaitCursor cursor;
    if (!m_document.memory()->saveLibraryFile(file))
        return false;
    m_document.setDocDirty(false);
    setBackingFile(file, true);
    emit m_document.voiceLibrarySaved();
    setCurrentFileName(file);
    return true;
}

void DocumentFiles::setBackingFile(const QString& file, bool stamped)
{
    m_backingFileName = file;
    m_backingStamp = stamped ? FileStamp::of(file, kLargestImage) : FileStamp();
}

void DocumentFiles::setCurrentFileName(const QString& name)
{
    m_currentFileName = withLibraryExtension(absolute(name));
    if (!m_currentFileName.isEmpty())
        enter(QFileInfo(m_currentFileName).absolutePath());
    emit m_document.currentFileNameChanged(m_currentFileName);
}

void DocumentFiles::enter(const QString& folder)
{
    // The library's window names its file again at every refresh. Entering the folder anew would ask its
    // disk each time, and one that has stopped answering would hold the editor at every edit. The system
    // names the current directory without asking the disk, where the toolkit would ask it first.
    if (folder == m_enteredFolder && currentDirectoryAsNamed() == m_enteredAsFound)
        return;
    const bool entered = QDir::setCurrent(folder);
    m_enteredFolder = entered ? folder : QString();
    m_enteredAsFound = entered ? currentDirectoryAsNamed() : QByteArray();
}
