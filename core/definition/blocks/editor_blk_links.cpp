// How a parameter's value redefines the parameters that it drives.

#include "core/definition/blocks/editor_blk.h"

namespace {

/// The one target of which the module is told a value that a link kept or clamped: 47 xx 06, a drum key's
/// wave.
bool isSentWhenKept(ByteView address)
{
    return address.size() >= 3 && address[0] == 0x47 && address[2] == 0x06;
}

void describe(ParamRepeat& repeat, const INITDATAITEM& item)
{
    copyClipped(item.minimum, repeat.minimum);
    copyClipped(item.maximum, repeat.maximum);
    repeat.assignStyle = item.assignStyle;
    repeat.displayStyle = item.displayStyle;
    repeat.name = item.name;
}

} // namespace

void CEditorBlk::followLink(int midiType, ByteView address, ByteView value, int link,
                            Redefinition redefinition)
{
    const auto match = m_links.find(*this, midiType, address, value, link);
    if (!match)
        return;
    for (std::size_t i = 0; i < std::min(match->targets.size(), match->set.items.size()); ++i) {
        const INITDATAITEM& item = match->set.items[i];
        const Bytes targetAddress = match->targets[i].targetOf(address);
        const auto target = findParam(match->targets[i].midiType, targetAddress);
        if (!target || item.size == 0 || item.size > target->param->loadedSize)
            continue;
        describe(target->description(), item);
        if (redefinition == Redefinition::WithValues)
            redefineParam(*target, targetAddress, item, match->set.send);
        else
            target->param->size = item.size;
    }
}

void CEditorBlk::redefineParam(const ParamRef& target, ByteView address, const INITDATAITEM& item, bool send)
{
    const ByteSpan value = ByteSpan(target.block->editImage).subspan(target.position, item.size);
    if (item.keepsValue()) {
        if (target.param->size == 1)
            value[0] = std::min(std::max(value[0], item.minimum[0]), item.maximum[0]);
        send = send && isSentWhenKept(address);
    } else {
        copyClipped(item.initial, value);
        copyClipped(item.initial, ByteSpan(target.block->compareImage).subspan(target.position));
    }
    if (send)
        sendParam(target.block->messageFormat, address, value);
}

bool CEditorBlk::applyAssignRule(int midiType, ByteView address, ByteView value, int link)
{
    if (link == kNoLink)
        return false;
    followLink(midiType, address, value, link, Redefinition::TablesOnly);
    return true;
}

std::vector<Bytes> CEditorBlk::linkTargets(int midiType, ByteView address)
{
    const auto source = findParam(midiType, address);
    const INITADRS* rules =
        source && source->param->link != kNoLink ? m_links.targetsOf(source->param->link) : nullptr;
    std::vector<Bytes> targets;
    for (const INITADRS_DATA& rule : rules ? *rules : INITADRS()) {
        if (rule.midiType == midiType)
            targets.push_back(rule.targetOf(address));
    }
    return targets;
}

void CEditorBlk::applyAllAssignRules()
{
    for (const BLK& block : m_blocks) {
        for (const BLKPRM& param : block.parameters) {
            if (param.link != kNoLink)
                applyAssignRuleToRepeats(block, param);
        }
    }
}

void CEditorBlk::applyAssignRuleToRepeats(const BLK& block, const BLKPRM& param)
{
    Bytes address = param.address;
    const auto apply = [&] {
        if (const ByteView value = paramPointer(block.midiType, address); !value.empty())
            applyAssignRule(block.midiType, address, value, param.link);
    };
    const BLKADRINFO& info = block.addressInfos[param.infoIndex];
    if (info.low == info.high)
        return apply();
    for (std::size_t i = address.size(); i-- > 0;) {
        if (info.low[i] == info.high[i])
            continue;
        for (int byte = info.low[i]; byte <= info.high[i]; ++byte) {
            address[i] = static_cast<std::uint8_t>(byte);
            apply();
        }
    }
}
