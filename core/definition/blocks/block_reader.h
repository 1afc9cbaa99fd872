#pragma once

#include "core/definition/blocks/block.h"

#include <vector>

class CIniFileJob;
class CMidiFormat;
class TokenWalk;

/// No block and no stored voice of a sound definition is larger.
constexpr int kMaxImageSize = 1 << 20;

/// Takes start, end, low, high and stride from the tokens.
BLKADRINFO readAddressInfo(TokenWalk& tokens, int addressLength);

/// Reads "block_list" and its blocks from the main file or a board's. Every repeat of every parameter that
/// it returns lies inside its block's images, and the blocks together stay within what one list may take,
/// however often the list names a block. Throws `DefinitionError`, for the first block in the list
/// that cannot be read. With `halfAside` the later half of the blocks is read on a thread of its own
/// meanwhile; the caller must not hold a lock that the core's other threads take.
std::vector<BLK> readBlockList(CIniFileJob& job, const CMidiFormat& formats, bool halfAside = false);
