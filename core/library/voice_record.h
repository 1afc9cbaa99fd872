#pragma once

#include "core/definition/bytes.h"

#include <optional>
#include <vector>

class CPrmCtrl;

/// How the blocks of a voice in a library image correspond to the bytes of a stored voice. Worked out once
/// from a bank block list, it serves every voice of a category.
class VoiceRecord {
public:
    enum class Packing {
        AfterParameterOffset, ///< a block is preceded by a gap: the offset of its listed parameter
        BackToBack,
    };

    /// None when the block list is empty or names an address that is no parameter.
    static std::optional<VoiceRecord> describe(CPrmCtrl& controller, int blockKind, int category,
                                               Packing packing);

    /// The number of bytes that a voice takes in the image.
    std::ptrdiff_t length() const { return m_length; }
    /// Whether the category's voices hold any block of the list.
    bool isStored() const { return !m_pieces.empty(); }

    /// Blocks that only one side has are left as they are.
    void write(ByteView storedVoice, ByteSpan record) const;
    void read(ByteView record, ByteSpan storedVoice) const;

private:
    struct Piece {
        std::ptrdiff_t inRecord;
        std::ptrdiff_t inVoice;
        std::ptrdiff_t length;
    };

    std::vector<Piece> m_pieces;
    std::ptrdiff_t m_length = 0;
};
