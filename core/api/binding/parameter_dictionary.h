#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The dictionary turns the two halves of a named address, such as "kNormalCommonChorus" and "kNrmChoType",
// into an address of the module's memory. It is built in, independent of the definition files, and never
// changes, so any thread may read it at any time.

/// Where the dictionary places a parameter.
struct DictionaryAddress {
    /// Above 0xFF: the high byte followed by a fixed middle byte. Otherwise the high byte alone.
    std::uint16_t addressWord = 0;
    std::uint8_t low = 0;

    std::uint8_t high() const
    {
        return static_cast<std::uint8_t>(fixesMid() ? addressWord >> 8 : addressWord);
    }

    /// False for element and drum-key blocks, whose middle byte comes from the named address.
    bool fixesMid() const { return addressWord > 0xFF; }

    /// The fixed middle byte, or `open` where the dictionary leaves it to the caller.
    std::uint8_t midOr(std::uint8_t open) const
    {
        return fixesMid() ? static_cast<std::uint8_t>(addressWord) : open;
    }

    bool operator==(const DictionaryAddress&) const = default;
};

struct DictionaryEntry {
    std::string_view block;
    std::string parameter;
    DictionaryAddress address;
};

/// Every name the dictionary knows, block by block.
const std::vector<DictionaryEntry>& parameterDictionary();

/// Names are compared exactly, with their leading "k". Without a parameter name the block's first
/// parameter is meant; an empty name is a name like any other and matches nothing.
std::optional<DictionaryAddress> lookupParameterAddress(std::string_view block,
                                                        std::optional<std::string_view> parameter = {});
