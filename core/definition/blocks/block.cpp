/*
 * Tests addresses against a block's ranges and splits them into a first-repeat address and a
 * repeat number.
 */
#include "core/definition/blocks/block.h"

#include <algorithm>

bool BLKADRINFO::contains(ByteView address) const
{
    // Each byte is compared on its own; bytes past the start's length are ignored.
    if (!isDefined() || address.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (address[i] < start[i] || address[i] > end[i])
            return false;
    }
    return true;
}

Bytes BLKADRINFO::normalised(ByteView address) const
{
    Bytes first = start;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (low[i] == high[i])
            first[i] = address[i];
    }
    return first;
}

int BLKADRINFO::repeatIndex(ByteView address) const
{
    int index = 0;
    // With low 00 00 and high 0F 00, address 05 00 from start 00 00 gives 5 × 1 = 5. The last byte
    // adds nothing itself.
    for (std::size_t i = 0; i + 1 < start.size(); ++i)
        index += (address[i] - start[i]) * (high[i + 1] - low[i + 1] + 1);
    return index;
}

const BLKADRINFO* BLK::rangeOf(ByteView address) const
{
    const auto found =
        std::ranges::find_if(addressInfos, [&](const BLKADRINFO& info) { return info.contains(address); });
    return found == addressInfos.end() ? nullptr : &*found;
}

bool BLK::matches(const BLK& other) const
{
    return midiType == other.midiType && MemSize == other.MemSize && lineCount == other.lineCount &&
           Name == other.Name;
}
