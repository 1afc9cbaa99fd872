#pragma once

#include "core/definition/bytes.h"

/// The w7e image: the layout before the current one, and the step through which the files of all
/// older editors pass.
namespace w7e {

constexpr std::size_t kImageSize = 522624;

/// Where a bank keeps its name entries and its voice records.
struct Bank {
    std::size_t names;
    std::size_t records;
    std::size_t stride;
};

constexpr std::size_t kNameStride = 32;
constexpr std::size_t kNameLength = 10;

constexpr Bank kNormal1{608, 39712, 960};
constexpr Bank kNormal2{4704, 162592, 960};
constexpr Bank kDrum{8832, 286528, 5072};
constexpr Bank kPlugin1{9888, 455008, 352};
constexpr Bank kPlugin2{11936, 477536, 352};
constexpr Bank kPlugin3{13984, 500064, 352};

// A record is the block that all kinds share, the kind's own common block, and then its elements,
// keys or board element.
constexpr std::size_t kSharedSize = 82;
constexpr std::size_t kNormalCommonSize = 230;
constexpr std::size_t kDrumCommonSize = 183;
constexpr std::size_t kPluginCommonSize = 164;
constexpr std::size_t kElementSize = 159;
constexpr std::size_t kElementCount = 4;
constexpr std::size_t kKeySize = 50;
constexpr std::size_t kKeyCount = 73;
constexpr std::size_t kPluginElementSize = 103;

// Fields of the shared block, of an element and of a drum key.
constexpr std::size_t kArpeggioType = 20;
constexpr std::size_t kElementWaveSource = 1;
constexpr std::size_t kElementWaveNumber = 3;
constexpr std::size_t kKeyWaveType = 1;
constexpr std::size_t kKeyWaveNumber = 6;
constexpr std::size_t kKeyVoiceMsb = 8;
constexpr std::size_t kKeyVoiceLsb = 9;

/// The bank select by which a drum key says that it plays no voice.
constexpr std::uint8_t kNoVoiceMsb = 63;
constexpr std::uint8_t kNoVoiceLsb = 16;

/// A 14-bit number is two bytes, the high seven bits first.
constexpr int read14(ByteView bytes, std::size_t at)
{
    return bytes[at] * 128 + bytes[at + 1];
}

constexpr void write14(ByteSpan bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<std::uint8_t>((value >> 7) & 0x7F);
    bytes[at + 1] = static_cast<std::uint8_t>(value & 0x7F);
}

} // namespace w7e
