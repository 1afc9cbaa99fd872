/*
 * Answers questions about banks and stored voices by asking the memory front, and turns its
 * optional results into plain values: 0, an empty text or a default BankInfo when there is none.
 * Most calls take the front for a single question. Where several answers must agree, as in a walk
 * over the display banks, one front is held for the whole method. Renaming and initialising a
 * voice go the same way, and neither refreshes the proxies or sets a dirty flag here.
 */
#include "core/api/voice/voice_data_object.h"

using BankInfo = CVoiceBanks::BankInfo;

int VantoIMemAPIQObject::bankTableID(int part) const
{
    return memory()->bankTableId(part).value_or(0);
}

QString VantoIMemAPIQObject::bankName(short bank)
{
    return memory()->bankName(bank);
}

int VantoIMemAPIQObject::bankType(short bank)
{
    return memory()->categoryKind(bank);
}

bool VantoIMemAPIQObject::isBankEditable(short bank)
{
    return memory()->isBankEditable(bank);
}

int VantoIMemAPIQObject::voiceCount(short bank)
{
    const LockedMemory front = memory();
    const VCEMEM_INFO* category = front->voiceCategory(bank);
    return category ? category->voiceCount : 0;
}

QString VantoIMemAPIQObject::shortBankName(int msb, int lsb)
{
    return memory()->shortBankName(msb, lsb).value_or(QString());
}

QString VantoIMemAPIQObject::nthDisplayBank(short n, short& category, short& msb, short& lsb)
{
    const BankInfo bank = memory()->nthDisplayBank(n).value_or(BankInfo{});
    category = static_cast<short>(bank.index);
    msb = static_cast<short>(bank.msb);
    lsb = static_cast<short>(bank.lsb);
    // A category entry takes its name from the bank table by index; the other entries carry their
    // own.
    return bank.type == BankInfo::kCategoryType ? bankName(category) : bank.name;
}

QString VantoIMemAPIQObject::voiceName(short bank, short voice)
{
    return memory()->voiceName(bank, voice).value_or(QString());
}

QString VantoIMemAPIQObject::voiceNameCategory(short bank, short voice, QString& category)
{
    const auto texts = memory()->voiceNameCategory(bank, voice).value_or(CSynthMemory::VoiceNameCategory{});
    category = texts.category;
    return texts.name;
}

QString VantoIMemAPIQObject::voiceNameAndCategory(short msb, short lsb, short program, QString& category)
{
    const LockedMemory front = memory();
    // The first entry with both numbers wins, and the walk ends at the first n without an entry.
    // Without a match, category keeps what the caller had in it.
    for (int n = 0; const std::optional<BankInfo> bank = front->nthDisplayBank(n); ++n) {
        if (bank->msb != msb || bank->lsb != lsb)
            continue;
        if (bank->type == BankInfo::kCategoryType)
            return voiceNameCategory(static_cast<short>(bank->index), program, category);
        category.clear();
        return front->controller()->dispStyleText(bank->index, program);
    }
    return {};
}

void VantoIMemAPIQObject::setVoiceName(short bank, short voice, const QString& name)
{
    memory()->setVoiceName(bank, voice, name);
}

bool VantoIMemAPIQObject::initVoice(short bank, short voice)
{
    const LockedMemory front = memory();
    // With 128 voices, 0 to 127 pass. An unknown bank counts 0 voices, so it is refused here too.
    if (voice < 0 || voice >= voiceCount(bank) || front->categoryTemplate(bank).empty())
        return false;
    front->controller()->initVoice(bank, voice);
    return true;
}
