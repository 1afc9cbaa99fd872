/*
 * Moves voices between the edit images of the editor blocks and the stored voices, and reads,
 * writes, reorders and resets the stored ones. A stored voice is one run of bytes; its category's
 * block list says which block lies at which offset, and both copying and field lookup go by that
 * list. Changes to whole stored voices are reported to the controller, while writes to single
 * fields only tell their caller. `setContext` and `load` must come first, since the methods use
 * the blocks, formats and controller without checking them.
 */
#include "core/definition/voices/vce_mem.h"

#include "core/definition/prm_ctrl.h"

std::optional<VoiceCategorySummary> CVceMem::summary(int category) const
{
    const VCEMEM_INFO* info = this->category(category);
    if (!info)
        return std::nullopt;
    return VoiceCategorySummary{info->name, info->templateNumber, info->voiceCount, info->edit,
                                info->nameField.length};
}

int CVceMem::firstCategoryOfKind(int templateNumber) const
{
    // When nothing matches, the search ends at `end()`, whose distance from the start is the
    // category count.
    return static_cast<int>(std::ranges::find(m_categories, templateNumber, &VCEMEM_INFO::templateNumber) -
                            m_categories.begin());
}

ByteView CVceMem::templateData(int category) const
{
    const VCEMEM_INFO* info = this->category(category);
    return info ? info->initialVoice : ByteView();
}

bool CVceMem::isMemoryAddressColumn(int entry, const LIBHDRDATA& column) const
{
    const VCEMEM_INFO* info = category(entry);
    if (!info)
        return false;
    const VCEMEM_MEM_INFO& memory = info->memory;
    // A maximum size of 0 means that the category has no memory entry. The address lengths are
    // compared as well, since the column carries its own length from the header template.
    return memory.maximumSize != 0 && column.addressLength == m_formats->dataLength(memory.midiType) &&
           column.firstAddress == memory.address;
}

void CVceMem::copyFromEditImages(const VCEMEM_INFO& category, ByteSpan voice)
{
    for (const VCEMEM_ADRS& entry : category.blocks) {
        // Blocks that are not found are skipped, and their bytes in the voice keep what they held.
        if (const BLK* block = m_blocks->findBlock(entry.midiType, entry.address))
            copyClipped(block->editImage, clippedSpan(voice, entry.offset, entry.size));
    }
}

// The image is chosen by a member pointer, so one loop serves the edit, compare and third images.
void CVceMem::copyToImages(const VCEMEM_INFO& category, ByteView voice, Bytes BLK::*image)
{
    for (const VCEMEM_ADRS& entry : category.blocks) {
        if (BLK* block = m_blocks->findBlock(entry.midiType, entry.address))
            copyClipped(clippedSpan(voice, entry.offset, entry.size), block->*image);
    }
}

void CVceMem::synchroniseDuplicates()
{
    // The second block of a pair is the source and the first the copy. This has to run after the
    // voice is in the images, or the first block would receive the data of the voice before. A
    // pair with a missing block is skipped.
    for (const VCEMEM_DUPLICATE_ADRS& pair : m_duplicates) {
        BLK* first = m_blocks->findBlock(pair.midiType, pair.firstAddress);
        const BLK* second = m_blocks->findBlock(pair.midiType, pair.secondAddress);
        if (first && second) {
            copyClipped(second->editImage, first->editImage);
            copyClipped(second->thirdImage, first->thirdImage);
        }
    }
}

bool CVceMem::storeEditBuffer(int category, int voice)
{
    const ByteSpan stored = voiceData(category, voice);
    // `voiceData` is empty for an unknown category or voice, so the direct index below is within
    // range.
    if (stored.empty())
        return false;
    copyFromEditImages(m_categories[category], stored);
    return true;
}

