#pragma once

#include <QByteArray>

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The keys of one section. Texts are views into the file that the section belongs to.
class IniSection {
public:
    /// The line of the next header, or the file's last line.
    int endLine = 0;

    void add(std::string_view key, std::string_view value);
    int keyCount() const { return m_keyCount; }

    /// The value of occurrence `occurrence` (from 0) of the key, else of the nearest earlier one.
    std::optional<std::string_view> value(std::string_view key, int occurrence) const;
    std::optional<std::string_view> entry(int number, int occurrence) const;

private:
    // Nearly every line of a definition is an entry "0", "1", ... in order; those need no hashing.
    std::vector<std::string_view> m_entries;
    std::unordered_map<std::string_view, std::vector<std::string_view>> m_otherKeys;
    int m_keyCount = 0;
};

/// A parsed definition file. Immutable, so any thread may read it.
class CIniFileData {
public:
    explicit CIniFileData(QByteArray text);

    /// The first section of that name (given without brackets); with an anchor, the first one that follows
    /// the anchor section. Null when there is none.
    const IniSection* section(std::string_view name, std::string_view anchor = {}) const;
    /// The keys of all sections together.
    int keyCount() const { return m_keyCount; }

private:
    QByteArray m_text;
    int m_keyCount = 0;
    std::unordered_map<std::string_view, std::vector<IniSection>> m_sections;
};
