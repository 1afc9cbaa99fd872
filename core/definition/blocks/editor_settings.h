#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <array>
#include <vector>

class CIniFileJob;
class CMidiFormat;

/// What an assign rule writes into a byte of a message.
enum class AssignRuleKind { ExtraIdentifier = 0, FirstBoard = 1, SecondBoard = 2, MidiChannel = 3 };

struct ASSIGN_RULE_INFO {
    int offset = 0; ///< from the end of the template
    AssignRuleKind kind = AssignRuleKind::ExtraIdentifier;
};

struct ASSIGN_RULE_DATA {
    QString name;
    std::vector<ASSIGN_RULE_INFO> pairs;
};

struct PARTASSIGN_DATA {
    int value = -1;
    int midiType = 0;
    Bytes address;
    Bytes data;
};

/// The general settings of the main definition file.
struct EditorSettings {
    struct Common {
        int editMode = 0;
        int voiceMode = 0;
        int partMode = 0;
        std::array<int, 2> libMode{0, 0};
        std::array<int, 2> initialEdit{-1, -1};
        int storeMode = 0;
        QString initFile;
    };
    struct VoiceMode {
        Bytes message;
        int dataPosition = 0;
        std::uint8_t modeOn = 0;
        std::uint8_t modeOff = 0;
    };
    struct VoiceName {
        char terminator = ' ';
        Bytes invalidCharacters;
        Bytes invalidFirstCharacters;
    };
    struct PartMode {
        std::uint8_t partMax = 0;
        std::uint8_t boardMax = 0;
        int automaticMidiChannel = 0;
        int dataPosition = 0;
        int dataStatus = 0;
        int waitTime = 0;
        std::vector<PARTASSIGN_DATA> assignments;
    };
    struct Save {
        bool customMode = false;
        int saveMode = 0;
    };
    /// Which parameter silences each part, and whether solo and mute are offered at all.
    struct SoloMute {
        bool soloMode = false;
        bool muteMode = false;
        int midiType = 0;
        int flagCount = 0;
        std::vector<Bytes> partAddresses;
    };

    Common common;
    VoiceMode voiceMode;
    VoiceName voiceName;
    PartMode partMode;
    std::vector<int> disabledCommands;
    std::vector<ASSIGN_RULE_DATA> assignRules;
    Save save;
    SoloMute soloMute;
};

/// Throws `DefinitionError`.
EditorSettings readEditorSettings(CIniFileJob& job, const CMidiFormat& formats);
