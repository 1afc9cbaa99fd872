/*
 * Reads, for each kind of bank, a list of block addresses and hands them out by bank and index.
 * Unknown numbers give an empty list or null.
 */
#include "core/definition/voices/blk_adrs.h"

#include "core/definition/reader/ini_file_job.h"

bool CBlkAdrs::load(const QString& file, const CMidiFormat& formats)
{
    // Emptied first, so that a load that breaks off does not leave the previous lists in place.
    m_banks.clear();
    return tryLoad([&] {
        CIniFileJob job(file);
        m_banks = job.requireSections("bank_block_adrs_list", [&] {
            return job.requireEntries([&](TokenWalk& tokens) { return formats.requireAddress(job, tokens); });
        });
    });
}

std::span<const LIBVCEDATA_ADRS> CBlkAdrs::blocks(int bank) const
{
    const LIBVCEDATA* list = elementAt(m_banks, bank);
    return list ? *list : std::span<const LIBVCEDATA_ADRS>();
}

const LIBVCEDATA_ADRS* CBlkAdrs::blockAddress(int bank, int index) const
{
    const auto list = blocks(bank);
    return elementAt(list, index);
}
