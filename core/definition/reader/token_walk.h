#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <string_view>

namespace CBufUtil {

/// `count` bytes from two hexadecimal digits each. What the text does not give is 0.
Bytes hexToBytes(std::string_view text, int count);

} // namespace CBufUtil

/// Definition files are Latin-1.
inline QString definitionText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

/// The text as a whole as a decimal number, white space around it allowed; 0 when it is anything else.
int wholeNumber(std::string_view text);

/// Walks the tokens of one value, which are separated by runs of commas and tabs: there are no empty tokens.
/// Past the last token every operation gives an empty text or zeros. The walk does not own the text.
class TokenWalk {
public:
    explicit TokenWalk(std::string_view value) : m_rest(value) {}

    bool atEnd() const;

    std::string_view nextToken();
    /// All that is left, separators inside it included, and nothing after it.
    std::string_view rest();
    QString nextTokenString() { return definitionText(nextToken()); }

    /// The number that the token begins with ("12abc" is 12); 0 when it begins with none.
    int nextTokenInt();
    int nextTokenHex();

    Bytes nextTokenBytes(int count) { return CBufUtil::hexToBytes(nextToken(), count); }

private:
    std::string_view m_rest;
};
