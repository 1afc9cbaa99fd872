#pragma once

#include "core/definition/blocks/block.h"

#include <QString>

#include <vector>

/// A field that every voice of a category has.
struct VoiceFieldAddress {
    int midiType = 0;
    Bytes address;
    int length = 0;
    int extra = 0;
};

/// One block of a stored voice.
struct VCEMEM_ADRS {
    int midiType = 0;
    Bytes address;
    int offset = 0; ///< in the voice
    int size = 0;
    const BLK* mainBlock = nullptr; ///< null when no block holds the address
};

/// Two blocks that hold the same data; voices store the second.
struct VCEMEM_DUPLICATE_ADRS {
    int midiType = 0;
    Bytes firstAddress;
    Bytes secondAddress;
};

struct VCEMEM_MEM_INFO {
    int maximumSize = 0; ///< 0 when the category has no memory entry
    int midiType = 0;
    Bytes address;
};

struct PARAM_BLKADRINFO {
    int number = 0;
    BLKADRINFO info;
};

using PARAM_INFO = std::vector<PARAM_BLKADRINFO>;

/// A voice memory category: one bank of stored voices. Each voice is its blocks' images, one after another.
struct VCEMEM_INFO {
    bool edit = false;
    bool current = false; ///< the editor keeps no voices for it
    QString name;
    VoiceFieldAddress categoryField;
    VoiceFieldAddress nameField;
    bool duplicatesAllowed = true;
    int defaultVoice = 0;
    int nameLengthOnInit = -1;
    bool preset = false; ///< kept in the preset store
    int bulkOutEntry = -1;
    int voiceCount = 0;
    int templateNumber = 0; ///< the kind of voice, and its header template
    int voiceSize = 0;
    std::vector<VCEMEM_ADRS> blocks;
    VCEMEM_MEM_INFO memory;

    std::vector<Bytes> voices; ///< none for a current category
    Bytes initialVoice;        ///< none unless the category is editable and keeps voices
};

struct VoiceCategorySummary {
    QString name;
    int templateNumber = 0;
    int voiceCount = 0;
    bool edit = false;
    int nameLength = 0;
};

/// A parameter inside a stored voice. Every span points into the voice and stays inside it.
struct VoiceField {
    ByteSpan restOfVoice; ///< from the parameter on
    int size = 0;
    int lineCount = 0;
    int restOfRepeat = 0;

    ByteSpan first(int length) const { return clippedSpan(restOfVoice, 0, length); }
    ByteSpan paramBytes() const { return first(size); }
    /// From the parameter to the end of this repeat of its block: what one dump message carries.
    ByteSpan blockBytes() const { return first(restOfRepeat); }
};
