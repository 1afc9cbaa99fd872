/*
 * Turns a MIDI type and address into a parameter's place in the block images, then reads, stores
 * or sends the bytes there. An address first selects a range of the main blocks through an index
 * by type and first byte, then a parameter by its first-repeat address; only after that may a
 * selected board's block replace the main one. Loading rebuilds the range index and empties the
 * cache of found parameters, since both hold pointers into the block table.
 */
#include "core/definition/blocks/editor_blk.h"

#include "core/definition/blocks/block_reader.h"
#include "core/definition/boards/plug_in_board_blk.h"
#include "core/definition/midi/midi_ctrl.h"
#include "core/definition/reader/ini_file_job.h"
#include "core/definition/reader/loaded_aside.h"

#include <optional>

namespace {

// The first byte fills the low eight bits, so type 2 with byte 0x10 gives 0x210.
int rangeKey(int midiType, int firstByte)
{
    return midiType << 8 | firstByte;
}

constexpr std::size_t kLongestIndexedAddress = 4;

/// The MIDI type, the length and up to four bytes of an address in one number.
std::optional<std::uint64_t> indexKey(int midiType, ByteView address)
{
    if (address.size() > kLongestIndexedAddress || midiType < 0)
        return std::nullopt;
    // The length is part of the key because unused bytes read as zero: without it, 10 and 10 00
    // would collide.
    std::uint64_t key = std::uint64_t(unsigned(midiType)) << 40 | std::uint64_t(address.size()) << 32;
    for (std::size_t i = 0; i < address.size(); ++i)
        key |= std::uint64_t(address[i]) << (8 * i);
    return key;
}

} // namespace

void CEditorBlk::setContext(const CPrmCtrl* controller, const CMidiFormat* formats)
{
    m_controller = controller;
    m_formats = formats;
}

bool CEditorBlk::load(const QString& file, bool aside)
{
    // The links need only the formats.
    std::optional<LoadedAside<CinitLink>> links;
    if (aside)
        links.emplace([file, formats = m_formats](CinitLink& loaded) { return loaded.load(file, *formats); });
    const bool blocksRead = tryLoad([&] {
        CIniFileJob job(file);
        m_settings = readEditorSettings(job, *m_formats);
        m_blocks = readBlockList(job, *m_formats, aside);
    });
    // Runs whether or not the read succeeded, so that the index describes the table now in
    // m_blocks.
    indexRanges();
    const EditorSettings::SoloMute& parts = m_settings.soloMute;
    // A mode that is off gets an empty list; otherwise every flag starts cleared, whatever was set
    // before the load.
    m_solo.flags.assign(parts.soloMode ? parts.flagCount : 0, false);
    m_mute.flags.assign(parts.muteMode ? parts.flagCount : 0, false);
    if (!blocksRead)
        return false;
    // Links count only once the blocks are read: a failed block list returns above without taking
    // them.
    return links ? links->take(m_links) : m_links.load(file, *m_formats);
}

void CEditorBlk::indexRanges()
{
    {
        const std::scoped_lock lock(m_paramIndex->mutex);
        m_paramIndex->found.clear();
    }
    m_ranges.clear();
    for (BLK& block : m_blocks) {
        for (const BLKADRINFO& info : block.addressInfos) {
            if (!info.isDefined())
                continue;
            // A range from 10 to 12 is entered under three keys. The counter is an int, so an end
            // of FF still stops the loop.
            for (int firstByte = info.start.front(); firstByte <= info.end.front(); ++firstByte)
                m_ranges[rangeKey(block.midiType, firstByte)].push_back({&block, &info});
        }
    }
}

CEditorBlk::Range CEditorBlk::findRange(int midiType, ByteView address)
{
    if (address.empty() || !m_formats || !m_formats->typeAt(midiType))
        return {};
    const auto candidates = m_ranges.find(rangeKey(midiType, address.front()));
    if (candidates == m_ranges.end())
        return {};
    const auto found =
        std::ranges::find_if(candidates->second, [&](Range range) { return range.info->contains(address); });
    return found == candidates->second.end() ? Range{} : *found;
}

