/*
 * Builds the menu bar from the add-ons' menu records and routes a triggered item to the window
 * manager. build deletes the old menus, collects and sorts the records, adds each along its path
 * and finishes with the shell's own window commands. Menus are kept by name alone, so records of
 * different add-ons that name the same menu share it. Items belong to their menu and routers to
 * their item, so deleting a menu removes all three.
 */
#include "shell/windows/editor_menus.h"

#include "contracts/menus.h"
#include "platform/appserver/menu_ids.h"
#include "platform/utilities/utilities.h"
#include "shell/root.h"
#include "shell/windows/user_interface_server.h"

#include <QAction>
#include <QMenuBar>

#include <algorithm>
#include <tuple>

namespace {

QAction* makeItem(QMenu* menu, const QString& text, const QKeySequence& accelerator, int id)
{
    auto* item = new QAction(text, menu);
    item->setShortcut(accelerator);
    setMenuId(item, id);
    return item;
}

} // namespace

TSlotRouter::TSlotRouter(unsigned index, const TAddOnDescriptor& descriptor, CUserInterfaceServer& manager,
                         QAction* item)
    : QObject(item), m_index(index), m_descriptor(descriptor)
{
    // With the manager as context object, the connection ends when the manager is destroyed.
    connect(this, &TSlotRouter::trigger_editor_helper, &manager,
            [&manager](unsigned editor, const TAddOnDescriptor* desc, unsigned modifierFlags) {
                manager.editor_helper(int(editor), *desc, modifierFlags);
            });
}

void TSlotRouter::menuActionRouter()
{
    emit trigger_editor_helper(m_index, &m_descriptor, NS_Utilities::modifierState());
}

void EditorMenus::build(QMenuBar* menuBar)
{
    clear();
    std::vector<Entry> entries = collectEntries();
    // Compares group, then order, then path: group 0 with order 99 comes before group 1 with order
    // 10. Complete ties keep the order in which the add-ons gave them.
    std::ranges::stable_sort(entries, {}, [](const Entry& entry) {
        return std::tie(entry.info.sortGroup, entry.info.sortOrder, entry.info.menuPath);
    });
    for (const Entry& entry : entries)
        addEntry(menuBar, entry);
    buildWindowsMenu();
}

void EditorMenus::clear()
{
    // The map is emptied before the first deletion. A menu that its workspace already took along
    // is a null pointer here, and deleting that does nothing.
    for (const MenuRecord& record : std::exchange(m_menus, {}))
        delete record.menu.data();
}

QMenu* EditorMenus::menuByName(const QString& name, int id)
{
    QPointer<QMenu>& menu = m_menus[name].menu;
    if (!menu)
        menu = new QMenu(name, m_manager.currentWorkspace());
    // Set at each call, so the last record that names a menu decides its id; buildWindowsMenu runs
    // after them all and settles its own.
    setMenuId(menu, id);
    return menu;
}

QMenu* EditorMenus::menuById(int id) const
{
    for (const MenuRecord& record : m_menus) {
        if (record.menu && menuId(record.menu) == id)
            return record.menu;
    }
    return nullptr;
}

std::vector<EditorMenus::Entry> EditorMenus::collectEntries()
{
    IMemAPI* core = m_manager.root().core();
    std::vector<Entry> entries;
    for (TAddOnDescriptor& descriptor : m_manager.root().addOns()) {
        const int count = descriptor.addOn->editorCount(nullptr);
        // Editor indexes start at 1, and the router later passes the same index to editor_helper.
        for (int index = 1; index <= count; ++index) {
            const std::optional<EditorInfo> info = readEditorInfo(*descriptor.addOn, index, RecordKind::Menu);
            if (!info)
                continue;
            // Overwritten by each menu record, so an add-on with several keeps the id of its last.
            descriptor.id = info->id;
            if (core && !info->controlName.isEmpty())
                core->MAPI_registerWindowControl(info->controlName.constData(), info->id, info->controlParam);
            entries.push_back({*info, &descriptor, index});
        }
    }
    return entries;
}

void EditorMenus::addEntry(QMenuBar* menuBar, const Entry& entry)
{
    QStringList path = entry.info.menuPath.split(kMenuPathSeparator, Qt::SkipEmptyParts);
    // The last part is the item's text and the others are menus: parts A, B, C put item C into
    // submenu B of menu A. With at least two parts the loop below runs, so menu is not null after
    // it.
    if (path.size() < 2)
        return;
    const QString text = path.takeLast();

    QWidget* parent = menuBar;
    QMenu* menu = nullptr;
    for (const QString& name : path) {
        menu = menuByName(name, entry.info.submenuId);
        // exchange returns the old flag, so only the first record that passes through hangs the
        // menu under its parent.
        if (!std::exchange(m_menus[name].inserted, true))
            parent->addAction(menu->menuAction());
        parent = menu;
    }

    if ((entry.info.flags & EI_SeparatorBefore) && !menu->actions().isEmpty())
        menu->addSeparator();
    QAction* item = makeItem(menu, text, entry.info.accelerator, entry.info.menuItemId);
    menu->addAction(item);
    auto* router = new TSlotRouter(entry.index, *entry.descriptor, m_manager, item);
    QObject::connect(item, &QAction::triggered, router, &TSlotRouter::menuActionRouter);
}

/// The menu reaches the menu bar only through an add-on's record; the shell puts its commands on top.
void EditorMenus::buildWindowsMenu()
{
    // Found by its translated text, which must equal the name in the add-ons' paths to be the same
    // menu.
    QMenu* menu = menuByName(CUserInterfaceServer::tr("&Windows"), MenuId::kWindows);
    QAction* close =
        makeItem(menu, CUserInterfaceServer::tr("Close"), Qt::CTRL | Qt::Key_W, MenuItemId::kClose);
    QAction* closeAll =
        makeItem(menu, CUserInterfaceServer::tr("Close All"),
                 QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_W), MenuItemId::kCloseAll);
    QObject::connect(close, &QAction::triggered, &m_manager, &CUserInterfaceServer::doCloseWindow);
    QObject::connect(closeAll, &QAction::triggered, &m_manager, &CUserInterfaceServer::doCloseAllWindows);
    // Gives Close, Close All, a separator, then the earlier items. In an empty menu value(0) is
    // null, and inserting before null appends.
    menu->insertActions(menu->insertSeparator(menu->actions().value(0)), {close, closeAll});

    m_close = close;
    m_closeAll = closeAll;
    const auto update = [this] { windowsMenuAboutToShow(); };
    // close is the context of both connections, so they end with the menu; the workspace can
    // outlive it, and rebuilding would otherwise pile them up.
    QObject::connect(menu, &QMenu::aboutToShow, close, update);
    // A disabled item's shortcut is dead too, and must not have to wait for the menu to open again.
    QObject::connect(m_manager.currentWorkspace(), &CWorkspace::windowActivated, close, update);
}

void EditorMenus::windowsMenuAboutToShow()
{
    const CWorkspace* workspace = m_manager.currentWorkspace();
    // Without a workspace, or with hidden windows only, both commands are disabled.
    const bool anyShown =
        workspace && std::ranges::any_of(workspace->windowList(), [](const QWidget* window) {
            return !CWorkspace::isWindowHidden(window);
        });
    for (QAction* item : {m_close.data(), m_closeAll.data()}) {
        if (item)
            item->setEnabled(anyShown);
    }
}
