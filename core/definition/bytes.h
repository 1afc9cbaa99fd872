#pragma once

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using ByteSpan = std::span<std::uint8_t>;

/// The address of one of the module's parameters: high, mid, low.
using ParamAddress = std::array<std::uint8_t, 3>;

/// The MIDI type under which a `ParamAddress` is defined.
constexpr int kMainMidiType = 0;

constexpr std::uint8_t kStartOfExclusive = 0xF0;
constexpr std::uint8_t kEndOfExclusive = 0xF7;

constexpr ParamAddress paramAddress(int high, int mid, int low)
{
    return {static_cast<std::uint8_t>(high), static_cast<std::uint8_t>(mid), static_cast<std::uint8_t>(low)};
}

inline ByteView byteView(const QByteArray& array)
{
    return {reinterpret_cast<const std::uint8_t*>(array.constData()), static_cast<std::size_t>(array.size())};
}

inline QByteArray toByteArray(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

inline Bytes toBytes(ByteView bytes)
{
    return {bytes.begin(), bytes.end()};
}

/// The part of `bytes` from `offset` on, at most `length` long; empty when `offset` lies outside.
template <typename Byte>
std::span<Byte> clippedSpan(std::span<Byte> bytes, std::ptrdiff_t offset, std::ptrdiff_t length)
{
    if (offset < 0 || length < 0 || offset > std::ssize(bytes))
        return {};
    return bytes.subspan(offset, std::min(length, std::ssize(bytes) - offset));
}

/// Copies as many bytes as both sides have.
inline void copyClipped(ByteView from, ByteSpan to)
{
    if (from.data() != to.data())
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

/// The element at `index`, or null when there is none.
template <typename List>
auto* elementAt(List& list, std::ptrdiff_t index)
{
    return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

/// Reads a big-endian number; of more than four bytes the last four count.
int bytesToInt(ByteView bytes);

/// The low `length` bytes of the value's two's complement, big-endian.
Bytes intToBytes(int length, int value);

/// Adds `step` to `address`, both big-endian and equally long. A carry out of the first byte is dropped.
void addBigEndian(ByteSpan address, ByteView step);

/// Two upper-case hexadecimal digits a byte: the form in which tables are keyed.
std::string hexKey(ByteView bytes);
