#pragma once

#include "core/definition/midi/midi_format.h"

#include <QString>

#include <span>
#include <vector>

using LIBVCEDATA_ADRS = PRM_ADDRESS;
using LIBVCEDATA = std::vector<LIBVCEDATA_ADRS>;

/// For each kind of bank, the blocks of one voice in the order of library files: one entry for each dump
/// message. Owned by the controller; read-only once loaded.
class CBlkAdrs {
public:
    bool load(const QString& file, const CMidiFormat& formats);

    /// Empty for an unknown kind of bank.
    std::span<const LIBVCEDATA_ADRS> blocks(int bank) const;
    int blockCount(int bank) const { return static_cast<int>(blocks(bank).size()); }
    /// Null when there is no such block.
    const LIBVCEDATA_ADRS* blockAddress(int bank, int index) const;

private:
    std::vector<LIBVCEDATA> m_banks;
};
