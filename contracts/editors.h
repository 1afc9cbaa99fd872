/*
 * Gives editor windows and commands a two-part address: the identifier of an add-on and a number
 * within it. The enumerations hold the numbers, nthEditor steps through a run of them, and
 * EditorRef joins number and identifier, so that the enumeration's type alone picks the add-on.
 * Helpers such as openEditor and findEditor take an EditorRef and hand its two parts to the shell.
 * The same numbers recur in several enumerations, so a number means nothing without its add-on.
 */
#pragma once

#include "platform/component/guid.h"

// The add-ons and their editors. Saved window layouts hold these identifiers and numbers.

inline constexpr QUuid VoiceEditAddOnId = Y_GUID("{B40856E5-71F8-40A5-8B70-9191DD69D0DC}");
inline constexpr QUuid DialogsAddOnId = Y_GUID("{1ACA2154-5EFA-4154-8CF4-10A8B1B8720F}");
inline constexpr QUuid NormalElementAddOnId = Y_GUID("{2FF2DEBB-C7AD-4FFB-BADC-C349EC4078A9}");
inline constexpr QUuid VoiceLibraryAddOnId = Y_GUID("{C982C1C9-DF7D-456E-9147-E7B66A941757}");
inline constexpr QUuid DrumKeyAddOnId = Y_GUID("{E3D3AD7B-79EA-49DC-8D0F-5EA17650C19C}");
inline constexpr QUuid LFOAddOnId = Y_GUID("{6E9FAE4D-0CEE-41E7-9DAE-EB76550B2AA6}");
inline constexpr QUuid DetailDialogsAddOnId = Y_GUID("{CD38DC80-836E-4644-93C8-61FC10C5F9C0}");
/// Not shipped with the voice editor; asking for it opens nothing.
inline constexpr QUuid MixerAddOnId = Y_GUID("{FA5ACD17-920E-4385-B8A7-2AEBEE9FDD63}");

enum class VoiceEditEditor { VoiceEdit = 1 };

/// A name with a range in its comment is the first of a run; reach the others with nthEditor.
enum class DialogsCommand {
    Manual = 1,
    About = 2,
    ReceiveVoice = 3,
    Receiving = 4,
    Setup = 5,
    TransmitVoice = 6,
    Transmitting = 7,
    VoiceList = 8,
    PresetReceive = 9,
    ArpSelect = 10,
    Toolbar = 11,
    New = 12,
    Open = 13,
    OpenVoiceFile = 14,
    Save = 15,
    Close = 16,
    PartVoice = 17, ///< 17 to 32: channels 0 to 15
    SaveAs = 33,
    MonitorEditVoice = 34,
    MonitorVoice = 36,
    Store = 37,
    WaveListDrumKey = 38,
    PhraseListNormal = 39,
    PhraseListDrum = 40,
    PhraseListPlugin = 41,
    WaveListElement = 42, ///< 42 to 45: elements 1 to 4
    ArpSubFunction = 46,  ///< 46 to 50: sub-functions 1 to 5
};
// The highest number, not a count of the names above: the last run starts at 46 and has five
// members, so it ends at 46 + 4 = 50.
inline constexpr int kDialogsCommandCount = 50;

enum class NormalElementEditor { Element1 = 1, Element2, Element3, Element4 };
inline constexpr int kNormalElementEditorCount = 4;

enum class LibraryCommand {
    Library = 1,
    Import = 2,
    Monitor = 3,
    Copy = 4,
    Paste = 5,
    InitVoice = 6,
    MonitorToggle = 7,
    Edit = 8,
    Common = 9,
    Store = 10,
    Compare = 11,
};
inline constexpr int kLibraryCommandCount = 11;

enum class DrumKeyEditor { DrumKey = 1 };

enum class LFOEditor { CommonLFO = 1, DrumControlSet = 2, PluginControlSet = 3, UserLFO = 4 };
inline constexpr int kLFOEditorCount = 4;

// The normal, plug-in and drum groups start at 5, 13 and 21 and keep the same order, 8 apart, so
// reverb is 7, 15 and 23. Only the eighth place differs: 12 is portamento, 20 the element, 28 the
// drum key.
enum class DetailEditor {
    Element1 = 1,
    Element2 = 2,
    Element3 = 3,
    Element4 = 4,
    NormalInsertionA = 5,
    NormalInsertionB = 6,
    NormalReverb = 7,
    NormalArpeggio = 8,
    NormalChorus = 9,
    NormalControllerSet = 10,
    NormalControllerSetLFO = 11,
    NormalPortamento = 12,
    PluginInsertionA = 13,
    PluginInsertionB = 14,
    PluginReverb = 15,
    PluginArpeggio = 16,
    PluginChorus = 17,
    PluginControllerSet = 18,
    PluginControllerSetLFO = 19,
    PluginElement = 20,
    DrumInsertionA = 21,
    DrumInsertionB = 22,
    DrumReverb = 23,
    DrumArpeggio = 24,
    DrumChorus = 25,
    DrumControllerSet = 26,
    DrumControllerSetLFO = 27,
    DrumKey = 28,
    NativeKQ = 29,
    NativeKW = 30,
    NativeKY = 31,
    NativeKZ = 32,
    NativeKH = 33,
    NativeKM = 34,
    NativeKT = 35,
};
inline constexpr int kDetailEditorCount = 35;

enum class MixerEditor { Mixer = 1 };

/// The editor `offset` places after `first`.
template <class Editor>
constexpr Editor nthEditor(Editor first, int offset)
{
    // The range is not checked: PartVoice with offset 15 gives 32, the last of its run, but offset
    // 16 gives 33, which is SaveAs. A result without a name, such as 18, is still a valid value of
    // the enumeration, whose underlying type is int.
    return static_cast<Editor>(static_cast<int>(first) + offset);
}

/// One editor of one add-on. Each of the enumerations above converts to it.
struct EditorRef {
    QUuid addOn;
    int index = 0;

    constexpr EditorRef(const QUuid& addOnId, int editorIndex) : addOn(addOnId), index(editorIndex) {}
    // Not explicit, so an enumerator can be passed wherever an EditorRef is expected. Each
    // enumeration needs a constructor of its own, since a scoped enumeration does not convert to
    // int by itself.
    constexpr EditorRef(VoiceEditEditor editor) : EditorRef(VoiceEditAddOnId, static_cast<int>(editor)) {}
    constexpr EditorRef(DialogsCommand editor) : EditorRef(DialogsAddOnId, static_cast<int>(editor)) {}
    constexpr EditorRef(NormalElementEditor editor)
        : EditorRef(NormalElementAddOnId, static_cast<int>(editor))
    {}
    constexpr EditorRef(LibraryCommand editor) : EditorRef(VoiceLibraryAddOnId, static_cast<int>(editor)) {}
    constexpr EditorRef(DrumKeyEditor editor) : EditorRef(DrumKeyAddOnId, static_cast<int>(editor)) {}
    constexpr EditorRef(LFOEditor editor) : EditorRef(LFOAddOnId, static_cast<int>(editor)) {}
    constexpr EditorRef(DetailEditor editor) : EditorRef(DetailDialogsAddOnId, static_cast<int>(editor)) {}
    constexpr EditorRef(MixerEditor editor) : EditorRef(MixerAddOnId, static_cast<int>(editor)) {}

    // Both parts must match: DialogsCommand::Manual and LibraryCommand::Library are both 1 but
    // differ in their add-on.
    bool operator==(const EditorRef&) const = default;
};
