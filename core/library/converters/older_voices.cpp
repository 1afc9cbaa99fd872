#include "core/library/converters/older_voices.h"

namespace w7e {
namespace {

/// What the shared block has gained since both older editors.
const NewFields kNewInShared{
    {0x1B, 1, 1},   // arpeggio velocity limits: all velocities
    {0x1C, 1, 127}, //
    {0x1F, 1, 0},   // change timing: at once
    {0x20, 1, 2},   // quantize value: sixteenths
    {0x26, 1, 1},   // swing: the centre, 128
    {0x27, 1, 0},   //
    {0x2C, 8, 127}, // arpeggio sub-functions 2 to 5: no type
    {0x50, 2, 0},   // reserved
};

/// Fills a newer block from the start of `from` and returns what follows the older block there.
ByteView expand(ByteView from, const NewFields& newFields, ByteSpan block)
{
    std::size_t filled = 0;
    const auto copyUpTo = [&](std::size_t end) {
        std::ranges::copy(from.first(end - filled), block.subspan(filled).begin());
        from = from.subspan(end - filled);
    };
    for (const NewField& field : newFields) {
        copyUpTo(field.at);
        std::ranges::fill(block.subspan(field.at, field.length), field.value);
        filled = field.at + field.length;
    }
    copyUpTo(block.size());
    return from;
}

/// The older editors name an arpeggio by a bank byte and a number byte; it is one 14-bit number now.
void translateArpeggio(ByteSpan shared, const std::vector<int>& arpeggioBanks)
{
    constexpr int kBankSize = 128;
    constexpr int kUserBank = 2;
    constexpr int kFirstUserType = 64 * kBankSize;

    const int bank = shared[kArpeggioType];
    const int number = shared[kArpeggioType + 1];
    const int index = bank * kBankSize + number;
    int type = 0;
    if (bank == kUserBank)
        type = kFirstUserType + number;
    else if (const int* first = elementAt(arpeggioBanks, index / kBankSize))
        type = *first + index % kBankSize;

    shared[kArpeggioType - 1] = 0;
    write14(shared, kArpeggioType, type);
}

void convertVoice(const OlderEditor& editor, const OlderRecord& record, ByteView from, ByteSpan to)
{
    const ByteSpan shared = to.first(kSharedSize);
    const ByteSpan common = to.subspan(kSharedSize, record.commonSize);
    const ByteSpan parts = to.subspan(kSharedSize + record.commonSize, record.partCount * record.partSize);

    from = expand(from, kNewInShared, shared);
    from = expand(from, record.newInCommon, common).subspan(editor.droppedAfterCommon);
    for (std::size_t part = 0; part < record.partCount; ++part)
        from = expand(from, record.newInPart, parts.subspan(part * record.partSize, record.partSize));

    translateArpeggio(shared, editor.arpeggioBanks);
    if (record.translate)
        record.translate(common, parts);
}

} // namespace

void convertVoices(const OlderEditor& editor, ByteView in, ByteSpan out)
{
    for (const OlderBank& bank : editor.banks) {
        for (std::size_t voice = 0; voice < bank.voices; ++voice) {
            const ByteView from = in.subspan(bank.offset + voice * bank.stride, bank.stride);
            std::ranges::copy(from.first(kNameLength),
                              out.subspan(bank.target.names + voice * kNameStride).begin());
            convertVoice(editor, *bank.record, from,
                         out.subspan(bank.target.records + voice * bank.target.stride));
        }
    }
}

} // namespace w7e
