/*
 * Assembles INI text in memory. A `Section` gathers key lines, a `SectionList` numbers sections by
 * position, and an `IniFile` joins them under unique names.
 */
#include "definitions/generator/ini_file.h"

#include <stdexcept>

namespace zeph {

std::string hex(int number, int byteCount)
{
    std::string text;
    // Goes from the highest digit down and drops what does not fit: 300 is 0x12C and gives "2C" as
    // one byte.
    for (int digit = 2 * byteCount - 1; digit >= 0; --digit)
        text += "0123456789ABCDEF"[(number >> (4 * digit)) & 0xF];
    return text;
}

std::string hex(const Bytes& bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += hex(byte);
    return text;
}

std::string token(Address address)
{
    return hex(address.high) + hex(address.mid) + hex(address.low);
}

// An entry may itself hold commas, as one made by `tokens` does. No entries give just "size=0".
Section& Section::list(const std::vector<std::string>& entries)
{
    key("size", std::ssize(entries));
    for (std::size_t i = 0; i < entries.size(); ++i)
        key(std::to_string(i), entries[i]);
    return *this;
}

IniFile::IniFile(std::string_view title)
{
    m_text.append("; ").append(title).append(
        "\n; Generated from the module's tables when the editor was built.\n");
}

void IniFile::add(const std::string& name, const Section& section)
{
    // Checked before the text grows, so a refused section leaves nothing behind.
    if (!m_names.insert(name).second)
        throw std::logic_error("two sections are named " + name);
    m_text += "\n[" + name + "]\n" + section.text();
}

int SectionList::add(std::string name, Section section)
{
    m_names.push_back(std::move(name));
    m_sections.push_back(std::move(section));
    return static_cast<int>(m_names.size()) - 1;
}

int SectionList::share(std::string_view kind, std::string_view hint, Section section)
{
    // The key lines identify a section, and the number stored is the position that `add` will give
    // it. A later section with the same keys adds nothing, and its hint is dropped.
    const auto [entry, isNew] = m_positions.emplace(section.text(), static_cast<int>(m_names.size()));
    if (isNew)
        add(std::string(kind).append(" ").append(std::to_string(entry->second)).append(" ").append(hint),
            std::move(section));
    return entry->second;
}

// `head` is a copy, so the list keys can be appended to it without changing the caller's section.
void SectionList::write(IniFile& file, const std::string& listName, Section head) const
{
    file.add(listName, head.list(m_names));
    for (std::size_t i = 0; i < m_names.size(); ++i)
        file.add(m_names[i], m_sections[i]);
}

} // namespace zeph
