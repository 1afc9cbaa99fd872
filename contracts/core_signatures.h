#pragma once

/// Signals of the core's QObject, for IMemAPI::MAPI_signalSlot. They reach a window on the GUI thread, so a
/// report of a transfer can still arrive after the window has stopped it.
namespace CoreSignal {

/// The edit buffer was replaced: bank and voice, or IVantoVoiceData::kOtherVoice or kSameVoice twice.
inline constexpr char kEditBufferLoaded[] = "2editBufferLoaded(short,short)";
/// Compare mode was set, not necessarily to a new value.
inline constexpr char kEnterCompareMode[] = "2enterCompareMode(bool)";
/// The edit buffer's dirty flag changed.
inline constexpr char kOnDirty[] = "2onDirty(bool)";
/// The name of the edited voice of a kind, whenever a character of it changes or is refreshed.
inline constexpr char kEditVoiceNameChanged[] = "2editVoiceNameChanged(const QString&,int)";
/// The edit buffer was stored at this bank and voice.
inline constexpr char kVoiceStored[] = "2voiceStored(int,int)";
/// A drum key was selected.
inline constexpr char kDrumKeyNoteChange[] = "2signalDrumKeyNoteChange(int)";

inline constexpr char kNewDoc[] = "2newDoc()";
inline constexpr char kVoiceLibraryOpened[] = "2voiceLibraryOpened()";
inline constexpr char kVoiceLibrarySaved[] = "2voiceLibrarySaved()";
/// Voices have arrived from the module.
inline constexpr char kVoiceLibraryModified[] = "2voiceLibraryModified()";
inline constexpr char kCurrentFileNameChanged[] = "2currentFileNameChanged(const QString&)";

/// Percent of the running transfer; 100 when it is complete.
inline constexpr char kBulkProgressChanged[] = "2bulkProgressChanged(int)";
/// A received dump was damaged: 1 checksum, 2 byte count, 3 bulk number. 4: the presets have arrived, but
/// their store could not be written.
inline constexpr char kBulkRcvErrorOccurred[] = "2bulkRcvErrorOccurred(int)";
/// A send could not be started or finished. It is over and will not reach 100.
inline constexpr char kBulkSendFailed[] = "2bulkSendFailed()";

/// The control surface asks for the window of an address (high, mid, low).
inline constexpr char kOpenGuiWindow[] = "2openGuiWindow(int,int,int)";
/// The control surface has edited an address (high, mid, low).
inline constexpr char kRemoteControlFocus[] = "2remoteControlFocus(int,int,int)";

} // namespace CoreSignal

/// Slots of the core's QObject, for IMemAPI::MAPI_slotSignal. Trigger them on the GUI thread.
namespace CoreSlot {

// Transfers: each returns at once and reports through the signals above.
inline constexpr char kRequestPresetVoiceBulk[] = "1requestPresetVoiceBulk()";
inline constexpr char kRequestMultiBulk[] = "1requestMultiBulk()";
/// Takes the receive type.
inline constexpr char kRequestUserVoiceBulk[] = "1requestUserVoiceBulk(int)";
inline constexpr char kSendMultiBulk[] = "1sendMultiBulk()";
/// Takes the transmit type.
inline constexpr char kSendUserVoiceBulk[] = "1sendUserVoiceBulk(int)";
inline constexpr char kStopBulkRequest[] = "1stopBulkRequest()";
/// Stops, and counts what has arrived so far as a change of the library.
inline constexpr char kCancelBulkReceive[] = "1cancelBulkReceive()";

// Library files. New and Open first offer to save a dirty library.
inline constexpr char kFileNew[] = "1fileNew()";
inline constexpr char kFileOpen[] = "1fileOpen(const QString&,const bool)";
inline constexpr char kFileSave[] = "1fileSave(const QString&)";

// A snapshot of the edited normal voice: take it, go back to it, drop it.
inline constexpr char kGetVoiceParameterData[] = "1getVoiceParameterData()";
inline constexpr char kResetVoiceParameterData[] = "1resetVoiceParameterData()";
inline constexpr char kDeleteVoiceParameterData[] = "1deleteVoiceParameterData()";

} // namespace CoreSlot