bool CVceMem::loadToEditBuffer(int category, int voice, bool withCompareImages)
{
    const ByteView stored = voiceData(category, voice);
    if (stored.empty())
        return false;
    const VCEMEM_INFO& info = m_categories[category];
    // Native parameters wait in the main blocks for the voice's own board, not in the one selected so far.
    m_controller->selectPluginBoard(CPlugInBoardBlk::kNoBoard, true);
    copyToImages(info, stored, &BLK::editImage);
    if (withCompareImages) {
        copyToImages(info, stored, &BLK::compareImage);
        copyToImages(info, stored, &BLK::thirdImage);
    }
    synchroniseDuplicates();
    return true;
}

Bytes CVceMem::voiceParameterData(int category)
{
    const VCEMEM_INFO* info = this->category(category);
    if (!info)
        return {};
    // Starts zeroed, so blocks that are not found read as 0.
    Bytes voice(info->voiceSize);
    copyFromEditImages(*info, voice);
    return voice;
}

bool CVceMem::restoreParameterData(int category, ByteView data)
{
    const VCEMEM_INFO* info = this->category(category);
    // Exactly one voice's bytes are accepted, since the offsets of the block list apply to a full
    // voice only.
    if (!info || info->current || std::ssize(data) != info->voiceSize)
        return false;
    copyToImages(*info, data, &BLK::editImage);
    return true;
}

Bytes CVceMem::editBufferToArray(bool withBoardData)
{
    Bytes data = voiceParameterData(m_controller->editBufferVoice().category);
    // Without a known category there is no voice part, and board data alone could not be told
    // apart from it, so the result stays empty.
    if (withBoardData && !data.empty()) {
        const Bytes boardData = m_controller->boards().blockDataToArray();
        data.insert(data.end(), boardData.begin(), boardData.end());
    }
    return data;
}

bool CVceMem::arrayToEditBuffer(ByteView data, bool withBoardData)
{
    const VCEMEM_INFO* info = category(m_controller->editBufferVoice().category);
    CPlugInBoardBlk& boards = m_controller->boards();
    // The size has to match before anything is touched. With a voice of 500 bytes and 200 bytes of
    // board data, only 700 bytes pass, and the board part starts at 500.
    if (!info || std::ssize(data) != info->voiceSize + (withBoardData ? boards.blockDataSize() : 0))
        return false;
    if (withBoardData)
        m_controller->selectPluginBoard(CPlugInBoardBlk::kNoBoard, true);
    copyToImages(*info, data, &BLK::editImage);
    if (withBoardData)
        boards.arrayToBlockData(data.subspan(info->voiceSize));
    return true;
}

ByteSpan CVceMem::voiceData(int category, int voice)
{
    VCEMEM_INFO* info = elementAt(m_categories, category);
    Bytes* stored = info ? elementAt(info->voices, voice) : nullptr;
    return stored ? *stored : ByteSpan();
}

bool CVceMem::setVoiceData(int sourceCategory, ByteView data, int category, int voice)
{
    const ByteSpan stored = voiceData(category, voice);
    // The source category only has to exist. Data longer than the stored voice is accepted and its
    // surplus ignored.
    if (!this->category(sourceCategory) || stored.empty() || data.size() < stored.size())
        return false;
    // Compared before the copy, because afterwards the two are equal.
    const bool changed = !std::ranges::equal(stored, data.first(stored.size()));
    copyClipped(data, stored);
    renameIfUsed(category, voice);
    if (changed)
        m_controller->storedVoiceReplaced(category, voice);
    return true;
}

bool CVceMem::moveVoices(int category, int first, int dest, int count)
{
    VCEMEM_INFO* info = elementAt(m_categories, category);
    const int stored = info ? static_cast<int>(info->voices.size()) : 0;
    // Written as `stored - first` so that large arguments cannot overflow a sum; it also refuses a
    // `first` beyond the end. `dest` may equal the number of voices, which moves the run to the
    // end.
    if (first < 0 || count <= 0 || count > stored - first || dest < 0 || dest > stored)
        return false;
    const auto at = [&](int voice) { return info->voices.begin() + voice; };
    // With voices A B C D E F, moving two from 3 to 1 rotates D E before B C and gives A D E B C
    // F. Moving two from 1 to 5 rotates B C behind D E, with the same result. A `dest` from
    // `first` to `first + count` leaves the order as it is.
    if (dest < first)
        std::rotate(at(dest), at(first), at(first + count));
    else if (dest > first + count)
        std::rotate(at(first), at(first + count), at(dest));
    m_controller->storedVoicesMoved(category, first, dest, count);
    return true;
}

