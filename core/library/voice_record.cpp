/*
 * Works out once where the blocks of a voice lie in an image record and in a stored voice, then
 * copies along that map in either direction. The spans are clipped, so a short source or target
 * shortens a copy.
 */
#include "core/library/voice_record.h"

#include "core/definition/prm_ctrl.h"

std::optional<VoiceRecord> VoiceRecord::describe(CPrmCtrl& controller, int blockKind, int category,
                                                 Packing packing)
{
    const auto blocks = controller.bankBlocks().blocks(blockKind);
    if (blocks.empty())
        return std::nullopt;

    CVceMem& memory = controller.voiceMemory();
    // Voice 0 is the model: positions are taken relative to its start and then applied to other
    // voices of the category.
    const ByteView firstVoice = memory.voiceData(category, 0);
    VoiceRecord record;
    for (const LIBVCEDATA_ADRS& block : blocks) {
        const auto parameter = controller.editorBlocks().findParam(block.midiType, block.address);
        if (!parameter)
            return std::nullopt;
        // With offsets 4 and 0 and line counts 16 and 8, the blocks start at 4 and 20 and the
        // length is 28; packed back to back it would be 24.
        if (packing == Packing::AfterParameterOffset)
            record.m_length += parameter->param->offset;
        if (const auto field = memory.findVoice(category, 0, block.address)) {
            const ByteView stored = field->blockBytes();
            if (!stored.empty())
                record.m_pieces.push_back(
                    {record.m_length, stored.data() - firstVoice.data(), std::ssize(stored)});
        }
        // Added even for a block that the memory does not store, since it still takes up room in
        // the image.
        record.m_length += parameter->block->lineCount;
    }
    return record;
}

void VoiceRecord::write(ByteView storedVoice, ByteSpan record) const
{
    for (const Piece& piece : m_pieces)
        copyClipped(clippedSpan(storedVoice, piece.inVoice, piece.length),
                    clippedSpan(record, piece.inRecord, piece.length));
}

void VoiceRecord::read(ByteView record, ByteSpan storedVoice) const
{
    for (const Piece& piece : m_pieces)
        copyClipped(clippedSpan(record, piece.inRecord, piece.length),
                    clippedSpan(storedVoice, piece.inVoice, piece.length));
}
