/*
 * Keeps an integer id as a dynamic property on menu actions and finds items by it. A submenu
 * carries its id on the action that opens it, so one search covers both.
 */
#include "platform/appserver/menu_ids.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace {

constexpr char kIdProperty[] = "menuId";

} // namespace

void setMenuId(QAction* item, int id)
{
    item->setProperty(kIdProperty, id);
}

void setMenuId(QMenu* menu, int id)
{
    setMenuId(menu->menuAction(), id);
}

int menuId(const QAction* item)
{
    const QVariant id = item->property(kIdProperty);
    return id.isValid() ? id.toInt() : kNoMenuId;
}

int menuId(const QMenu* menu)
{
    return menuId(menu->menuAction());
}

QAction* findMenuItem(const QMenu* menu, int id)
{
    if (!menu || id == kNoMenuId)
        return nullptr;
    // An item's submenu is searched before its next sibling, so the first match in that order wins
    // when ids repeat. Items without a submenu pass null, which ends the recursion.
    for (QAction* item : menu->actions()) {
        if (menuId(item) == id)
            return item;
        if (QAction* nested = findMenuItem(item->menu(), id))
            return nested;
    }
    return nullptr;
}

void setMenuItemEnabled(const QMenu* menu, int id, bool enabled)
{
    if (QAction* item = findMenuItem(menu, id))
        item->setEnabled(enabled);
}

void setMenuItemChecked(const QMenu* menu, int id, bool checked)
{
    if (QAction* item = findMenuItem(menu, id)) {
        // setChecked has no effect on an action that is not checkable.
        item->setCheckable(true);
        item->setChecked(checked);
    }
}
