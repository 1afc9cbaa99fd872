#pragma once

#include "definitions/module.h"

#include <optional>
#include <span>

/// The module's system-exclusive messages, as the module reads and writes them.
namespace zeph::sysex {

/// The upper four bits of the device byte.
enum class Type : std::uint8_t { BulkDump = 0x00, ParameterChange = 0x10, DumpRequest = 0x20 };

struct Message {
    Type type = Type::BulkDump;
    int device = 0;
    Address address{};
    Bytes data{};
    /// False for a dump whose byte count or checksum is wrong.
    bool intact = true;
};

/// None for anything that is not one of the module's three messages.
std::optional<Message> parse(std::span<const std::uint8_t> bytes);

/// `countError` and `checksumError` are added to the right values.
Bytes bulkDump(int device, Address address, std::span<const std::uint8_t> data = {}, int countError = 0,
               int checksumError = 0);

bool isIdentityRequest(std::span<const std::uint8_t> bytes, int device);
Bytes identityReply();

} // namespace zeph::sysex
