#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CIniFileJob;
class CPlugInBoardBlk;

/// A table from values, keyed as by `hexKey`, to texts.
struct DSOBJ {
    using Entry = std::pair<std::string_view, std::string_view>;

    QString name;
    int keyWidth = 0; ///< how many of the last value bytes form the key; 0 for all
    /// Key and text as views into the definition file, sorted by key. Of equal keys the first counts.
    std::vector<Entry> texts;
    /// What the boards add to a table of their names.
    std::map<std::string, QString> boardTexts;

    std::optional<QString> textOf(ByteView value) const;
};

/// Reads the display tables of a board file. Throws `DefinitionError`.
std::vector<DSOBJ> readBoardDispStyles(CIniFileJob& job);

/// Turns value bytes into the text that the user sees. Owned by the controller; read-only once loaded.
///
/// A style below 100 is a built-in arithmetic, one from 100 a table of the definition, and one from 500 a
/// table of the selected board.
class CDispStyle {
public:
    static constexpr int kFirstTableStyle = 100;
    static constexpr int kFirstBoardStyle = 500;

    bool load(const QString& file, const CPlugInBoardBlk& boards);

    int count() const { return static_cast<int>(m_tables.size()); }
    const DSOBJ* table(int index) const { return elementAt(m_tables, index); }

    /// None when the style has no text for the value. Without `boards` no board's table is found.
    std::optional<QString> text(int style, ByteView value, const CPlugInBoardBlk* boards) const;
    static std::optional<QString> builtinText(int kind, ByteView value);
    std::optional<QString> tableText(int style, ByteView value, const CPlugInBoardBlk* boards) const;

    /// The number in the first four bytes.
    static std::uint32_t bytesValue(ByteView value);

private:
    std::vector<DSOBJ> m_tables;
};
