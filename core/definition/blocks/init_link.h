#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class CEditorBlk;
class CMidiFormat;

struct INITLINK {
    int addressList = 0;
    int valueMap = 0;
};

/// Where a target lies, relative to the parameter that drives it.
struct INITADRS_DATA {
    int midiType = 0;
    Bytes bits;
    Bytes mask;

    /// Byte by byte, (source AND mask) OR bits.
    Bytes targetOf(ByteView source) const;
};

using INITADRS = std::vector<INITADRS_DATA>;

/// What a target becomes. The three byte strings are `size` long.
struct INITDATAITEM {
    int size = 0;
    int assignStyle = 0;
    int displayStyle = 0;
    QString name;
    Bytes minimum;
    Bytes maximum;
    Bytes initial;

    bool keepsValue() const { return initial.empty() || initial.front() == 0xFF; }
};

struct INITDATA {
    bool send = false; ///< whether the module is told the targets' new values
    std::vector<INITDATAITEM> items;
};

/// The initial-data links: how the value of one parameter (an effect type, say) redefines others (its rows).
/// Owned by the editor blocks; read-only once loaded.
class CinitLink {
public:
    /// Address rule i goes with item i of the set.
    struct Match {
        const INITADRS& targets;
        const INITDATA& set;
    };

    bool load(const QString& file, const CMidiFormat& formats);

    /// What the value means for the link. A map may key a value on the byte before the source as well.
    std::optional<Match> find(CEditorBlk& blocks, int midiType, ByteView address, ByteView value,
                              int link) const;
    /// Where the targets of a link lie, whatever the value; null for an unknown link.
    const INITADRS* targetsOf(int link) const;

private:
    std::vector<INITLINK> m_links;
    std::vector<INITADRS> m_addressLists;
    std::vector<INITDATA> m_sets;
    std::vector<std::unordered_map<std::string_view, int>> m_valueMaps;
};
