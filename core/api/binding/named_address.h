#pragma once

#include "core/api/binding/parameter_dictionary.h"
#include "platform/memapi/imem_api.h"

#include <optional>
#include <string_view>

// A named address is "hhkBlock/kParameter", followed by any number of ";ccmmkBlock/kParameter".
//
//   hh    the middle byte, where the dictionary leaves it open; FE is the window's index, FD that plus one
//   cc    how many further indexes a later segment serves, and mm its middle byte
//   @, #  after the first "/": add the index to the low byte, within the segment's indexes or for any index
//
// Nothing here has state, so any thread may call it.

/// How many elements, keys or parts the block at an address word serves.
short indexCountOf(int addressWord);

/// Looks up "kBlock/kParameter", or "kBlock" for its first parameter. An unknown name gives address 0.
DictionaryAddress lookupName(std::string_view name);

/// No segment for a text of fewer than two characters.
IMemAPI::TAddressBlock parseNamedAddress(std::string_view text);

/// The address that a parsed text stands for at a window's index; none when no segment serves the index.
std::optional<IMemAPI::TSingleAddress> resolveAddress(const IMemAPI::TAddressBlock& block, int index);
