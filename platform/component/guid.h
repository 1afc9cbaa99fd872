#pragma once

#include <QString>
#include <QUuid>

#include <stdexcept>
#include <string_view>

/// Makes an identifier from its braced text at compile time; a malformed text does not compile.
consteval QUuid Y_GUID(std::string_view text)
{
    if (text.size() != std::string_view("{00000000-0000-0000-0000-000000000000}").size())
        throw std::invalid_argument("not an identifier");

    const auto hex = [text](std::size_t first, std::size_t digits) {
        uint value = 0;
        for (const char character : text.substr(first, digits)) {
            const std::size_t digit = std::string_view("0123456789ABCDEF").find(character);
            if (digit == std::string_view::npos)
                throw std::invalid_argument("not an upper-case hexadecimal digit");
            value = value * 16 + static_cast<uint>(digit);
        }
        return value;
    };
    const auto word = [hex](std::size_t first) { return static_cast<ushort>(hex(first, 4)); };
    const auto byte = [hex](std::size_t first) { return static_cast<uchar>(hex(first, 2)); };
    return {hex(1, 8), word(10), word(15), byte(20), byte(22), byte(25),
            byte(27),  byte(29), byte(31), byte(33), byte(35)};
}

/// The form in which an identifier names a registry key: braces and upper-case digits.
inline QString registryText(const QUuid& id)
{
    return id.toString().toUpper();
}