BLK* CEditorBlk::substituted(BLK* mainBlock)
{
    return mainBlock && m_boards ? &m_boards->substituteBlock(*mainBlock) : mainBlock;
}

BLK* CEditorBlk::findBlock(int midiType, ByteView address)
{
    return substituted(findMainBlock(midiType, address));
}

BLK* CEditorBlk::findMainBlock(int midiType, ByteView address)
{
    return findRange(midiType, address).block;
}

BLK* CEditorBlk::containsBlock(const BLK& block)
{
    const auto found = std::ranges::find_if(m_blocks, [&](const BLK& main) { return main.matches(block); });
    return found == m_blocks.end() ? nullptr : &*found;
}

std::optional<CEditorBlk::FoundParam> CEditorBlk::findMainParam(int midiType, ByteView address)
{
    const std::optional<std::uint64_t> key = indexKey(midiType, address);
    if (key) {
        const std::scoped_lock lock(m_paramIndex->mutex);
        if (const auto known = m_paramIndex->found.find(*key); known != m_paramIndex->found.end())
            return known->second;
    }
    const Range range = findRange(midiType, address);
    if (!range.block)
        return std::nullopt;
    const auto found = range.block->parameterByAddress.find(range.info->normalised(address));
    // The range covers the address but the main block has no such parameter. This is still a
    // result, because a board's block may have one there.
    if (found == range.block->parameterByAddress.end())
        return FoundParam{range.block, kNoParam, 0};
    const BLKPRM& param = range.block->parameters[found->second];
    // The repeat is counted with the parameter's own range, which need not be the one that matched
    // the address.
    const FoundParam result{range.block, found->second,
                            range.block->addressInfos[param.infoIndex].repeatIndex(address)};
    // Only what exists is kept, so that the index grows no larger than the definition.
    if (key && elementAt(param.repeats, result.repeat)) {
        const std::scoped_lock lock(m_paramIndex->mutex);
        m_paramIndex->found.try_emplace(*key, result);
    }
    return result;
}

std::optional<ParamRef> CEditorBlk::findParam(int midiType, ByteView address)
{
    const std::optional<FoundParam> main = findMainParam(midiType, address);
    if (!main)
        return std::nullopt;
    BLK* block = substituted(main->block);
    int index = main->index;
    int repeat = main->repeat;
    if (block != main->block) {
        // A board's block has parameters of its own.
        const auto found =
            block->parameterByAddress.find(findRange(midiType, address).info->normalised(address));
        if (found == block->parameterByAddress.end())
            return std::nullopt;
        index = found->second;
        repeat = block->addressInfos[block->parameters[index].infoIndex].repeatIndex(address);
    } else if (index == kNoParam) {
        return std::nullopt;
    }

    BLKPRM& param = block->parameters[index];
    // An address can lie in a range yet beyond the last repeat, and the repeat later indexes the
    // descriptions unchecked.
    if (!elementAt(param.repeats, repeat))
        return std::nullopt;
    const BLKADRINFO& info = block->addressInfos[param.infoIndex];
    // With offset 4 and stride 32, repeat 3 lies at 4 + 3 × 32 = 100.
    return ParamRef{block, &param, index, repeat, param.offset + repeat * info.stride};
}

std::optional<ParamInfo> CEditorBlk::paramInfo(int midiType, ByteView address)
{
    const auto found = findParam(midiType, address);
    if (!found)
        return std::nullopt;
    // A link may have shrunk the parameter, while the limits keep their loaded length, so both are
    // cut to the present size.
    const int size = found->param->size;
    const ParamRepeat& repeat = found->description();
    return ParamInfo{size,
                     found->param->link,
                     repeat.assignStyle,
                     repeat.displayStyle,
                     repeat.name,
                     ByteView(repeat.minimum).first(size),
                     ByteView(repeat.maximum).first(size)};
}

