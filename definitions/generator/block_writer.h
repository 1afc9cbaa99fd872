#pragma once

#include "definitions/generator/ini_file.h"

#include <map>
#include <string>
#include <vector>

namespace zeph {

/// The module has one MIDI type, under which every address is defined.
inline constexpr int kMidiType = 0;

inline constexpr int kFirstMainStyle = 100;
inline constexpr int kFirstBoardStyle = 500;

/// Collects the blocks of one definition file with the display styles, assign styles and links they use.
class BlockWriter {
public:
    /// Takes the number by which parameters refer to the file's first display table.
    explicit BlockWriter(int firstDisplayStyle);

    void add(const Block& block);

    void writeBlocksAndStyles(IniFile& file) const;
    /// Only the main file has links.
    void writeLinks(IniFile& file) const;

private:
    int displayStyle(const Spec& spec);
    int assignStyle(const Parameter& parameter);
    int linkNumber(const Block& block, const Parameter& source);
    Section caseSection(const Block& block, const Parameter& source, const std::vector<Spec>& specs);

    int m_firstDisplayStyle;
    SectionList m_blocks;
    SectionList m_displayTables;
    /// Spares writing out a table again for each parameter that shares it.
    std::map<const void*, int> m_displayStyles;
    SectionList m_codeLists;
    std::vector<std::string> m_assignStyles;
    SectionList m_linkTargets;
    SectionList m_linkCases;
    SectionList m_linkMaps;
    std::vector<std::string> m_links;
};

} // namespace zeph