void CVceMem::initVoice(int category, int voice)
{
    const ByteView initial = templateData(category);
    const ByteSpan stored = voiceData(category, voice);
    if (initial.empty() || stored.empty())
        return;
    // `stored` is a view of the bytes about to be overwritten, so the comparison below needs a
    // real copy. It is made after the naming, so a voice that ends up the same is not reported.
    const Bytes before = toBytes(stored);
    copyClipped(initial, stored);
    // A negative length cuts nothing.
    setVoiceName(category, voice, voiceName(category, voice).left(m_categories[category].nameLengthOnInit));
    renameIfUsed(category, voice);
    if (!std::ranges::equal(before, voiceData(category, voice)))
        m_controller->storedVoiceReplaced(category, voice);
}

std::optional<VoiceField> CVceMem::findVoice(int category, int voice, ByteView address)
{
    const ByteSpan stored = voiceData(category, voice);
    if (stored.empty())
        return std::nullopt;
    const std::vector<VCEMEM_ADRS>& entries = m_categories[category].blocks;
    // An entry whose main block was not found at loading cannot hold the address and is passed
    // over.
    const auto entry = std::ranges::find_if(entries, [&](const VCEMEM_ADRS& listed) {
        return listed.mainBlock && listed.mainBlock->rangeOf(address);
    });
    const auto found = entry != entries.end() ? m_blocks->findParam(entry->midiType, address) : std::nullopt;
    if (!found)
        return std::nullopt;

    const int lineCount = found->block->lineCount;
    // Example: a block at offset 100 with 32 bytes for each repeat, repeat 2 and parameter offset
    // 5 give 100 + 64 + 5 = 169.
    const int position = entry->offset + found->repeat * lineCount + found->param->offset;
    if (position >= std::ssize(stored))
        return std::nullopt;
    return VoiceField{stored.subspan(position), found->param->size, lineCount, found->restOfRepeat()};
}

std::optional<VoiceField> CVceMem::voiceColumn(int category, int voice, ByteView address, bool fallback)
{
    const auto field = findVoice(category, voice, address);
    if (field || !fallback)
        return field;
    const auto pair = std::ranges::find(m_duplicates, toBytes(address), &VCEMEM_DUPLICATE_ADRS::firstAddress);
    return pair != m_duplicates.end() ? findVoice(category, voice, pair->secondAddress) : std::nullopt;
}

bool CVceMem::putVoiceParam(int category, int voice, ByteView address, ByteView data)
{
    return writeVoiceParam(category, voice, address, data);
}

bool CVceMem::writeVoiceParam(int category, int voice, ByteView address, ByteView data, bool* changed)
{
    const auto field = findVoice(category, voice, address);
    // The target is never longer than `data`, which keeps `data.first` below within bounds.
    // Without a field it is empty: nothing is copied and `changed` becomes false.
    const ByteSpan target = field ? clippedSpan(field->blockBytes(), 0, std::ssize(data)) : ByteSpan();
    if (changed)
        *changed = !std::ranges::equal(target, data.first(target.size()));
    copyClipped(data, target);
    return field.has_value();
}

Bytes CVceMem::mapDuplicateAddress(int midiType, ByteView address, bool reverse) const
{
    for (const VCEMEM_DUPLICATE_ADRS& pair : m_duplicates) {
        if (pair.midiType == midiType &&
            std::ranges::equal(reverse ? pair.secondAddress : pair.firstAddress, address))
            return reverse ? pair.firstAddress : pair.secondAddress;
    }
    return toBytes(address);
}