std::optional<Bytes> CEditorBlk::paramAddressCopy(int midiType, ByteView address, int n)
{
    const auto found = findParam(midiType, address);
    const BLKPRM* other = found ? elementAt(found->block->parameters, found->index + n) : nullptr;
    return other ? std::optional(other->address) : std::nullopt;
}

std::optional<ParamAddress> CEditorBlk::parameterAddress(int block, int index) const
{
    const BLK* record = elementAt(m_blocks, block);
    if (!record || record->parameters.empty() || index < 0 || index >= record->MemSize)
        return std::nullopt;
    // With ten parameters, index 23 is repeat 2, position 3.
    const auto [repeat, position] = std::div(index, static_cast<int>(record->parameters.size()));
    const BLKPRM& param = record->parameters[position];
    if (!elementAt(param.repeats, repeat))
        return std::nullopt;

    ParamAddress address{};
    copyClipped(param.address, address);
    if (repeat == 0)
        return address;
    const BLKADRINFO& info = record->addressInfos.front();
    for (std::size_t i = 0; i < std::min(address.size(), info.high.size()); ++i) {
        // The first byte with a non-zero high takes the repeat: low 00 and repeat 2 give 02. No
        // such byte means no address.
        if (info.high[i] != 0) {
            address[i] = static_cast<std::uint8_t>(info.low[i] + repeat);
            return address;
        }
    }
    return std::nullopt;
}

ByteSpan CEditorBlk::paramPointer(int midiType, ByteView address)
{
    const auto found = findParam(midiType, address);
    return found ? found->editBytes() : ByteSpan();
}

ByteSpan CEditorBlk::paramCompareOffset(int midiType, ByteView address)
{
    const auto found = findParam(midiType, address);
    return found ? found->bytesIn(found->block->compareImage) : ByteSpan();
}

Bytes CEditorBlk::readParamData(int midiType, ByteView address, int shift)
{
    const auto found = findParam(midiType, address);
    if (!found)
        return {};
    const int size = found->param->size;
    const ByteView bytes = clippedSpan(ByteView(found->block->editImage), found->position + shift, size);
    // A span cut at the image's edge is dropped whole: one byte left of a two-byte parameter gives
    // an empty result.
    return std::ssize(bytes) == size ? toBytes(bytes) : Bytes();
}

bool CEditorBlk::setParamData(int midiType, ByteView address, ByteView data)
{
    // Checked first, since a whole image needs only an address in one of the block's ranges, not
    // one of a parameter. Links are not followed here.
    if (BLK* block = findBlock(midiType, address); block && std::ssize(data) == block->MemSize) {
        copyClipped(data, block->editImage);
        return true;
    }
    const auto found = findParam(midiType, address);
    // The limit is the repeat, not the parameter: with lineCount 32 and offset 4, at most 28 bytes
    // are stored.
    if (found)
        copyClipped(data,
                    clippedSpan(ByteSpan(found->block->editImage), found->position, found->restOfRepeat()));
    return found.has_value();
}

CEditorBlk::WriteResult CEditorBlk::writeParam(int midiType, ByteView address, ByteView data,
                                               WriteOptions options)
{
    const auto found = findParam(midiType, address);
    if (!found)
        return WriteResult::NoParameter;
    copyClipped(data, found->editBytes());
    // Read back instead of using data, whose length may differ: one byte for a two-byte parameter
    // leaves the second byte as it was, and both are sent.
    const Bytes written = toBytes(found->editBytes());
    // A refused send still leaves the new value in the image, and the rules below still run.
    if (options.send && maySend(address))
        sendParam(found->block->messageFormat, address, written);
    if (!options.applyRules || found->param->link == kNoLink)
        return WriteResult::Written;
    followLink(midiType, address, written, found->param->link, Redefinition::WithValues);
    return WriteResult::WrittenWithRules;
}

void CEditorBlk::sendParam(int midiType, ByteView address, ByteView data) const
{
    // Dereferences the controller, so the context must be set before anything is sent.
    CMidiCtrl(*m_controller).sendParameterChange(midiType, address, data);
}
