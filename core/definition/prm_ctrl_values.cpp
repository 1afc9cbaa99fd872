// The controller's value road: from numbers and texts to device bytes and back.

#include "core/definition/midi/midi_ctrl.h"
#include "core/definition/prm_ctrl.h"

#include <bit>

namespace {

constexpr int kMaskWidth = 32;
constexpr int kMaxMaskBitsSet = 8;
constexpr std::array kMaskBitsNeverSet{18, 19};

bool isMaskBit(int bit)
{
    return bit >= 0 && bit < kMaskWidth;
}

} // namespace

bool CPrmCtrl::setParamData(int type, ByteView address, ByteView data)
{
    return m_blocks.setParamData(type, address, data);
}

CEditorBlk::WriteResult CPrmCtrl::writeParam(int type, ByteView address, ByteView data,
                                             CEditorBlk::WriteOptions options)
{
    const CEditorBlk::WriteResult result = m_blocks.writeParam(type, address, data, options);
    // Runs after the block write, so the special functions find the new bytes in place, and it
    // runs whatever the write's result was.
    m_specialFunctions.apply(*this, type, address);
    return result;
}

bool CPrmCtrl::applyAssignRule(int type, ByteView address)
{
    const auto found = m_blocks.findParam(type, address);
    // The rule is worked out from the bytes now in the edit image, so a caller that wants a new
    // value to count has to store it first.
    return found && m_blocks.applyAssignRule(type, address, found->editBytes(), found->param->link);
}

std::optional<BlockWords> CPrmCtrl::blockImages(int block) const
{
    return block >= 0 && block < m_blocks.blockCount() ? std::optional(BlockWords()) : std::nullopt;
}

std::optional<Bytes> CPrmCtrl::decodeValue(int type, ByteView address, ByteView device)
{
    const auto info = paramInfo(type, address);
    return info ? m_assignStyles.decode(info->assignStyle, device) : std::nullopt;
}

std::optional<Bytes> CPrmCtrl::encodeValue(int type, ByteView address, ByteView value)
{
    const auto info = paramInfo(type, address);
    return info ? m_assignStyles.encode(info->assignStyle, value) : std::nullopt;
}

std::optional<Bytes> CPrmCtrl::minValueBytes(int type, ByteView address)
{
    const auto info = paramInfo(type, address);
    return info ? m_assignStyles.minBytes(info->assignStyle, info->minimum) : std::nullopt;
}

std::optional<Bytes> CPrmCtrl::maxValueBytes(int type, ByteView address)
{
    const auto info = paramInfo(type, address);
    return info ? m_assignStyles.maxBytes(info->assignStyle, info->maximum) : std::nullopt;
}

std::optional<QString> CPrmCtrl::valueText(int type, ByteView address, ByteView value)
{
    const auto info = paramInfo(type, address);
    return info ? m_displayStyles.text(info->displayStyle, value, &m_boards) : std::nullopt;
}

QString CPrmCtrl::dispStyleText(int table, int value) const
{
    const DSOBJ* texts = m_displayStyles.table(table);
    // The table is searched by bytes, so the number is first brought to the width of the table's
    // keys. A value without an entry gives an empty text.
    return texts ? texts->textOf(intToBytes(texts->keyWidth, value)).value_or(QString()) : QString();
}

int CPrmCtrl::readValue(ParamAddress address, int type)
{
    const auto found = m_blocks.findParam(type, address);
    const auto value =
        found ? m_assignStyles.decode(found->description().assignStyle, found->editBytes()) : std::nullopt;
    // A result of 0 can mean a stored 0 or an unreadable parameter; callers that must tell them
    // apart need `decodeValue`.
    return value ? bytesToInt(*value) : 0;
}

bool CPrmCtrl::writeValue(ParamAddress address, int value, int type)
{
    const auto info = paramInfo(type, address);
    // The number goes through the same style that `readValue` decodes with, so the two are
    // counterparts. When the address is no parameter or the style refuses the value, nothing is
    // stored or sent.
    const auto device =
        info ? m_assignStyles.encode(info->assignStyle, intToBytes(info->size, value)) : std::nullopt;
    if (!device)
        return false;
    const auto result = writeParam(type, address, *device, {.applyRules = true, .send = true});
    // The block write reports that the parameter drives others but leaves their redefinition to
    // this call. It follows the special functions, which `writeParam` has already run, and its
    // result becomes the caller's.
    if (result == CEditorBlk::WriteResult::WrittenWithRules)
        return m_blocks.applyAssignRule(type, address, *device, info->link);
    return result == CEditorBlk::WriteResult::Written;
}

