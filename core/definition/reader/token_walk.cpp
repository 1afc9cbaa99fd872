/*
 * Reads numbers, bytes and tokens out of the text of one value. A walk keeps only a view of what
 * is left, and each read shortens it, so fields must be read in the order in which they are
 * written. Nothing here reports an error: unreadable text becomes 0, and callers that care must
 * check the result.
 */
#include "core/definition/reader/token_walk.h"

#include <QByteArrayView>

#include <algorithm>
#include <charconv>

namespace {

constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;

bool isSeparator(char character)
{
    // A space does not separate, so a token may contain spaces.
    return character == ',' || character == '\t';
}

int leadingNumber(std::string_view text, int base)
{
    while (!text.empty() && QChar::isSpace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (base == kHexadecimal && (text.starts_with("0x") || text.starts_with("0X")))
        text.remove_prefix(2);
    // std::from_chars takes no white space, plus sign or "0x", hence the steps above. It leaves
    // the 0 in place when there is no digit or the number exceeds 32 bits.
    std::uint32_t magnitude = 0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Negating without a sign avoids overflow, even for -2147483648. Hexadecimal FFFFFFFF comes
    // out as -1.
    return static_cast<int>(negative ? 0U - magnitude : magnitude);
}

/// The value of a hexadecimal digit; -1 for any other character.
int hexDigit(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    // Setting this one bit turns a capital into its small letter: 'C' becomes 'c', which gives 12.
    const char lower = static_cast<char>(character | ('a' - 'A'));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + kDecimal : -1;
}

/// The byte that two characters spell, read as leadingNumber() reads them.
std::uint8_t hexByte(std::string_view pair)
{
    // Two digits, as nearly every byte of a definition is written, need no general reading.
    const int high = hexDigit(pair.front());
    // A lone last digit must not serve as both halves: "A" is 0x0A, not 0xAA.
    const int low = pair.size() == 2 ? hexDigit(pair.back()) : -1;
    if (high >= 0 && low >= 0)
        return static_cast<std::uint8_t>(high * kHexadecimal + low);
    return static_cast<std::uint8_t>(leadingNumber(pair, kHexadecimal));
}

} // namespace

Bytes CBufUtil::hexToBytes(std::string_view text, int count)
{
    Bytes bytes(std::max(count, 0));
    // Text beyond `count` bytes is ignored. "7F1" with a count of 3 gives 7F, 01, 00.
    for (std::size_t i = 0; i < bytes.size() && 2 * i < text.size(); ++i)
        bytes[i] = hexByte(text.substr(2 * i, 2));
    return bytes;
}

int wholeNumber(std::string_view text)
{
    // Unlike nextTokenInt(), this gives 0 for "12abc".
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).trimmed().toInt();
}

bool TokenWalk::atEnd() const
{
    return std::ranges::all_of(m_rest, isSeparator);
}

std::string_view TokenWalk::nextToken()
{
    const auto begin = std::ranges::find_if_not(m_rest, isSeparator);
    const auto end = std::find_if(begin, m_rest.end(), isSeparator);
    const std::string_view token(begin, end);
    // The separator behind the token stays and is skipped by the next call: "1,,2" gives "1", "2"
    // and then empty tokens.
    m_rest = std::string_view(end, m_rest.end());
    return token;
}

std::string_view TokenWalk::rest()
{
    const auto begin = std::ranges::find_if_not(m_rest, isSeparator);
    const std::string_view rest(begin, m_rest.end());
    m_rest = {};
    return rest;
}

int TokenWalk::nextTokenInt()
{
    return leadingNumber(nextToken(), kDecimal);
}

int TokenWalk::nextTokenHex()
{
    return leadingNumber(nextToken(), kHexadecimal);
}
