/*
 * Cuts, patches and compares byte images for the library tests, and carries them to and from disk.
 * Positions are absolute offsets into the image. The image is never grown to fit, so a range must
 * already lie within it. Cuts are copies that stay as they are when the image is patched later,
 * while patches change the image in place.
 */
#pragma once

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

/// The same `size` bytes from 1 to `highest` at every run.
inline Bytes noise(std::size_t size, unsigned highest = 127, unsigned seed = 1)
{
    std::minstd_rand random(seed);
    Bytes bytes(size);
    // The remainder runs from 0 to highest - 1, so adding 1 keeps zero out, and the default of 127
    // yields 7-bit values. A highest above 255 would be cut short by the cast.
    std::ranges::generate(bytes, [&] { return static_cast<uint8_t>(1 + random() % highest); });
    return bytes;
}

inline Bytes slice(std::span<const uint8_t> bytes, std::size_t at, std::size_t length)
{
    const auto part = bytes.subspan(at, length);
    return {part.begin(), part.end()};
}

inline std::string hexAt(std::span<const uint8_t> bytes, std::size_t at, std::size_t length)
{
    return toHex(bytes.subspan(at, length));
}

inline std::string textAt(std::span<const uint8_t> bytes, std::size_t at, std::size_t length)
{
    const auto part = bytes.subspan(at, length);
    return {part.begin(), part.end()};
}

inline void putText(Bytes& bytes, std::size_t at, std::string_view text)
{
    std::ranges::copy(text, std::span(bytes).subspan(at).begin());
}

inline void putHex(Bytes& bytes, std::size_t at, std::string_view hex)
{
    std::ranges::copy(fromHex(hex), std::span(bytes).subspan(at).begin());
}

inline bool isFilledWith(std::span<const uint8_t> bytes, uint8_t value)
{
    return std::ranges::all_of(bytes, [value](uint8_t byte) { return byte == value; });
}

inline Bytes readBytes(const QString& path)
{
    const QByteArray content = readFile(path);
    return {content.begin(), content.end()};
}

inline void writeBytes(const QString& path, std::span<const uint8_t> bytes)
{
    writeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)));
}

/// A folder of its own with the shipped main definition, in which `from` has become `to`.
inline QString definitionWith(const QByteArray& from, const QByteArray& to)
{
    static int count = 0;
    const QString name = "/VEVANTO-ZEPHQZ.tpm";
    // The counter gives each call in one run a folder of its own, so definitions made side by side
    // do not overwrite each other.
    QString folder = scratchPath(QString("definition%1").arg(++count));
    // Carriage returns go first, so that a `from` with plain line feeds also matches text with
    // CRLF line ends.
    QByteArray text = readFile(shippedDefinitionsPath() + name).replace("\r", "");
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    writeFile(folder + name, text.replace(from, to));
    return folder;
}
