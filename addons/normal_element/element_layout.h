#pragma once

class QWidget;

/// What the element window looks like. GUI thread only.
namespace element_layout {

// The object names of the children that the window works with.
inline constexpr char kHeading[] = "elementHeading";
inline constexpr char kWaveLabel[] = "waveSelectorHotspot";
inline constexpr char kDetailButton[] = "detailButton";
inline constexpr char kFilterGraph[] = "filter_edit";
inline constexpr char kEQGraph[] = "eq_edit";

inline constexpr char kWaveNumber[] = "FEkNormalElement/kNrmElmWaveNumber";
inline constexpr char kFilterType[] = "FEkNormalElementFilter/kNrmElmFilterType";

/// Gives `window` its size and all its children.
void build(QWidget& window);

} // namespace element_layout
