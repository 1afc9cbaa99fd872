#include "core/definition/rules/copy_prm_info.h"

#include "core/definition/reader/ini_file_job.h"

namespace {

/// One address for each slot, from the base address that the key gives.
std::vector<Bytes> readSlotAddresses(const CIniFileJob& job, std::string_view key, ByteView step,
                                     int slotCount)
{
    TokenWalk tokens = job.requireTokens(key);
    tokens.nextToken(); // all slot addresses have the MIDI type of "repeat_address"
    Bytes address = tokens.nextTokenBytes(static_cast<int>(step.size()));
    std::vector<Bytes> addresses;
    for (int slot = 0; slot < slotCount; ++slot) {
        addresses.push_back(address);
        addBigEndian(address, step);
    }
    return addresses;
}

BANK_INFO readBank(TokenWalk& tokens)
{
    return {static_cast<std::uint8_t>(tokens.nextTokenHex()),
            static_cast<std::uint8_t>(tokens.nextTokenHex()), tokens.nextTokenInt(),
            tokens.nextTokenString()};
}

COPY_PRM_DATA readCopyTable(CIniFileJob& job, const QString& name, int addressLength)
{
    job.requireSection("Info" + name.toLatin1().toStdString());
    TokenWalk steps = job.requireTokens("repeat_address");
    return {name, steps.nextTokenBytes(addressLength), steps.nextTokenBytes(addressLength),
            job.requireEntries([&](TokenWalk& tokens) { return readCopyPair(job, tokens, addressLength); },
                               "copy_param_size")};
}

} // namespace

CopyPair readCopyPair(const CIniFileJob& job, TokenWalk& tokens, int addressLength)
{
    const auto address = [&] {
        const int midiType = tokens.nextTokenInt();
        if (tokens.atEnd())
            job.fail("an entry lacks an address");
        return PRM_ADDRESS{midiType, tokens.nextTokenBytes(addressLength)};
    };
    return {address(), address()};
}

bool CCopyPrmInfo::load(const QString& file, const CMidiFormat& formats)
{
    *this = {};
    CIniFileJob job(file);
    if (job.selectSection("PrmCopyInfo") && !tryLoad([&] { loadSection(job, formats); }))
        *this = {};
    return job.isValid();
}

void CCopyPrmInfo::loadSection(CIniFileJob& job, const CMidiFormat& formats)
{
    const int slotCount = job.requireCount("repeat_cnt");
    TokenWalk repeat = job.requireTokens("repeat_address");
    const auto [midiType, step] = formats.requireAddress(job, repeat);
    m_slotMidiType = midiType;
    m_bankMsbs = readSlotAddresses(job, "BankMSB", step, slotCount);
    m_bankLsbs = readSlotAddresses(job, "BankLSB", step, slotCount);
    m_triggers = readSlotAddresses(job, "Trigger", step, slotCount);
    m_banks = job.requireEntries(readBank, "bank_size");
    for (const BANK_INFO& bank : m_banks) {
        if (tableNamed(bank.name) < 0)
            m_tables.push_back(readCopyTable(job, bank.name, static_cast<int>(step.size())));
    }
}

int CCopyPrmInfo::tableNamed(const QString& name) const
{
    const auto found = std::ranges::find(m_tables, name, &COPY_PRM_DATA::name);
    return found == m_tables.end() ? -1 : static_cast<int>(found - m_tables.begin());
}

const BANK_INFO* CCopyPrmInfo::findBank(std::uint8_t msb, std::uint8_t lsb) const
{
    const auto found = std::ranges::find_if(
        m_banks, [&](const BANK_INFO& bank) { return bank.msb == msb && bank.lsb == lsb; });
    return found == m_banks.end() ? nullptr : &*found;
}

int CCopyPrmInfo::triggerIndex(int midiType, ByteView address) const
{
    const auto found = std::ranges::find(m_triggers, toBytes(address));
    return midiType != m_slotMidiType || found == m_triggers.end()
               ? -1
               : static_cast<int>(found - m_triggers.begin());
}

int CCopyPrmInfo::bankNumber(std::uint8_t msb, std::uint8_t lsb) const
{
    const BANK_INFO* bank = findBank(msb, lsb);
    return bank ? bank->number : -1;
}

int CCopyPrmInfo::copyDataIndex(std::uint8_t msb, std::uint8_t lsb) const
{
    // Every listed bank has its table, or nothing would have loaded.
    const BANK_INFO* bank = findBank(msb, lsb);
    return bank ? tableNamed(bank->name) : -1;
}

std::optional<std::vector<CopyPair>> CCopyPrmInfo::expandCopyData(int table, int slot) const
{
    const COPY_PRM_DATA* data = elementAt(m_tables, table);
    if (!data)
        return std::nullopt;
    std::vector<CopyPair> pairs = data->pairs;
    for (CopyPair& pair : pairs) {
        for (int i = 0; i < slot; ++i)
            pair.advance(data->sourceStep, data->targetStep);
    }
    return pairs;
}
