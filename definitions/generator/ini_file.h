#pragma once

#include "definitions/module.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zeph {

/// Upper-case hexadecimal, two digits a byte.
std::string hex(int number, int byteCount = 1);
std::string hex(const Bytes& bytes);

inline std::string token(std::string_view text)
{
    return std::string(text);
}
inline std::string token(long number)
{
    return std::to_string(number);
}
std::string token(Address address);

/// Texts, numbers and addresses as one comma-separated value.
template <typename First, typename... Rest>
std::string tokens(const First& first, const Rest&... rest)
{
    std::string value = token(first);
    (value.append(",").append(token(rest)), ...);
    return value;
}

/// The key lines of a section.
class Section {
public:
    template <typename... Values>
    Section& key(std::string_view name, const Values&... values)
    {
        m_text.append(name).append("=").append(tokens(values...)).append("\n");
        return *this;
    }

    /// The key "size", then the entries under the keys 0, 1 and so on.
    Section& list(const std::vector<std::string>& entries);

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

class IniFile {
public:
    /// The title becomes the comment at the top.
    explicit IniFile(std::string_view title);

    /// Throws for a name that the file already has: the reader would find only the first section.
    void add(const std::string& name, const Section& section);

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    std::set<std::string> m_names;
};

/// A section that lists other sections, which the file refers to by their positions in it.
class SectionList {
public:
    /// Gives the section's position.
    int add(std::string name, Section section);
    /// As `add`, but a section with the same keys as an earlier one gets that one's position. The position is
    /// made part of the name, so the name need not be unique.
    int share(std::string_view kind, std::string_view hint, Section section);

    /// Writes the list, after the keys of `head`, and then the listed sections.
    void write(IniFile& file, const std::string& listName, Section head = {}) const;

private:
    std::vector<std::string> m_names;
    std::vector<Section> m_sections;
    std::map<std::string, int> m_positions;
};

} // namespace zeph
