#pragma once

/// The object names by which other add-ons find the controls of the toolbar (DialogsCommand::Toolbar).
/// The buttons are QToolButtons; each control can be enabled, checked, shown and hidden directly.
namespace ToolbarName {
inline constexpr char kMonitorButton[] = "MonitorButton";
inline constexpr char kEditButton[] = "EditButton";
inline constexpr char kStoreButton[] = "StoreButton";
inline constexpr char kCompareButton[] = "CompareButton";
inline constexpr char kDocumentNameLabel[] = "DocumentNameLabel";
} // namespace ToolbarName
