#include "addons/voice_library/voice_library_add_on.h"

#include "addons/common/framework/core_link.h"
#include "addons/common/framework/texts.h"
#include "addons/common/framework/transmitting_dialog.h"
#include "addons/voice_library/import_dialog.h"
#include "addons/voice_library/voice_library_extensions.h"
#include "platform/appserver/menu_ids.h"
#include "platform/appserver/workspace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPointer>
#include <QProgressBar>

namespace {

/// Sends the voice that the core has recorded as the one to be heard.
class MonitorIEditorExtensions : public ModalExtensions<TransmittingDialog> {
public:
    using ModalExtensions::ModalExtensions;

    HRESULT runModal() override
    {
        transmit();
        return S_OK;
    }

private:
    bool endsTransmit(int percent) const override { return percent >= kComplete; }

    bool startTransmit() override
    {
        IVantoVoiceData* data = voiceDataOf(memAPI());
        if (!data)
            return false;
        findChild<QProgressBar*>("TransmitProgressBar")->setValue(0);
        int bank = 0;
        int voice = 0;
        IVantoVoiceData::ImportFile importFile = nullptr;
        data->getMonitorVoice(bank, voice, importFile);

        if (bank == IVantoVoiceData::kMonitorEditBuffer)
            return sendEditBuffer(*data);
        if (importFile)
            data->monitorImportVoice(importFile, short(bank), short(voice));
        else
            data->monitorVoice(short(bank), short(voice));
        return true;
    }

    /// Only the user's close request waits for the end of the send.
    void closeEvent(QCloseEvent* event) override
    {
        if (!isHidden())
            ModalExtensions::closeEvent(event);
    }

    /// Also an edit that was never stored, as after a project is opened: the module holds the last voice
    /// that was monitored, which the editor's keyboard and changes would otherwise go on playing.
    static bool sendEditBuffer(IVantoVoiceData& data)
    {
        short bank = 0;
        short voice = 0;
        bool notStored = false;
        data.getEditBufferVoice(bank, voice, notStored);
        if (bank < 0)
            return false;
        data.monitorEditBuffVoice(bank, voice);
        return true;
    }
};

EditorRecord::Factory command(std::function<void()> action)
{
    return [action = std::move(action)](int) -> QWidget* {
        action();
        return nullptr;
    };
}

} // namespace

EditorTable VoiceLibraryAddOn::editorTable()
{
    using enum LibraryCommand;
    using Window = VoiceLibraryIEditorExtensions;
    constexpr int kSingle = EI_SingleInstance | EI_KeepOnClose;

    const auto inMenu = [](const MenuSpec& menu, int order, int id, const char* caption, const char* text,
                           const QString& key, int flags) {
        return menuEntry({menu, order, id, caption, translated(text), key}, flags);
    };
    const auto inWindow = [this](void (Window::*action)()) {
        return command([this, action] {
            if (Window* window = libraryWindow())
                (window->*action)();
        });
    };
    // Keys that change stored voices may have been meant for another window, so these wait for the library
    // to be the active one.
    const auto inActiveWindow = [this](void (Window::*action)()) {
        return command([this, action] {
            Window* window = libraryWindow();
            if (window && workspace() && workspace()->activeWindow() == window)
                (window->*action)();
        });
    };
    const MenuSpec edit = menus::edit();

    return {
        {Copy, inMenu(edit, 0, MenuItemId::kCopy, "Copy", "&Copy", translated("Ctrl+C"), kSingle),
         command([this] { copySelection(); })},
        {Paste, inMenu(edit, 1, MenuItemId::kPaste, "Paste", "&Paste", translated("Ctrl+V"), kSingle),
         inActiveWindow(&Window::OnPaste)},
        {InitVoice,
         inMenu(edit, 2, MenuItemId::kInitialize, "Init Voice", "&Initialize", translated("Del"), kSingle),
         inActiveWindow(&Window::OnInitVoice)},
        {Edit, inMenu(edit, 4, MenuItemId::kEdit, "Edit", "Edit...", QStringLiteral("Ctrl+E"), kSingle),
         inWindow(&Window::OnEdit)},
        {Store, inMenu(edit, 5, MenuItemId::kStore, "Store", "Store", QString(), kSingle | EI_NoLock),
         command([this] { openStoreDialog(); })},
        {Import,
         inMenu(edit, 6, MenuItemId::kImport, "Import", "Import...", translated("Ctrl+I"), EI_KeepOnClose),
         [this](int) { return new ImportIEditorExtensions(*this, *this); }},
        {Compare,
         inMenu(edit, 7, MenuItemId::kCompare, "Compare", "Compare", QStringLiteral("Ctrl+Z"), kSingle),
         command([this] { toggleCompare(); })},

        {MonitorToggle,
         inMenu(menus::setup(), 3, MenuItemId::kMonitor, "Monitor", "&Monitor", QString(), EI_KeepOnClose),
         inWindow(&Window::toggleMonitorMode)},
        {Monitor,
         EditorInfo{.caption = "Monitor Dialog", .sortOrder = 0, .flags = EI_Dialog | EI_KeepOnClose},
         [this](int) { return new MonitorIEditorExtensions(*this, mainWindowOf(core())); }},

        {Library,
         inMenu(menus::windows(), 3, MenuItemId::kLibrary, "Library", "Library", translated("Ctrl+1"),
                kSingle | EI_OpenAtStart),
         [this](int) { return new Window(*this); }},
        {Common,
         inMenu(menus::windows(), 4, MenuItemId::kCommon, "Common", "Common", translated("Ctrl+2"), kSingle),
         command([this] { openEditor(services(), VoiceEditEditor::VoiceEdit); })},
    };
}

