#pragma once

#include "core/library/converters/w7e_layout.h"

#include <vector>

/// How the voices of an older editor become w7e records.
namespace w7e {

/// A run of bytes that an older block lacks, by its position in the newer block.
struct NewField {
    std::size_t at;
    std::size_t length;
    std::uint8_t value;
};

/// An older block is the newer one without its new fields, which are listed in ascending order.
using NewFields = std::vector<NewField>;

/// One kind of voice record: the shared block, the kind's common block, and its parts.
struct OlderRecord {
    std::size_t commonSize; ///< in the newer layout, like `partSize`
    NewFields newInCommon;
    std::size_t partCount; ///< elements, keys, or the one board element
    std::size_t partSize;
    NewFields newInPart;
    /// Translates the values whose meaning has changed, once they are in place. May be null.
    void (*translate)(ByteSpan common, ByteSpan parts) = nullptr;
};

struct OlderBank {
    std::size_t offset;
    std::size_t stride;
    std::size_t voices;
    const OlderRecord* record;
    Bank target;
};

struct OlderEditor {
    std::vector<OlderBank> banks;
    /// Bytes between a common block and the parts for which a w7e record has no room.
    std::size_t droppedAfterCommon;
    /// The number map: for each of the editor's banks of 128 preset arpeggios, where it starts now.
    std::vector<int> arpeggioBanks;
};

/// Writes the names and records of the editor's banks. `in` is one of its files, `out` a w7e image.
void convertVoices(const OlderEditor& editor, ByteView in, ByteSpan out);

} // namespace w7e
