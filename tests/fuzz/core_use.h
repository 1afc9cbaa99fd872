#pragma once

#include "tests/core/api/transfer/transfer_rig.h"
#include "tests/fuzz/mutator.h"

#include <optional>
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

/// Opens a library file for import and lists, copies, auditions and takes over voices of it into one bank,
/// which it returns; nothing when the file cannot be opened.
std::optional<short> useImportFile(TransferRig& rig, Dice& dice, const QString& path);

/// Takes every part of a definition in use: voices, boards, display tables, transfers, and a library saved to
/// the path given and read back.
void useDefinition(TransferRig& rig, Dice& dice, const QString& library);

/// A damaged copy of a message. Half of the damaged dumps get the byte count and checksum that fit, so that
/// their content is looked at.
Bytes damagedMessage(Mutator& mutator, const Bytes& sound);