HRESULT VoiceLibraryAddOn::notifyUIState(UIState state)
{
    if (state == UIState::MenusBuilt)
        prepareEditMenu();
    if (auto* window = state == UIState::WindowsReopened ? libraryWindow() : nullptr)
        window->connectMenus();
    return S_OK;
}

QWidget* VoiceLibraryAddOn::createEditor(int id, HRESULT* result)
{
    return workspace() ? AddOn::createEditor(id, result) : nullptr;
}

CWorkspace* VoiceLibraryAddOn::workspace() const
{
    return core() ? core()->MAPI_workspace() : nullptr;
}

VoiceLibraryIEditorExtensions* VoiceLibraryAddOn::libraryWindow() const
{
    return dynamic_cast<VoiceLibraryIEditorExtensions*>(findEditor(services(), LibraryCommand::Library));
}

void VoiceLibraryAddOn::prepareEditMenu()
{
    const QMenu* menu = findMenuById(services(), MenuId::kEdit);
    for (const int id : {MenuItemId::kCopy, MenuItemId::kPaste, MenuItemId::kInitialize, MenuItemId::kEdit})
        setMenuItemEnabled(menu, id, false);
    if (IVantoVoiceData* data = voiceData())
        setMenuItemEnabled(menu, MenuItemId::kStore, !data->compareMode());
}

void VoiceLibraryAddOn::monitorVoice(int bank, int voice, IVantoVoiceData::ImportFile importFile, bool force)
{
    IVantoVoiceData* data = voiceData();
    if (!data)
        return;
    int before = IVantoVoiceData::kNoMonitorVoice;
    int beforeVoice = 0;
    IVantoVoiceData::ImportFile beforeFile = nullptr;
    data->getMonitorVoice(before, beforeVoice, beforeFile);
    if (!data->setMonitorVoice(bank, voice, importFile, force))
        return;
    // Until a voice has been sent, the module keeps its own: an edit that no bank holds, such as the fresh
    // one of a start, does not go over it just because an editor has become the active window.
    short editBank = 0;
    short editVoice = 0;
    bool notStored = false;
    data->getEditBufferVoice(editBank, editVoice, notStored);
    if (bank == IVantoVoiceData::kMonitorEditBuffer && before == IVantoVoiceData::kNoMonitorVoice &&
        notStored)
        return;
    // The dialog takes the focus; the library window gets back what had it. A window that did not have
    // the focus is left alone, since focusing it would take the activation from the window the user chose.
    const QWidget* library = libraryWindow();
    const QPointer<QWidget> focused =
        library && library->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
    openEditor(services(), LibraryCommand::Monitor);
    if (focused)
        focused->setFocus();
}

void VoiceLibraryAddOn::setCurrentVoiceList(IVoiceList* list)
{
    m_currentList = list;
    setMenuItemEnabled(findMenuById(services(), MenuId::kEdit), MenuItemId::kCopy, list != nullptr);
}

void VoiceLibraryAddOn::forgetVoiceList(const IVoiceList* list)
{
    if (m_currentList == list)
        setCurrentVoiceList(nullptr);
}

void VoiceLibraryAddOn::copySelection()
{
    IVantoVoiceData* data = voiceData();
    if (const auto range = data && m_currentList ? m_currentList->selectedRange() : std::nullopt)
        data->copyToClipboard(m_currentList->bank(), range->first, range->last, m_currentList->importFile());
}

QString VoiceLibraryAddOn::importFolder() const
{
    return m_importFolder.isEmpty() ? QDir::currentPath() : m_importFolder;
}

void VoiceLibraryAddOn::setImportFolder(const QString& folder)
{
    m_importFolder = folder;
    QDir::setCurrent(folder);
}

void VoiceLibraryAddOn::toggleCompare()
{
    if (IVantoVoiceData* data = voiceData())
        data->setCompareMode(!data->compareMode());
}

void VoiceLibraryAddOn::openStoreDialog()
{
    // Without a library window nothing disables the menu item in compare mode.
    if (IVantoVoiceData* data = voiceData(); data && !data->compareMode())
        openEditor(services(), DialogsCommand::Store);
}

VANTO_EXPORT_ADD_ON(VoiceLibraryAddOn)
