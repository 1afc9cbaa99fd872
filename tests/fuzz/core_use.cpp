#include "tests/fuzz/core_use.h"

void useParameters(CoreRig& rig, Dice& dice, int count)
{
    IMemAPI& api = rig.api();
    for (; count > 0; --count) {
        const auto block = short(dice.below(api.MAPI_blockCount()));
        IMemAPI::TSingleBaseAddress address;
        if (api.MAPI_parameterAddress(block, dice.below(dice.pick({4, 32, 128})), &address) != 0)
            continue;
        const auto [high, mid, low] = address;
        QString text;
        bool usable = false;
        bool editable = false;
        api.MAPI_parameterState(high, low, mid, &usable, &editable);
        for (const int kind : {IMemAPI::kValueText, IMemAPI::kParameterName})
            api.MAPI_queryText(mid, kind, &text, nullptr, rig.value(high, mid, low), 0, high, low);
        rig.setValue(high, mid, low,
                     dice.between(api.MAPI_minValue(high, low, mid), api.MAPI_maxValue(high, low, mid)));
    }
}

void useVoice(TransferRig& rig, Dice& dice, short bank, short voice)
{
    constexpr int kParameters = 40;
    constexpr int kMessages = 100;

    rig.data().voiceName(bank, voice);
    rig.data().loadToEditBuffer(bank, voice, false);
    useParameters(rig.core, dice, kParameters);
    rig.data().setCompareMode(true);
    rig.data().setCompareMode(false);
    rig.data().monitorEditBuffVoice(bank, voice);
    for (int sent = 0; sent < kMessages && rig.core.api().lockedMemory()->sendNextBulk(); ++sent) {
    }
    rig.data().stopBulkRequest();
    rig.data().storeEditBuffer(bank, voice);
    rig.core.port.takeSent();
}

void useAnyVoice(TransferRig& rig, Dice& dice)
{
    const auto bank = short(dice.below(kUserBanks));
    useVoice(rig, dice, bank, short(dice.below(rig.data().voiceCount(bank))));
}

Bytes damagedMessage(Mutator& mutator, const Bytes& sound)
{
    auto dump = zeph::sysex::parse(sound);
    const bool resealed = dump && mutator.oneIn(2);
    QByteArray bytes = toByteArray(resealed ? dump->data : sound);
    mutator.damage(bytes);
    if (!resealed)
        return toBytes(byteView(bytes));

    for (char& byte : bytes)
        byte &= 0x7F;
    if (mutator.oneIn(3))
        *mutator.pick({&dump->address.high, &dump->address.mid, &dump->address.low}) = mutator.below(128);
    return zeph::sysex::bulkDump(dump->device, dump->address, byteView(bytes));
}
