#pragma once

#include <QByteArray>
#include <QKeySequence>
#include <QString>
#include <QUuid>

#include <cstdint>

class IGenericEditorPluginInterface;

enum EditorFlag : std::uint16_t {
    /// An existing window, shown or hidden, is reused.
    EI_SingleInstance = 0x001,
    /// A separator precedes the menu item, unless it is the first of its menu.
    EI_SeparatorBefore = 0x002,
    /// Run through runModal and then deleted; never in the workspace or the saved layout.
    EI_Dialog = 0x008,
    /// Opened without the core lock and without the wait cursor.
    EI_NoLock = 0x010,
    /// A dialog is handed to a caller who asks for it, in place of being run.
    EI_ReturnWidget = 0x020,
    /// Opened when there is no saved layout.
    EI_OpenAtStart = 0x040,
    /// A tool window that stays on top.
    EI_ToolWindow = 0x080,
    /// Closing only hides the window: the shell clears its Qt::WA_DeleteOnClose.
    EI_KeepOnClose = 0x100,
    /// Opening it closes the windows of the add-on's other editors.
    EI_Exclusive = 0x200,
};

/// Stands between the components of a menu path.
inline constexpr char kMenuPathSeparator[] = "[/]";

/// One menu of the menu bar.
struct MenuSpec {
    QString title;
    int sortGroup = 0;
    int submenuId = -1;
};

/// One command in such a menu.
struct MenuItemSpec {
    MenuSpec menu;
    int sortOrder = 0;
    int menuItemId = -1;
    QString caption;
    QString text;
    QString accelerator;
};

/// Describes one editor to the shell. The add-on that made a record also frees it.
struct EditorInfo {
    static constexpr std::uint16_t kDefaultSortKey = 2100;

    /// The identifier of the add-on.
    QUuid id;
    /// When set, it stands in for the add-on in everything that concerns this editor.
    IGenericEditorPluginInterface* provider = nullptr;
    /// Passed to editorOpened; 0 stands for the index.
    int openedCookie = 0;
    /// The title of the shell's messages about this editor; the product title when null.
    QString caption;
    QKeySequence accelerator;
    /// Menu, any submenus, item text. Fewer than two components make no menu item.
    QString menuPath;
    /// Menu items are sorted by group, order and path.
    std::uint16_t sortGroup = kDefaultSortKey;
    std::uint16_t sortOrder = kDefaultSortKey;
    /// EditorFlag bits.
    std::uint16_t flags = EI_SingleInstance;
    /// When not empty, registered with the core as a window control, together with controlParam.
    QByteArray controlName;
    int controlParam = 0;
    /// When above 0, it replaces the index in createEditor and in the window's key.
    int windowId = 0;
    /// The id of the menus that the path names, and of the item itself.
    int submenuId = -1;
    int menuItemId = -1;

    /// Makes this the record of a menu command.
    void setMenuEntry(const MenuItemSpec& item)
    {
        caption = item.caption;
        accelerator = QKeySequence(item.accelerator);
        menuPath = item.menu.title + kMenuPathSeparator + item.text;
        sortGroup = static_cast<std::uint16_t>(item.menu.sortGroup);
        sortOrder = static_cast<std::uint16_t>(item.sortOrder);
        submenuId = item.menu.submenuId;
        menuItemId = item.menuItemId;
    }
};
