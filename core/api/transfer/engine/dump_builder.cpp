/*
 * Builds the MIDI messages that carry voices to the module and collects them in m_messages in the
 * order they are built. For an edit buffer, beginEditBuffer first queues the select messages and
 * finds the layout, then addFrame sets the blocks between header and footer. A bank skips the
 * select step and frames each voice on its own. Dumps end up in addDump and parameter changes in
 * addParameterChange, and the first failure stops the rest.
 */
#include "core/api/transfer/engine/dump_builder.h"

#include "core/definition/prm_ctrl.h"

#include <algorithm>

namespace {

constexpr int kNoVoice = -1;

/// The addresses that a range gives, starting from `address`. Bytes are swept one at a time, the last one
/// first, and each stays at its end value while the bytes before it are swept.
std::vector<Bytes> sweep(Bytes address, const AddressRange& range)
{
    if (range.isSingle())
        return {address};
    std::vector<Bytes> addresses;
    for (std::size_t position = address.size(); position-- > 0;) {
        if (range.low[position] >= range.high[position])
            continue;
        // An int counter lets the loop end at a high byte of 0xFF, where a byte would wrap to 0. A
        // last byte from 0x00 to 0x02 gives three addresses.
        for (int value = range.low[position]; value <= range.high[position]; ++value) {
            address[position] = static_cast<std::uint8_t>(value);
            addresses.push_back(address);
        }
    }
    return addresses;
}

/// Calls `add` with the MIDI type and each address of the entries, until it fails.
template <typename Add>
bool forEachAddress(const std::vector<AddressRange>& entries, Add add)
{
    for (const AddressRange& entry : entries) {
        for (const Bytes& address : sweep(entry.base, entry)) {
            if (!add(entry.midiType, address))
                return false;
        }
    }
    return true;
}

/// The header or footer address of each voice of a bank, whose header's range is `voices`.
std::vector<Bytes> frameAddresses(Bytes address, const AddressRange& voices)
{
    // The sweep indexes this address by the positions of the header's range, so a footer address
    // needs that length first.
    address.resize(voices.base.size());
    // A range of one voice is not swept, so the last byte takes its value from the range here.
    if (voices.isSingle() && !address.empty())
        address.back() = voices.low.back();
    return sweep(std::move(address), voices);
}

} // namespace

DumpBuilder::DumpBuilder(CPrmCtrl& controller, const BulkTables& tables)
    : m_controller(controller), m_tables(tables), m_midi(controller)
{}

template <typename AddBlocks>
bool DumpBuilder::addFrame(const BULKOUTITEM& item, ByteView header, ByteView footer, AddBlocks addBlocks)
{
    if (!item.sendFraming)
        return addBlocks();
    return queueMarker(header) && addBlocks() && queueMarker(footer);
}

// The select messages come first and the parameter changes last, after the footer. The lambdas
// dereference item, but run only behind the null check in the return.
bool DumpBuilder::addStoredVoice(int category, int voice)
{
    const StoredVoice source{category, voice, true};
    const BULKOUTITEM* item = beginEditBuffer(category, voice);
    const auto addBlocks = [&] { return addStoredBlocks(*item, source); };
    const auto addParameter = [&](int type, ByteView address) {
        return addStoredParameter(type, address, source);
    };
    return item && addFrame(*item, item->header.base, item->hooter.base, addBlocks) &&
           forEachAddress(item->parameterChanges, addParameter);
}

bool DumpBuilder::addEditBuffer(int category, IBulkEngine::Image image)
{
    const auto addBlock = [&](int type, ByteView address) {
        const auto param = m_controller.editorBlocks().findParam(type, address);
        if (!param)
            return false;
        const BLK& block = *param->block;
        // The dump starts at the parameter's position in the chosen image; addDump refuses it when
        // fewer than lineCount bytes remain.
        const ByteView bytes = image == IBulkEngine::Image::Edit ? block.editImage : block.thirdImage;
        return addDump(block.messageFormat, address, bytes.subspan(param->position), block.lineCount);
    };
    const BULKOUTITEM* item = beginEditBuffer(category, m_controller.editBufferOrigin().voice);
    return item && addFrame(*item, item->header.base, item->hooter.base,
                            [&] { return forEachAddress(item->blocks, addBlock); });
}

bool DumpBuilder::addImportVoice(int category, ByteView voice, int blockKind)
{
    const BULKOUTITEM* item = beginEditBuffer(category, kNoVoice);
    return item && !voice.empty() && addFrame(*item, item->header.base, item->hooter.base, [&] {
               return addImportBlocks(voice, blockKind);
           });
}

// Stops at the first item that is missing or fails. An entry that names no items succeeds without
// a message.
bool DumpBuilder::addBank(int bank)
{
    const BULKOUT* entry = elementAt(m_tables.outList, bank);
    return entry && std::ranges::all_of(entry->itemNumbers, [this](int number) {
               const BULKOUTITEM* item = elementAt(m_tables.items, number);
               return item && addBankItem(*item);
           });
}

bool DumpBuilder::addMultipleMarker(const HEADERCTR* marker)
{
    return !marker || queueMarker(marker->address.base);
}

