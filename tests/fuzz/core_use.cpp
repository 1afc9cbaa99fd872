/*
 * Puts a core through what an editor would ask of it, with randomly chosen voices, parameters and
 * values. The fuzz tests call these functions after feeding damaged input, so most results are
 * dropped: what counts is that the calls get through. The larger routines build on useVoice and
 * useParameters. Transfers are started, advanced a limited number of steps and then stopped, so
 * that none runs on into the next input.
 */
#include "tests/fuzz/core_use.h"

void useParameters(CoreRig& rig, Dice& dice, int count)
{
    IMemAPI& api = rig.api();
    for (; count > 0; --count) {
        const auto block = short(dice.below(api.MAPI_blockCount()));
        IMemAPI::TSingleBaseAddress address;
        // The index is drawn below 4, 32 or 128, so that short blocks are hit as well as long
        // ones. One that the block does not have is skipped but still uses up one of the count.
        if (api.MAPI_parameterAddress(block, dice.below(dice.pick({4, 32, 128})), &address) != 0)
            continue;
        const auto [high, mid, low] = address;
        QString text;
        bool usable = false;
        bool editable = false;
        // Mind the argument order: the state and the limits take high, low, mid, whereas the text
        // query takes mid first and high and low at its end.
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
    // The order matters: the voice is loaded, edited and compared in the edit buffer, and stored
    // back last, so later calls meet the random values.
    rig.data().loadToEditBuffer(bank, voice, false);
    useParameters(rig.core, dice, kParameters);
    rig.data().setCompareMode(true);
    rig.data().setCompareMode(false);
    rig.data().monitorEditBuffVoice(bank, voice);
    // Ends when there is nothing more to send, or after 100 steps. The memory is locked anew for
    // each step.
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
    // A message that does not parse as a dump cannot be resealed, so the dump is dereferenced
    // below only when there is one.
    const bool resealed = dump && mutator.oneIn(2);
    QByteArray bytes = toByteArray(resealed ? dump->data : sound);
    mutator.damage(bytes);
    if (!resealed)
        return toBytes(byteView(bytes));

    // Data bytes of a MIDI message have the top bit clear, so 0xF7 becomes 0x77 instead of ending
    // the message early.
    for (char& byte : bytes)
        byte &= 0x7F;
    // Sends the content to another address in one of three resealed dumps, with a byte that is
    // still valid.
    if (mutator.oneIn(3))
        *mutator.pick({&dump->address.high, &dump->address.mid, &dump->address.low}) = mutator.below(128);
    return zeph::sysex::bulkDump(dump->device, dump->address, byteView(bytes));
}

void useDefinition(TransferRig& rig, Dice& dice, const QString& library)
{
    constexpr int kAnswers = 100;
    constexpr int kBoards = 8;

    for (const short bank : {kNormalBank, kDrumBank, kPluginBank})
        useVoice(rig, dice, bank, 0);
    for (int board = 0; board < kBoards; ++board) {
        rig.core.setValue(0x4C, 0x20, 0x40, board);
        useParameters(rig.core, dice, kBoards);
    }
    short category = 0;
    short msb = 0;
    short lsb = 0;
    QString text;
    // The table has no count to ask for; the first empty name marks its end.
    for (short n = 0; !rig.data().nthDisplayBank(n, category, msb, lsb).isEmpty(); ++n)
        rig.data().voiceNameAndCategory(msb, lsb, short(dice.below(kLargestBank)), text);

    rig.data().requestUserVoiceBulk(dice.pick({kDrumBank, kPluginBank}));
    rig.answer(kAnswers);
    rig.data().sendUserVoiceBulk(dice.below(kAllBanks + 1));
    rig.answer();
    for (int sent = 0; sent < kAnswers && rig.core.api().lockedMemory()->sendNextBulk(); ++sent) {
    }
    rig.data().stopBulkRequest();

    // The lock is held for both steps, so that nothing else that locks the memory comes between
    // saving and reading back.
    const LockedMemory memory = rig.core.api().lockedMemory();
    if (memory->saveLibraryFile(library))
        memory->openLibraryFile(library);
}

std::optional<short> useImportFile(TransferRig& rig, Dice& dice, const QString& path)
{
    const auto file = rig.data().loadImportFile(path);
    if (!file)
        return std::nullopt;
    // May be one past the last user bank, and the voice may lie beyond the end of its bank, so the
    // calls below also get places that do not exist.
    const auto bank = short(dice.below(kUserBanks + 1));
    const auto voice = short(dice.below(kLargestBank));
    rig.data().importVoiceName(file, bank, voice);
    rig.data().copyToClipboard(bank, voice, short(voice + dice.below(3)), file);
    rig.data().monitorImportVoice(file, bank, voice);
    rig.data().copyToMainVoices(file, bank, voice, bank, 0, true);
    rig.data().closeImportFile(file);
    return bank;
}
