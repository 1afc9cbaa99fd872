#pragma once

class QWidget;

/// What the drum key window looks like. GUI thread only.
namespace drum_key_layout {

// The object names of the children that the window works with.
inline constexpr char kKeyboard[] = "DrumKeyKeyboard";
inline constexpr char kNoteLabel[] = "DrumKeyNoteLabel";
inline constexpr char kWaveLabel[] = "cHotspotLabelDrumKeyWave";
inline constexpr char kVoiceLabel[] = "cHotspotLabelDrumKeyVoiceType";
inline constexpr char kDetailButton[] = "cOnOffButtonDrumKeyDetail";
inline constexpr char kEQGraph[] = "drumkey_eq_edit";
inline constexpr char kOutputPopup[] = "CPullDownMenuDrumKeyOutput";
inline constexpr char kRoutingPicture[] = "cPixmapSwitcherOutput";
inline constexpr char kReverbSend[] = "DrumKeyReverb";
inline constexpr char kChorusSend[] = "DrumKeyChorus";

inline constexpr char kWaveType[] = "FEkDrumKey/kDrmKeyWaveType";
inline constexpr char kWaveNumber[] = "FEkDrumKey/kDrmKeyWaveNumber";
inline constexpr char kVoiceNumber[] = "FEkDrumKey/kDrmKeyVoiceNumber";
inline constexpr char kInsertionSwitch[] = "FEkDrumKey/kDrmKeyInsEffSwitch";
inline constexpr char kOutputSelect[] = "FEkDrumKey/kDrmKeyOutputSelect";

/// Gives `window` its size and all its children.
void build(QWidget& window);

} // namespace drum_key_layout
