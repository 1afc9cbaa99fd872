#pragma once

#include "contracts/editor_info.h"
#include "contracts/menus.h"

#include <QCoreApplication>
#include <QString>

/// Translates a text that belongs to no form.
inline QString translated(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

/// The title of the add-ons' message boxes.
inline QString messageTitle()
{
    return translated("VANTO-ZEPH QZ Editor");
}

/// The menus of the menu bar, from left to right.
namespace menus {

inline MenuSpec file()
{
    return {translated("&File"), 1, MenuId::kFile};
}

inline MenuSpec edit()
{
    return {translated("&Edit"), 2, MenuId::kEdit};
}

inline MenuSpec setup()
{
    return {translated("&Setup"), 3, MenuId::kSetup};
}

inline MenuSpec windows()
{
    return {translated("&Windows"), 4, MenuId::kWindows};
}

inline MenuSpec help()
{
    return {translated("&Help"), 100, MenuId::kHelp};
}

} // namespace menus
