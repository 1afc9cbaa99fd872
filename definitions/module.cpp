/*
 * Converts parameter values to data bytes and back, and works out sizes, record offsets and
 * addresses from the block tables. encode and decode both take their form from packing, so a
 * change to one has to be matched in the other. The lookups return pointers or references into the
 * module's own vectors, which hold as long as those vectors don't change.
 */
#include "definitions/module.h"

#include <algorithm>
#include <stdexcept>

namespace zeph {
namespace {

int bitsPerByte(Packing packing)
{
    return packing == Packing::FourteenBit ? 7 : 8;
}

} // namespace

bool Scale::contains(int value) const
{
    // A sparse scale must come with texts, as they are looked up here directly.
    return value >= minimum && value <= maximum && (!sparse || texts->contains(value));
}

std::string Scale::text(int value) const
{
    return texts && texts->contains(value) ? texts->at(value) : std::to_string(value);
}

Packing Parameter::packing() const
{
    // Codes win over the size: a coded parameter isn't split into seven-bit halves, though it may
    // have two bytes as well.
    if (!spec.scale.codes.empty())
        return Packing::Code;
    return size == 2 ? Packing::FourteenBit : Packing::Plain;
}

Bytes Parameter::encode(int value) const
{
    if (packing() == Packing::Code) {
        if (value < 0 || value >= std::ssize(spec.scale.codes))
            return {};
        value = spec.scale.codes[value];
    }
    const int bits = bitsPerByte(packing());
    Bytes bytes;
    // Runs from the highest byte to the lowest. A 14-bit 200 becomes 1 and 72 (1 * 128 + 72), and
    // a three-byte 0x520103 becomes 52 01 03.
    for (int i = size - 1; i >= 0; --i)
        bytes.push_back(static_cast<std::uint8_t>((value >> (bits * i)) & 0x7F));
    return bytes;
}

std::optional<int> Parameter::decode(std::span<const std::uint8_t> bytes) const
{
    int number = 0;
    // The span must hold at least `size` bytes; those after them are ignored.
    for (const std::uint8_t byte : bytes.first(size))
        number = (number << bitsPerByte(packing())) | byte;
    if (packing() != Packing::Code)
        return number;

    const auto& codes = spec.scale.codes;
    const auto found = std::ranges::find(codes, number);
    if (found == codes.end())
        return std::nullopt;
    return static_cast<int>(found - codes.begin());
}

int Block::size() const
{
    // The last parameter is enough because they lie in offset order.
    return parameters.empty() ? 0 : parameters.back().offset + parameters.back().size;
}

const Parameter* Block::neighbour(const Parameter& parameter, int low) const
{
    const Address address{parameter.address.high, parameter.address.mid, low};
    const auto found = std::ranges::find(parameters, address, &Parameter::address);
    return found == parameters.end() ? nullptr : &*found;
}

int VoiceLayout::recordSize() const
{
    int size = 0;
    for (const Block& block : blocks)
        size += block.repeats * block.size();
    return size;
}

std::vector<DumpMessage> VoiceLayout::dumpMessages() const
{
    std::vector<DumpMessage> messages;
    int offset = 0;
    for (const Block& block : blocks) {
        Address address = block.address();
        // Three repeats of a 20-byte block go to three successive middle bytes, at record offsets
        // 0, 20 and 40.
        for (int repeat = 0; repeat < block.repeats; ++repeat, ++address.mid) {
            messages.push_back({address, offset, block.size()});
            offset += block.size();
        }
    }
    return messages;
}

Address VoiceLayout::categoryAddress() const
{
    return {nameAddress().high, nameAddress().mid, kCategoryLow};
}

const Bank* Module::bankAt(int mid) const
{
    const auto found = std::ranges::find(banks, mid, &Bank::mid);
    return found == banks.end() ? nullptr : &*found;
}

const Bank& Module::editBuffer(Kind kind) const
{
    for (const Bank& bank : banks) {
        if (bank.role == BankRole::EditBuffer && bank.kind == kind)
            return bank;
    }
    throw std::logic_error("a kind of voice has no edit buffer");
}

const Board* Module::board(int identity) const
{
    const auto found = std::ranges::find(boards, identity, &Board::identity);
    return found == boards.end() ? nullptr : &*found;
}

} // namespace zeph
