/*
 * Turns raw bytes into a Message and builds dumps and the identity reply. parse refuses what is
 * malformed but returns a dump with a wrong count or checksum as not intact, so that the module
 * can end the dump it belongs to. bulkDump writes the layout that parse reads and can spoil either
 * number on request.
 */
#include "simulator/sysex.h"

#include <algorithm>
#include <numeric>

namespace zeph::sysex {
namespace {

constexpr std::uint8_t kStart = 0xF0;
constexpr std::uint8_t kEnd = 0xF7;
constexpr std::uint8_t kMaker = 0x7D;
constexpr std::uint8_t kModel = 0x22;
constexpr std::uint8_t kUniversal = 0x7E;
constexpr std::uint8_t kEveryDevice = 0x7F;
constexpr std::uint8_t kDataMask = 0x7F;

constexpr std::size_t kPrefixSize = 4; // start, maker, type and device, model
constexpr std::size_t kCountSize = 2;
constexpr std::size_t kAddressSize = 3;

std::uint8_t byte(std::integral auto value)
{
    return static_cast<std::uint8_t>(value);
}

int sum(std::span<const std::uint8_t> bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), 0);
}

} // namespace

std::optional<Message> parse(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() <= kPrefixSize || bytes[0] != kStart || bytes[1] != kMaker || bytes[3] != kModel ||
        bytes.back() != kEnd)
        return std::nullopt;

    // A third byte of 0x23 gives a dump request for device 3.
    Message message{static_cast<Type>(bytes[2] & 0xF0), bytes[2] & 0x0F};
    std::span body = bytes.subspan(kPrefixSize, bytes.size() - kPrefixSize - 1);
    if (message.type > Type::DumpRequest ||
        std::ranges::any_of(body, [](int value) { return value > kDataMask; }))
        return std::nullopt;

    if (message.type == Type::BulkDump) {
        // At least one byte beyond count and address is needed, for the checksum.
        if (body.size() <= kCountSize + kAddressSize)
            return std::nullopt;
        const std::size_t count = body[0] << 8 | body[1];
        // Count, address, data and checksum must add up to a multiple of 128, so the sum is taken
        // before the body is cut down to address and data.
        const bool sumIsRight = (sum(body) & kDataMask) == 0;
        body = body.subspan(kCountSize, body.size() - kCountSize - 1);
        message.intact = sumIsRight && count == body.size() - kAddressSize;
    }
    if (body.size() < kAddressSize)
        return std::nullopt;
    message.address = {body[0], body[1], body[2]};
    message.data.assign(body.begin() + kAddressSize, body.end());
    return message;
}

Bytes bulkDump(int device, Address address, std::span<const std::uint8_t> data, int countError,
               int checksumError)
{
    const std::size_t count = data.size() + countError;
    Bytes bytes{kStart,           kMaker,      byte(device),       kModel,
                byte(count >> 8), byte(count), byte(address.high), byte(address.mid),
                byte(address.low)};
    std::ranges::copy(data, std::back_inserter(bytes));
    // A sum of 147 gives 109, as 147 + 109 = 256 has its low seven bits clear. The sum covers the
    // count as written, wrong or not.
    bytes.push_back(byte((checksumError - sum(std::span(bytes).subspan(kPrefixSize))) & kDataMask));
    bytes.push_back(kEnd);
    return bytes;
}

bool isIdentityRequest(std::span<const std::uint8_t> bytes, int device)
{
    const auto addressedTo = [bytes](std::uint8_t target) {
        return std::ranges::equal(bytes, Bytes{kStart, kUniversal, target, 0x06, 0x01, kEnd});
    };
    return addressedTo(byte(device)) || addressedTo(kEveryDevice);
}

Bytes identityReply()
{
    // Carries the every-device number, so the reply does not tell which device number answered.
    return {kStart, kUniversal, kEveryDevice, 0x06, 0x02, kMaker, 0x00, 0x0C,
            0x2A,   0x05,       0x00,         0x00, 0x00, 0x7F,   kEnd};
}

} // namespace zeph::sysex