// The select list is indexed by kind or by category, but the layout is looked up by kind in both
// modes. Categories with the same templateNumber share a layout and may still differ in their
// select messages.
const BULKOUTITEM* DumpBuilder::beginEditBuffer(int category, int voice)
{
    const VCEMEM_INFO* info = m_controller.voiceCategory(category);
    if (!info)
        return nullptr;
    if (m_tables.selectMode == SelectMode::ByKind)
        queueEditBufferSelect(info->templateNumber, voice);
    else if (m_tables.selectMode == SelectMode::ByCategory)
        queueEditBufferSelect(category, voice);
    return elementAt(m_tables.currentItems, info->templateNumber);
}

void DumpBuilder::queueEditBufferSelect(int index, int voice)
{
    const EDITBUFFSEL* select = elementAt(m_tables.selectList, index);
    // Having no select messages for this index is no failure; the voice is still built.
    if (!select)
        return;
    for (const EDITBUFFSEL_DATA& message : select->messages) {
        const MIDI_FRMT* format =
            m_controller.midiFormats().formatOf(message.midiType, &MIDI_TYPE::parameterTemplate);
        // A one-byte channel message carries the voice number in place of the table's data: voice
        // 5 gives the single byte 0x05.
        const bool namesVoice = format && format->kind == MessageKind::ChannelOneByte && voice != kNoVoice;
        const Bytes data = namesVoice ? Bytes{static_cast<std::uint8_t>(voice)} : message.data;
        // Some templates make no message; the voice is complete without it.
        addParameterChange(message.midiType, message.address, data, message.valueIndex);
    }
}

// Headers and footers are both swept over the header's range, so the lists have equal lengths and
// one index serves both. That index is also the voice number, counted from 0: with a last byte
// from 0x20 to 0x3F there are 32 voices, and voice 3 is framed at 0x23.
bool DumpBuilder::addBankItem(const BULKOUTITEM& item)
{
    const std::vector<Bytes> headers = frameAddresses(item.header.base, item.header);
    const std::vector<Bytes> footers = frameAddresses(item.hooter.base, item.header);
    for (int voice = 0; voice < std::ssize(headers); ++voice) {
        const auto addBlocks = [&] { return addStoredBlocks(item, {item.libraryCategory, voice, false}); };
        if (!addFrame(item, headers[voice], footers[voice], addBlocks))
            return false;
    }
    return true;
}

bool DumpBuilder::addStoredBlocks(const BULKOUTITEM& item, StoredVoice source)
{
    m_midi.setExtraIdentifier(source.voice);
    return forEachAddress(item.blocks, [&](int type, ByteView address) {
        const auto param = m_controller.editorBlocks().findParam(type, address);
        const auto field = m_controller.voiceMemory().voiceColumn(source.category, source.voice, address,
                                                                  source.withFallback);
        // The MIDI type comes from the editor's block and the bytes from the voice memory, so both
        // lookups have to succeed.
        return param && field &&
               addDump(param->block->messageFormat, address, field->restOfVoice, field->lineCount);
    });
}

bool DumpBuilder::addStoredParameter(int midiType, ByteView address, StoredVoice source)
{
    const auto param = m_controller.editorBlocks().findParam(midiType, address);
    const auto field =
        m_controller.voiceMemory().voiceColumn(source.category, source.voice, address, source.withFallback);
    return param && field &&
           addParameterChange(param->block->messageFormat, address, field->paramBytes(), CMidiCtrl::kNoRule);
}

// The imported voice is one run of bytes, read in the order of the block table. A first block with
// offset 0 and 40 bytes and a second with offset 2 and 30 bytes are read at 0 and 42, and leave
// position at 72. A kind without blocks fails.
bool DumpBuilder::addImportBlocks(ByteView voice, int blockKind)
{
    const auto blocks = m_controller.bankBlocks().blocks(blockKind);
    int position = 0;
    for (const LIBVCEDATA_ADRS& entry : blocks) {
        const Bytes address =
            m_controller.voiceMemory().mapDuplicateAddress(entry.midiType, entry.address, true);
        const auto param = m_controller.editorBlocks().findParam(entry.midiType, address);
        if (!param)
            return false;
        const int length = param->block->lineCount;
        position += param->param->offset;
        // A voice that ends inside this block fails here, because addDump refuses a span shorter
        // than length.
        if (!addDump(param->block->midiType, address, clippedSpan(voice, position, length), length))
            return false;
        position += length;
    }
    return !blocks.empty();
}

/// Carries the first `length` bytes of `data`, which must have that many.
bool DumpBuilder::addDump(int midiType, ByteView address, ByteView data, int length)
{
    if (length < 0 || std::ssize(data) < length)
        return false;
    // The message is queued before it is checked, so an empty one stays in m_messages when this
    // returns false.
    m_messages.push_back(m_midi.buildBulkMessage(midiType, address, data.first(length)));
    return !m_messages.back().empty();
}

// A header or footer is a dump without data, so a length of 0 passes addDump's check.
bool DumpBuilder::queueMarker(ByteView address)
{
    return addDump(kMainMidiType, address, {}, 0);
}

bool DumpBuilder::addParameterChange(int midiType, ByteView address, ByteView data, int rule)
{
    // The capture has to be requested before the call it applies to. The bytes are fetched only
    // once that call succeeds, so a failed one queues nothing.
    m_midi.captureNext();
    if (!m_midi.sendParameterChange(midiType, address, data, rule))
        return false;
    m_messages.push_back(m_midi.capturedMessage());
    return true;
}
