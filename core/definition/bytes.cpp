/*
 * Converts between integers, big-endian byte strings and hexadecimal keys, and adds addresses byte
 * by byte. The functions share no state.
 */
#include "core/definition/bytes.h"

int bytesToInt(ByteView bytes)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return static_cast<int>(value);
}

Bytes intToBytes(int length, int value)
{
    // A negative length gives an empty result.
    Bytes bytes(std::max(length, 0));
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        *byte = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
    return bytes;
}

void addBigEndian(ByteSpan address, ByteView step)
{
    int carry = 0;
    // Runs from the last byte so that the carry moves up: 00 FF plus 00 01 stores 00, carries 1
    // and gives 01 00.
    for (std::size_t i = std::min(address.size(), step.size()); i-- > 0;) {
        const int sum = address[i] + step[i] + carry;
        address[i] = static_cast<std::uint8_t>(sum);
        carry = sum >> 8;
    }
}

std::string hexKey(ByteView bytes)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string key;
    for (const std::uint8_t byte : bytes) {
        key += kDigits[byte >> 4];
        key += kDigits[byte & 0x0F];
    }
    return key;
}
