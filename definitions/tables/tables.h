#pragma once

#include "definitions/module.h"
#include "definitions/tables/scales.h"

#include <string>
#include <vector>

/// What the table files offer one another. Everyone else asks `theModule()`.
namespace zeph {

/// The high address byte of a kind's common blocks.
int commonHigh(Kind kind);
/// Starts the names of a kind's blocks.
std::string kindName(Kind kind);

// common_blocks.cpp
Block headingBlock(Kind kind);
Block generalBlock(Kind kind);
Block controllerBlock(Kind kind);
Block commonLfoBlock();
Block auditionBlock(Kind kind);

// effect_blocks.cpp
Block systemEffectsBlock(Kind kind);
Block insertionEffectsBlock(Kind kind);

// element_blocks.cpp
inline constexpr int kElementCount = 4;
std::vector<Block> elementBlocks(int element);
Block drumKeyBlock();
Block plugInElementBlock();

// boards.cpp
/// The native parameters while there is no board.
Block vacantNativeBlock();
Block boardIdentityBlock();
std::vector<Board> boards();

// name_lists.cpp
const Scale& elementWaves();
const Scale& drumWaves();
/// The presets, the user arpeggios and "none".
const Scale& arpeggioTypes();
Scale presetArpeggios();
Scale auditionPhrases(Kind kind);
/// Each of the first words followed by each of the second.
Words combined(const Words& first, const Words& second);

} // namespace zeph
