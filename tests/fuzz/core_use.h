#pragma once

#include "tests/core/api/transfer/transfer_rig.h"
#include "tests/fuzz/mutator.h"

#include <tuple>

inline constexpr int kUserBanks = 6;
inline constexpr int kLargestBank = 128;

/// All that a refused input has to leave alone.
inline auto documentOf(CoreRig& rig)
{
    return std::tuple(rig.voiceMemory(), rig.editBuffer(), rig.data().getCurrentFileName(),
                      rig.data().isDocDirty());
}

/// Reads and writes parameters as windows would.
void useParameters(CoreRig& rig, Dice& dice, int count);

/// Lists, loads, edits, sends and stores a voice, whatever the voice memory has come to hold.
void useVoice(TransferRig& rig, Dice& dice, short bank, short voice);
void useAnyVoice(TransferRig& rig, Dice& dice);

/// A damaged copy of a message. Half of the damaged dumps get the byte count and checksum that fit, so that
/// their content is looked at.
Bytes damagedMessage(Mutator& mutator, const Bytes& sound);
