#pragma once

#include "core/definition/bulk_engine.h"
#include "core/definition/midi/midi_format.h"

#include <optional>

// Reading what arrives from the module. Any bytes are welcome; nothing past their end is read.

/// Whether this is the module's answer to an identity request.
bool isIdentityReply(ByteView message, std::uint8_t deviceNumber);

/// One bulk-dump message. The views point into the bytes it was read from.
struct DumpMessage {
    /// None unless the bytes are a whole message of that template and device.
    static std::optional<DumpMessage> read(ByteView message, const MIDI_FRMT& format,
                                           std::uint8_t deviceNumber);

    ByteView address;
    ByteView data;
    std::optional<BulkError> error; ///< a wrong checksum, or else a wrong byte count
};
