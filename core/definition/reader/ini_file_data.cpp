/*
 * Splits the text of a definition file into lines and sorts its key lines into sections, which are
 * then looked up by name. The constructor does all the parsing: each line either opens a section
 * or adds a key to the open one, and keys before the first header are dropped. Sections of one
 * name stay in file order, and their end lines tell which of them follows an anchor. Names, keys
 * and values are views into m_text, so they last only as long as that text.
 */
#include "core/definition/reader/ini_file_data.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

constexpr auto kNowhere = std::string_view::npos;

/// A longer line is taken as several lines.
constexpr std::size_t kMaxLineLength = 511;

/// Removes the next line from `text` and returns it without its line end.
std::string_view takeLine(std::string_view& text)
{
    // A line of 600 characters comes out as 511 and then 89, and each piece counts in the line
    // numbers. At least one character goes each time, so the parse ends.
    std::string_view line = text.substr(0, kMaxLineLength);
    const std::size_t lineFeed = line.find('\n');
    text.remove_prefix(lineFeed == kNowhere ? line.size() : lineFeed + 1);
    line = line.substr(0, lineFeed);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line.substr(0, line.find('\0'));
}

/// The section name, if the line is a header. Brackets make a header wherever they stand.
std::optional<std::string_view> headerName(std::string_view line)
{
    const std::size_t close = line.find(']');
    if (close == kNowhere || line.find(';') < close)
        return std::nullopt;
    const std::size_t open = line.find('[');
    if (open == kNowhere)
        return std::nullopt;
    // "k=[ab]" opens the section "ab". If the opening bracket stands behind the closing one, the
    // name runs from it to the end of the line, bracket included.
    return open < close ? line.substr(open + 1, close - open - 1) : line.substr(open);
}

void addKeyLine(IniSection& section, std::string_view line)
{
    // A position that is not found is the largest value, so a missing comment, tab or carriage
    // return drops out of the comparisons and of the minimum.
    const std::size_t equals = line.find('=');
    const std::size_t comment = line.find(';');
    if (equals == kNowhere || comment < equals)
        return;
    const std::size_t end = std::min({comment, line.find('\t'), line.find('\r')});
    // The value ends at the first semicolon, tab or carriage return: "0=1,2;x" gives "1,2". If a
    // tab comes before the equals sign, the line is not cut at all, and a later comment stays in
    // the value.
    const std::string_view upToEnd = end < equals ? line : line.substr(0, end);
    section.add(line.substr(0, equals), upToEnd.substr(equals + 1));
}

/// The number that the key spells, if it is written the way a list writes its entry numbers.
std::optional<std::size_t> entryNumber(std::string_view key)
{
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // Only the spelling that std::to_string() gives may count, since entry() looks numbers up by
    // it: "0" and "12" pass, while "01", "1a" and an empty key do not.
    if (error != std::errc() || end != key.data() + key.size() || (key.size() > 1 && key.front() == '0'))
        return std::nullopt;
    return number;
}

} // namespace

void IniSection::add(std::string_view key, std::string_view value)
{
    ++m_keyCount;
    // A number that came too early already sits in m_otherKeys, and its repeats must join it there
    // to keep their order. With the keys 1, 0, 1 only the 0 becomes an entry.
    if (entryNumber(key) == m_entries.size() && !m_otherKeys.contains(key))
        m_entries.push_back(value);
    else
        m_otherKeys[key].push_back(value);
}

std::optional<std::string_view> IniSection::value(std::string_view key, int occurrence) const
{
    const auto others = m_otherKeys.find(key);
    if (const auto number = entryNumber(key); number && *number < m_entries.size()) {
        if (occurrence <= 0 || others == m_otherKeys.end())
            return m_entries[*number];
        // The entry itself was occurrence 0, so the list in m_otherKeys starts at occurrence 1.
        // For a key given three times, occurrence 2 becomes index 1, the last value, and so does
        // any higher one.
        --occurrence;
    }
    if (others == m_otherKeys.end())
        return std::nullopt;
    return others->second[std::clamp(occurrence, 0, static_cast<int>(others->second.size()) - 1)];
}

std::optional<std::string_view> IniSection::entry(int number, int occurrence) const
{
    if (occurrence <= 0 && number >= 0 && number < std::ssize(m_entries))
        return m_entries[number];
    return value(std::to_string(number), occurrence);
}

CIniFileData::CIniFileData(QByteArray text) : m_text(std::move(text))
{
    std::string_view rest(m_text.constData(), m_text.size());
    IniSection* open = nullptr;
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        const std::string_view line = takeLine(rest);
        if (open)
            open->endLine = lineNumber;
        if (const auto name = headerName(line)) {
            // The pointer holds only until the next header: another section of the same name may
            // move the vector's elements, but `open` is set anew right then.
            open = &m_sections[*name].emplace_back();
            open->endLine = lineNumber;
        } else if (open) {
            addKeyLine(*open, line);
        }
    }
    for (const auto& [name, sections] : m_sections) {
        for (const IniSection& section : sections)
            m_keyCount += section.keyCount();
    }
}

const IniSection* CIniFileData::section(std::string_view name, std::string_view anchor) const
{
    const auto named = m_sections.find(name);
    if (named == m_sections.end())
        return nullptr;
    if (anchor.empty())
        return &named->second.front();
    const IniSection* anchorSection = section(anchor);
    if (!anchorSection)
        return nullptr;
    const auto found =
        std::ranges::lower_bound(named->second, anchorSection->endLine, {}, &IniSection::endLine);
    return found == named->second.end() ? nullptr : &*found;
}
