/*
 * Turns the text of a named address into segments, and later picks and completes the one that
 * serves a given index. Parsing eats the text from the left: each helper moves the view past what
 * it has read, so the order of the calls follows the format. Bytes that depend on the index are
 * stored as negative numbers, which resolveAddress replaces with real ones.
 */
#include "core/api/binding/named_address.h"

#include <algorithm>

namespace {

using Segment = IMemAPI::TSingleAddress;

constexpr std::size_t kMaxSegments = 16;

// The two digits are read as a signed byte, so FE arrives as -2 and FD as -3.
constexpr short kMidIsIndex = -2;
constexpr short kMidIsIndexPlusOne = -3;

// An index-relative low byte L is kept as one of these minus L.
constexpr short kLowRelative = -1;
// A dictionary low byte is at most 255, so the first kind covers -1 to -256 and the second -1001
// to -1256; they cannot overlap.
constexpr short kLowRelativeToAny = -1001;

struct Name {
    DictionaryAddress address;
    char modifier = 0;
};

/// Digits are not validated: every character counts as some number.
int hexDigit(char character)
{
    const int upper = character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
    return upper < 'A' ? upper - '0' : upper - 'A' + 10;
}

/// Takes two digits off the text, as a signed byte.
short parseHexByte(std::string_view& text)
{
    const std::string_view digits = text.substr(0, 2);
    text.remove_prefix(digits.size());
    int value = 0;
    for (const char digit : digits)
        value = value * 16 + hexDigit(digit);
    return static_cast<std::int8_t>(value);
}

/// Takes the names of one segment, and the ";" after them, off the text.
Name nextAddressToken(std::string_view& text)
{
    const std::string_view token = text.substr(0, text.find(';'));
    // The last token has no ";" behind it. The limit keeps remove_prefix from going past the end,
    // which would be undefined.
    text.remove_prefix(std::min(token.size() + 1, text.size()));

    Name name;
    const std::size_t slash = token.find('/');
    std::optional<std::string_view> parameter;
    if (slash != std::string_view::npos) {
        parameter = token.substr(slash + 1);
        if (parameter->starts_with('@') || parameter->starts_with('#')) {
            name.modifier = parameter->front();
            parameter->remove_prefix(1);
        }
    }
    name.address = lookupParameterAddress(token.substr(0, slash), parameter).value_or(DictionaryAddress{});
    return name;
}

// For low byte 0x20, "@" gives -1 - 32 = -33 and "#" gives -1001 - 32 = -1033.
short encodedLow(const Name& name)
{
    const short low = name.address.low;
    if (!name.modifier)
        return low;
    return static_cast<short>((name.modifier == '@' ? kLowRelative : kLowRelativeToAny) - low);
}

Segment firstSegment(std::string_view& text)
{
    const short digits = parseHexByte(text);
    const Name name = nextAddressToken(text);
    const short mid = name.address.fixesMid() ? short{name.address.midOr(0)} : digits;
    return {{name.address.high(), mid, encodedLow(name)}, 0, indexCountOf(name.address.addressWord)};
}

// Continues where the previous segment ends: after a first segment with 16 indexes, a count of 2
// serves 16 and 17. A modifier is not applied here.
Segment laterSegment(std::string_view& text, const Segment& previous)
{
    const short count = parseHexByte(text);
    const short mid = parseHexByte(text);
    const DictionaryAddress address = nextAddressToken(text).address;
    return {{static_cast<short>(address.addressWord), mid, address.low},
            static_cast<short>(previous.firstIndex + previous.indexCount),
            count};
}

bool isFixed(const Segment& segment)
{
    return segment.mid > kMidIsIndex && segment.low >= 0;
}

bool serves(const Segment& segment, int index)
{
    return segment.low <= kLowRelativeToAny ||
           (index >= segment.firstIndex && index < segment.firstIndex + segment.indexCount);
}

Segment atIndex(Segment segment, int index)
{
    if (segment.mid == kMidIsIndex)
        segment.mid = static_cast<short>(index - segment.firstIndex);
    else if (segment.mid == kMidIsIndexPlusOne)
        segment.mid = static_cast<short>(index - segment.firstIndex + 1);
    if (segment.low < 0) {
        const short base = segment.low <= kLowRelativeToAny ? kLowRelativeToAny : kLowRelative;
        // Undoes encodedLow: -33 at index 5 becomes -1 + 33 + 5 = 37, which is 0x20 + 5.
        segment.low = static_cast<short>(base - segment.low + index);
    }
    return segment;
}

} // namespace

// For example 73 for kDrumKey at 0x0047 and 16 for kNormalElement at 0x0041.
short indexCountOf(int addressWord)
{
    constexpr int kFirstDrumKeyBlock = 0x47;
    constexpr int kLastDrumKeyBlock = 0x4A;
    constexpr short kDrumKeys = 73;
    constexpr short kParts = 16;
    return addressWord >= kFirstDrumKeyBlock && addressWord <= kLastDrumKeyBlock ? kDrumKeys : kParts;
}

DictionaryAddress lookupName(std::string_view name)
{
    return nextAddressToken(name).address;
}

IMemAPI::TAddressBlock parseNamedAddress(std::string_view text)
{
    if (text.size() < 2)
        return {};
    IMemAPI::TAddressBlock block{firstSegment(text)};
    // Each pass takes at least one character, so the loop ends; text after the sixteenth segment
    // is ignored.
    while (!text.empty() && block.size() < kMaxSegments)
        block.push_back(laterSegment(text, block.back()));
    return block;
}

std::optional<Segment> resolveAddress(const IMemAPI::TAddressBlock& block, int index)
{
    // A first segment without an index-dependent byte answers for every index, even beyond its
    // count, and later ones are not consulted.
    if (!block.empty() && isFixed(block.front()))
        return block.front();
    const auto chosen =
        std::ranges::find_if(block, [index](const Segment& each) { return serves(each, index); });
    if (chosen == block.end())
        return std::nullopt;
    return atIndex(*chosen, index);
}
