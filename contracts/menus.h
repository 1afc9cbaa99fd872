#pragma once

/// The menus of the menu bar, for EditorInfo::submenuId and IClientServices::findMenuById.
namespace MenuId {
inline constexpr int kWindows = 80;
inline constexpr int kEdit = 1010;
inline constexpr int kSetup = 1020;
inline constexpr int kFile = 1040;
inline constexpr int kHelp = 1050;
} // namespace MenuId

/// Their items, for EditorInfo::menuItemId. An id is unique only within its menu.
namespace MenuItemId {
// "&Windows"
inline constexpr int kCloseAll = 81;
inline constexpr int kClose = 82;
inline constexpr int kLibrary = 1111;
inline constexpr int kCommon = 1112;
// "&Edit"
inline constexpr int kCopy = 1101;
inline constexpr int kPaste = 1102;
inline constexpr int kInitialize = 1103;
inline constexpr int kEdit = 1104;
inline constexpr int kStore = 1105;
inline constexpr int kImport = 1106;
inline constexpr int kCompare = 1107;
// "&Setup"
inline constexpr int kSetup = 1107;
inline constexpr int kTransmit = 1108;
inline constexpr int kReceive = 1109;
inline constexpr int kMonitor = 1110;
// "&File"
inline constexpr int kNew = 1113;
inline constexpr int kOpen = 1114;
inline constexpr int kSave = 1115;
inline constexpr int kSaveAs = 1116;
// "&Help"
inline constexpr int kManual = 1150;
inline constexpr int kAbout = 1151;
} // namespace MenuItemId
