#pragma once

#include "platform/export.h"

class QAction;
class QMenu;

// Menus and their items are known across libraries by integer ids. GUI thread.

inline constexpr int kNoMenuId = -1;

VANTO_EXPORT void setMenuId(QAction* item, int id);
VANTO_EXPORT void setMenuId(QMenu* menu, int id);
/// kNoMenuId when none was set.
VANTO_EXPORT int menuId(const QAction* item);
VANTO_EXPORT int menuId(const QMenu* menu);

/// The item with that id in `menu` or its submenus; null when there is none or `menu` is null.
VANTO_EXPORT QAction* findMenuItem(const QMenu* menu, int id);

/// Both do nothing when findMenuItem finds nothing.
VANTO_EXPORT void setMenuItemEnabled(const QMenu* menu, int id, bool enabled);
VANTO_EXPORT void setMenuItemChecked(const QMenu* menu, int id, bool checked);
