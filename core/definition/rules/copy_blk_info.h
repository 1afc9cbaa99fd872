#pragma once

#include "core/definition/blocks/block.h"
#include "core/definition/midi/midi_format.h"

#include <QString>

#include <array>
#include <vector>

using COPY_BLKADRINFO = BLKADRINFO;

/// The blocks that belong to one value of the trigger.
struct COPY_BLK_ADRS {
    int triggerValue = 0;
    std::vector<PRM_ADDRESS> blocks;
};

struct COPY_BLK_INFO {
    std::array<std::uint8_t, 3> emptyVoice{};
    COPY_BLKADRINFO voiceMsb;
    COPY_BLKADRINFO voiceLsb;
    COPY_BLKADRINFO voiceProgram;
    COPY_BLKADRINFO trigger;
    std::vector<COPY_BLK_ADRS> triggerBlocks;
    int memorySize = 0;
    int memoryOffset = 0;
    COPY_BLKADRINFO memoryCheckAddress;
    COPY_BLKADRINFO memoryAddress;
    PRM_ADDRESS memoryBlock;
    int parameterUpdate = 0;
};

/// The copy-block rules; rule i goes with memory entry i of the voice memory.
/// Owned by the controller; read-only once loaded.
class CCopyBlkInfo {
public:
    /// Reads rules 0, 1, 2 ... up to the first that is missing or incomplete.
    void load(const QString& file, const CMidiFormat& formats);

    /// What a library column takes off a memory number before showing it; 0 when there is no such rule.
    int memoryOffset(int rule) const;

private:
    std::vector<COPY_BLK_INFO> m_rules;
};