bool CPrmCtrl::maskBit(int bit)
{
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. The shift binds tighter than the `&`, so bit 31 of a negative number is
    // read correctly too.
    return isMaskBit(bit) && (readValue(kMaskParameter) >> bit & 1) != 0;
}

void CPrmCtrl::setMaskBit(int bit, bool on)
{
    if (!isMaskBit(bit))
        return;
    // Unsigned, so that bit 31 can be set and cleared like the others.
    auto mask = static_cast<std::uint32_t>(readValue(kMaskParameter));
    // Bits 18 and 19 are cleared even when asked to be on. With bits 0 to 7 set the count is 8, so
    // a request for bit 8 leaves the mask as it is, while clearing bit 3 makes room for one more.
    if (!on || std::ranges::count(kMaskBitsNeverSet, bit) != 0)
        mask &= ~(1U << bit);
    else if (std::popcount(mask) < kMaxMaskBitsSet)
        mask |= 1U << bit;
    // The mask is written and the notice queued even when the limit left it unchanged, so a
    // listener that asks `maskBit` again gets the real state.
    if (writeValue(kMaskParameter, static_cast<int>(mask)))
        notifyChanged(virtualAddress(VirtualParameter::MaskBit, bit));
}

void CPrmCtrl::clearMaskBits1819()
{
    for (const int bit : kMaskBitsNeverSet)
        setMaskBit(bit, false);
}

bool CPrmCtrl::applyCopyTriggers()
{
    bool anyReset = false;
    for (const Bytes& address : m_copyParameters.triggerAddresses()) {
        const ByteSpan trigger = paramPointer(m_copyParameters.slotMidiType(), address);
        if (trigger.empty())
            return false;
        // The call stands on the left of the `||` so that it runs for each trigger reached. The
        // other way round, the first reset would keep later slots from being examined.
        anyReset = resetSlotWithUnknownBank(address, trigger) || anyReset;
    }
    return anyReset;
}

bool CPrmCtrl::resetSlotWithUnknownBank(ByteView triggerAddress, ByteSpan trigger)
{
    const CCopyPrmInfo& rules = m_copyParameters;
    const int type = rules.slotMidiType();
    const int slot = rules.triggerIndex(type, triggerAddress);
    // Both lookups are dereferenced directly, so the address passed in has to be one of the rules'
    // own trigger addresses, as it is in `applyCopyTriggers`.
    const Bytes& msbAddress = *rules.bankMsbAddress(slot);
    const Bytes& lsbAddress = *rules.bankLsbAddress(slot);
    const ByteSpan msb = paramPointer(type, msbAddress);
    const ByteSpan lsb = paramPointer(type, lsbAddress);
    // Looks at no more bytes than the trigger has, so a one-byte trigger makes only the first byte
    // of the bank parameter count.
    const auto number = [&](ByteView bytes) {
        return static_cast<std::uint8_t>(bytesToInt(clippedSpan(bytes, 0, std::ssize(trigger))));
    };
    // The empty checks come first because the code below writes to element 0 of both spans and
    // takes the first bank of the list. A slot whose bank is known is left alone.
    if (msb.empty() || lsb.empty() || rules.banks().empty() || rules.findBank(number(msb), number(lsb)))
        return false;

    // The spans lie over the stored bytes, so these assignments change the parameters in place.
    // They bypass `writeParam`, so no special function runs, and the module has to be told
    // separately.
    msb[0] = rules.banks().front().msb;
    lsb[0] = rules.banks().front().lsb;
    trigger[0] = 0;
    CMidiCtrl midi(*this);
    // The bank goes out before the trigger, so the module already has the new bank when the
    // trigger's 0 arrives. The send results are not used: the slot counts as reset even without a
    // port.
    midi.sendParameterChange(type, msbAddress, msb);
    midi.sendParameterChange(type, lsbAddress, lsb);
    midi.sendParameterChange(type, triggerAddress, trigger);
    return true;
}
