/*
 * Recognises identity replies and bulk dumps among raw bytes, and splits a dump into address and
 * data views. DumpMessage::read cuts the message at its end byte, matches it against the template,
 * checks that the format's positions fit, and only then tests checksum and byte count. A message
 * that does not fit gives nothing, while one that fails those tests is returned with its error
 * set.
 */
#include "core/api/transfer/engine/incoming_message.h"

#include "core/definition/midi/midi_ctrl.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint8_t kAllDevices = 0x7F;
constexpr std::uint8_t kHighNibble = 0xF0;
constexpr int kByteCountLength = 2;

bool isAddressedTo(std::uint8_t deviceByte, std::uint8_t deviceNumber)
{
    return deviceByte == deviceNumber || deviceByte == kAllDevices;
}

bool isBulkDump(ByteView message, const MIDI_FRMT& format, std::uint8_t deviceNumber)
{
    if (message.size() < format.templateBytes.size())
        return false;
    for (int i = 0; i < std::ssize(format.templateBytes); ++i) {
        const std::uint8_t expected = format.templateBytes[i];
        // The template holds the device byte without its low nibble: with device number 0x12 and a
        // template byte of 0x10, 0x12 fits and 0x13 does not.
        const bool fits = i == format.deviceNumberPosition ? isAddressedTo(message[i], deviceNumber) &&
                                                                 (message[i] & kHighNibble) == expected
                                                           : message[i] == expected;
        if (!fits)
            return false;
    }
    return true;
}

/// `body` ends with the checksum byte.
bool checkBulkChecksum(ByteView body, int start)
{
    // With a body of 12 bytes and a start of 4, the sum covers the 7 bytes at 4 to 10 and is
    // compared with the byte at 11.
    const auto length = std::ssize(body) - 1 - start;
    return length > 0 && sysExChecksum(body.subspan(start, length)) == body.back();
}

bool checkBulkByteCount(ByteView body, int position, ByteView data)
{
    return bytesToInt(body.subspan(position, kByteCountLength)) == std::ssize(data);
}

} // namespace

bool isIdentityReply(ByteView message, std::uint8_t deviceNumber)
{
    constexpr std::size_t kDevicePosition = 2;
    std::array<std::uint8_t, 15> reply{0xF0, 0x7E, 0x00, 0x06, 0x02, 0x7D, 0x00, 0x0C,
                                       0x2A, 0x05, 0x00, 0x00, 0x00, 0x7F, 0xF7};
    if (message.size() < reply.size() || !isAddressedTo(message[kDevicePosition], deviceNumber))
        return false;
    // The device byte has passed its own check, so the pattern takes it over and matches there.
    // Bytes after the 15 are ignored.
    reply[kDevicePosition] = message[kDevicePosition];
    return std::ranges::equal(reply, message.first(reply.size()));
}

std::optional<DumpMessage> DumpMessage::read(ByteView message, const MIDI_FRMT& format,
                                             std::uint8_t deviceNumber)
{
    const auto end = std::ranges::find(message, kEndOfExclusive);
    const ByteView body(message.begin(), end);
    if (end == message.end() || !isBulkDump(body, format, deviceNumber))
        return std::nullopt;

    const bool hasChecksum = format.checksumStart >= 0;
    const bool hasByteCount = format.byteCountPosition >= 0;
    const int dataStart = format.addressPosition + format.addressLength;
    const auto dataEnd = std::ssize(body) - (hasChecksum ? 1 : 0);
    // These bounds have to hold before the subspans below are taken. With a 3-byte address at 5
    // and a checksum ending a body of 12, the data are bytes 8 to 10. Empty data are accepted.
    if (format.addressPosition < 0 || format.addressLength < 0 || dataStart > dataEnd ||
        (hasByteCount && format.byteCountPosition + kByteCountLength > dataEnd))
        return std::nullopt;

    DumpMessage dump;
    dump.address = body.subspan(format.addressPosition, format.addressLength);
    dump.data = body.subspan(dataStart, dataEnd - dataStart);
    if (hasChecksum && !checkBulkChecksum(body, format.checksumStart))
        dump.error = BulkError::Checksum;
    else if (hasByteCount && !checkBulkByteCount(body, format.byteCountPosition, dump.data))
        dump.error = BulkError::ByteCount;
    return dump;
}
