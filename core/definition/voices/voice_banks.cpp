/*
 * Finds the bank that an MSB and LSB name and gets its texts and voice count through the
 * controller. load fills m_banks from parts.ini and remembers the controller; every query starts
 * with find, a linear search, and those that need a voice or program pass the entry's index on.
 * Until a load has filled the table find returns null, so no query follows the controller pointer
 * while it is still null.
 */
#include "core/definition/voices/voice_banks.h"

#include "core/definition/prm_ctrl.h"
#include "core/definition/reader/ini_file_job.h"

namespace {

std::optional<CVoiceBanks::BankInfo> readBank(TokenWalk tokens)
{
    CVoiceBanks::BankInfo bank;
    bank.type = wholeNumber(tokens.nextToken());
    bank.secondName = tokens.nextTokenString();
    bank.name = tokens.nextTokenString();
    bank.index = wholeNumber(tokens.nextToken());
    bank.msb = wholeNumber(tokens.nextToken());
    // The LSB is the sixth field; a line that ends before it yields no bank.
    if (tokens.atEnd())
        return std::nullopt;
    bank.lsb = wholeNumber(tokens.nextToken());
    return bank;
}

} // namespace

bool CVoiceBanks::load(CPrmCtrl& controller)
{
    m_controller = &controller;
    return tryLoad([&] {
        CIniFileJob job(controller.definitionFolder() + QStringLiteral("parts.ini"));
        job.requireSection("VoiceSelectType0");
        const int count = job.requireCount("CategoryNum");
        // Cleared only once the section and the count are there, so a failure before this keeps
        // the old banks.
        m_banks.clear();
        for (int entry = 1; entry <= count; ++entry) {
            if (const auto bank = readBank(TokenWalk(job.getString(entry).value_or(""))))
                m_banks.push_back(*bank);
        }
    });
}

const CVoiceBanks::BankInfo* CVoiceBanks::find(int msb, int lsb) const
{
    const auto found = std::ranges::find_if(
        m_banks, [&](const BankInfo& bank) { return bank.msb == msb && bank.lsb == lsb; });
    // Points into m_banks, so it holds only until the next load.
    return found == m_banks.end() ? nullptr : &*found;
}

std::optional<QString> CVoiceBanks::programText(int msb, int lsb, int program) const
{
    const BankInfo* bank = find(msb, lsb);
    if (!bank)
        return std::nullopt;
    if (bank->type == BankInfo::kCategoryType)
        return m_controller->voiceRowText(bank->index, program);
    // Programs count from 0 but are shown from 1, three characters wide: program 9 starts as " 10
    // ".
    return QString::asprintf("%3d ", program + 1) + m_controller->dispStyleText(bank->index, program);
}

std::optional<QString> CVoiceBanks::voiceName(int msb, int lsb, int program) const
{
    const BankInfo* bank = find(msb, lsb);
    return bank ? m_controller->voiceColumnText(bank->index, kHeaderNameColumn, program) : std::nullopt;
}

int CVoiceBanks::bankVoiceCount(int msb, int lsb) const
{
    const BankInfo* bank = find(msb, lsb);
    const VCEMEM_INFO* category = bank ? m_controller->voiceCategory(bank->index) : nullptr;
    return category ? category->voiceCount : 0;
}

std::optional<QString> CVoiceBanks::bankName(int msb, int lsb, int* position) const
{
    const BankInfo* bank = find(msb, lsb);
    if (!bank)
        return std::nullopt;
    // The entry is an element of m_banks, so the difference is its place from 0. An unknown bank
    // leaves the caller's value untouched.
    if (position)
        *position = static_cast<int>(bank - m_banks.data());
    return bank->name;
}

std::optional<int> CVoiceBanks::bankIndex(int msb, int lsb) const
{
    const BankInfo* bank = find(msb, lsb);
    return bank ? std::optional(bank->index) : std::nullopt;
}
