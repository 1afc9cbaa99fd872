/*
 * Derives the state of the File, Edit and Setup items from the voice data and the library window,
 * and rebuilds the window list each time the Windows menu opens. The first three popup handlers
 * serve two occasions: their menu is about to show, or the window has emitted stateRefreshed.
 * Without voice data they leave the items untouched.
 */
#include "addons/voice_library/library_menus.h"

#include "addons/voice_library/voice_library.h"
#include "addons/voice_library/voice_library_add_on.h"
#include "contracts/iclient_services.h"
#include "contracts/menus.h"
#include "platform/appserver/menu_ids.h"
#include "platform/appserver/workspace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

/// "Close", "Close All", a separator, "Library" and "Common".
constexpr int kFixedWindowsItems = 5;

/// The library and the voice editor have fixed items.
bool isListed(const QWidget* window)
{
    // The fixed items are recognised by their captions.
    const QString caption = window->windowTitle();
    return !caption.contains("Voice Library") && !caption.contains("Common") &&
           !CWorkspace::isWindowHidden(window);
}

} // namespace

LibraryMenus::LibraryMenus(VoiceLibrary& window, VoiceLibraryAddOn& addOn) : m_window(window), m_addOn(addOn)
{
    // A disabled item's shortcut is dead too, so the items cannot wait for their menu to open.
    connect(&window, &VoiceLibrary::stateRefreshed, this, &LibraryMenus::refreshItems);
    // Another program can change the clipboard at any moment, and Paste has to follow.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { m_window.updateUI(); });
}

LibraryMenus::~LibraryMenus()
{
    const QMenu* edit = menu(MenuId::kEdit);
    for (const int id : {MenuItemId::kCopy, MenuItemId::kPaste, MenuItemId::kInitialize, MenuItemId::kEdit})
        setMenuItemEnabled(edit, id, false);
    // Store and Compare also serve the voice editor, so they stay enabled while one exists.
    for (const int id : {MenuItemId::kStore, MenuItemId::kCompare})
        setMenuItemEnabled(edit, id, findEditor(m_addOn.services(), VoiceEditEditor::VoiceEdit) != nullptr);
    setMenuItemEnabled(edit, MenuItemId::kImport, !CWorkspace::isWindowHidden(&m_window));
    setMenuItemEnabled(menu(MenuId::kSetup), MenuItemId::kMonitor, false);
}

void LibraryMenus::connectMenus()
{
    const std::pair<int, void (LibraryMenus::*)()> handlers[] = {
        {MenuId::kFile, &LibraryMenus::OnPopupFileMenu},
        {MenuId::kEdit, &LibraryMenus::OnPopupEditMenu},
        {MenuId::kSetup, &LibraryMenus::OnPopupSetupMenu},
        {MenuId::kWindows, &LibraryMenus::OnPopupWindowsMenu},
    };
    for (const auto& [id, handler] : handlers) {
        // The unique connection keeps a second call from running a handler twice per opening,
        // while a menu that has been replaced gets its own. An absent menu is skipped.
        if (const QMenu* popup = menu(id))
            connect(popup, &QMenu::aboutToShow, this, handler, Qt::UniqueConnection);
    }
    m_window.updateUI();
}

QMenu* LibraryMenus::menu(int id) const
{
    // Looked up at each use, so no pointer to a replaced menu is kept.
    return findMenuById(m_addOn.services(), id);
}

// The Windows menu is left out, as its list is built only on opening.
void LibraryMenus::refreshItems()
{
    OnPopupFileMenu();
    OnPopupEditMenu();
    OnPopupSetupMenu();
}

void LibraryMenus::OnPopupFileMenu()
{
    const IVantoVoiceData* data = m_addOn.voiceData();
    if (!data)
        return;
    const bool open = !CWorkspace::isWindowHidden(&m_window);
    // Save needs unsaved changes as well as a visible library window; Save As needs only the
    // window.
    setMenuItemEnabled(menu(MenuId::kFile), MenuItemId::kSave, open && data->isVoiceLibraryDirty());
    setMenuItemEnabled(menu(MenuId::kFile), MenuItemId::kSaveAs, open);
}

void LibraryMenus::OnPopupEditMenu()
{
    IVantoVoiceData* data = m_addOn.voiceData();
    if (!data)
        return;
    // Store is off while comparing. Import and Compare are on whenever there is voice data, which
    // also undoes what an earlier destructor disabled.
    const std::pair<int, bool> states[] = {
        {MenuItemId::kCopy, m_addOn.currentVoiceList() != nullptr},
        {MenuItemId::kPaste, m_window.canPaste()},
        {MenuItemId::kInitialize, m_window.canInitVoice()},
        {MenuItemId::kEdit, m_window.hasSelection()},
        {MenuItemId::kStore, !data->compareMode()},
        {MenuItemId::kImport, true},
        {MenuItemId::kCompare, true},
    };
    const QMenu* edit = menu(MenuId::kEdit);
    for (const auto& [id, enabled] : states)
        setMenuItemEnabled(edit, id, enabled);
    setMenuItemChecked(edit, MenuItemId::kCompare, data->compareMode());
}

void LibraryMenus::OnPopupSetupMenu()
{
    if (const IVantoVoiceData* data = m_addOn.voiceData()) {
        setMenuItemEnabled(menu(MenuId::kSetup), MenuItemId::kMonitor, true);
        setMenuItemChecked(menu(MenuId::kSetup), MenuItemId::kMonitor, data->monitorMode());
    }
}

void LibraryMenus::OnPopupWindowsMenu()
{
    QMenu* popup = menu(MenuId::kWindows);
    CWorkspace* workspace = m_addOn.workspace();
    if (!popup || !workspace)
        return;
    // Removes what the previous opening added, its separator included. With five fixed items, a
    // separator and two windows, the last three actions are deleted; with only the fixed ones,
    // none.
    qDeleteAll(popup->actions().mid(kFixedWindowsItems));
    popup->addSeparator();
    const QList<QWidget*> windows = workspace->windowList();
    // The position counts the skipped windows too, because OnWindowsMenuActivated looks it up in
    // the full list. If the library comes first and an editor second, the editor's item carries 1
    // although it is listed first. An ampersand in a title is doubled so that it shows instead of
    // marking a shortcut.
    for (int position = 0; position < windows.size(); ++position) {
        QWidget* window = windows.at(position);
        if (!isListed(window))
            continue;
        // An action carries no argument of its own.
        QAction* item = popup->addAction(window->windowTitle().replace('&', "&&"), this,
                                         [this, position] { OnWindowsMenuActivated(position); });
        item->setCheckable(true);
        item->setChecked(window == workspace->activeWindow());
    }
}

void LibraryMenus::OnWindowsMenuActivated(int position)
{
    CWorkspace* workspace = m_addOn.workspace();
    if (!workspace || !m_addOn.core())
        return;
    // Windows may have closed since the menu was filled; value() gives null for a position beyond
    // the end.
    if (QWidget* window = workspace->windowList().value(position))
        workspace->activateWindow(window);
}
