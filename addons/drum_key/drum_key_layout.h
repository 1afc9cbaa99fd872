#pragma once

class CEQEdit;
class CEnvelopeEdit;
class CFilterEdit;
class QWidget;

/// What the drum key window looks like. GUI thread only.
namespace drum_key_layout {

// The object names of the children that the window works with.
inline constexpr char kKeyboard[] = "DrumKeyKeyboard";
inline constexpr char kNoteLabel[] = "DrumKeyNoteLabel";
inline constexpr char kWaveLabel[] = "cHotspotLabelDrumKeyWave";
inline constexpr char kVoiceLabel[] = "cHotspotLabelDrumKeyVoiceType";
inline constexpr char kDetailButton[] = "cOnOffButtonDrumKeyDetail";
inline constexpr char kFilterGraph[] = "drumkey_filter_graph";
inline constexpr char kEnvelopeGraph[] = "drumkey_amplitudeEG_edit";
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
inline constexpr char kEQType[] = "FEkDrumKeyEQ/kDrmKeyEQType";

/// Gives `window` its size and all its children, and places its graphs.
void build(QWidget& window, CFilterEdit& filter, CEnvelopeEdit& envelope, CEQEdit& eq);

} // namespace drum_key_layout
