// Reading the voice memory's sections of the definition.

#include "core/definition/blocks/block_reader.h"
#include "core/definition/blocks/editor_blk.h"
#include "core/definition/midi/midi_format.h"
#include "core/definition/reader/ini_file_job.h"
#include "core/definition/voices/vce_mem.h"

namespace {

constexpr std::string_view kTemplateList = "voice_memory_template";
/// What the stored voices of all categories may take together: sixty-four voices of the largest size. Each
/// category's voices take its count times its size, and the list may name a category many times over.
constexpr qint64 kMaxVoiceMemory = qint64{64} * kMaxImageSize;

VoiceFieldAddress readField(TokenWalk tokens, int addressLength)
{
    // Braces evaluate their values from left to right, so the tokens are taken in the file's
    // order; the arguments of a plain function call would not promise that.
    return {tokens.nextTokenInt(), tokens.nextTokenBytes(addressLength),
            static_cast<std::uint8_t>(tokens.nextTokenInt()), tokens.nextTokenInt()};
}

void readBlocks(const CIniFileJob& job, int addressLength, CEditorBlk& blocks, VCEMEM_INFO& category)
{
    category.blocks = job.requireEntries([&](TokenWalk& tokens) {
        // The size summed up so far is this block's offset. Blocks of 100 and 40 bytes lie at 0
        // and 100 and make a voice of 140.
        VCEMEM_ADRS entry{tokens.nextTokenInt(), tokens.nextTokenBytes(addressLength), category.voiceSize};
        entry.mainBlock = blocks.findMainBlock(entry.midiType, entry.address);
        // An unknown block stays in the list with size 0, so it takes no room and does not shift
        // the blocks after it.
        entry.size = entry.mainBlock ? entry.mainBlock->MemSize : 0;
        category.voiceSize += entry.size;
        // Checked after each block rather than at the end, so the sum stops growing at the first
        // excess.
        if (category.voiceSize > kMaxImageSize)
            job.fail("the voice is too large");
        return entry;
    });
}

VCEMEM_MEM_INFO readMemoryEntry(const CIniFileJob& job, int addressLength)
{
    const auto size = job.getInt("MemoryMaxSize");
    auto tokens = job.getTokens("MemoryAddress");
    // Both keys are needed; with one missing the category counts as having no memory entry.
    if (!size || !tokens)
        return {};
    return {*size, tokens->nextTokenInt(), tokens->nextTokenBytes(addressLength)};
}

VCEMEM_INFO readCategory(const CIniFileJob& job, const CMidiFormat& formats, CEditorBlk& blocks)
{
    // The category field's MIDI type gives the length of every address in the section.
    const int addressLength = formats.dataLength(job.requireTokens("voice_cate_adrs").nextTokenInt());

    VCEMEM_INFO category;
    category.current = job.requireInt("current") != 0;
    category.name = definitionText(job.requireString("name"));
    category.nameField = readField(job.requireTokens("voice_name_adrs"), addressLength);
    category.categoryField = readField(job.requireTokens("voice_cate_adrs"), addressLength);
    // Kept in one byte, so a category has at most 255 voices.
    category.voiceCount = static_cast<std::uint8_t>(job.requireInt("voice_num"));
    category.templateNumber = static_cast<std::uint8_t>(job.requireInt("template"));
    category.edit = job.requireInt("edit") != 0;
    // The optional keys have defaults: duplicate names are allowed, the default voice is 0, the
    // voice is not a preset, and -1 stands for no bulk entry and for no cut of the name on
    // initialising.
    category.duplicatesAllowed = job.getInt("name_duplicate").value_or(1) != 0;
    category.defaultVoice = job.getInt("voice_def_no").value_or(0);
    category.preset = job.getInt("preset_voice").value_or(0) != 0;
    category.bulkOutEntry = job.getInt("bulk_out_list").value_or(-1);
    category.nameLengthOnInit = job.getInt("voice_name_def_len").value_or(-1);
    readBlocks(job, addressLength, blocks, category);
    category.memory = readMemoryEntry(job, addressLength);
    return category;
}

std::vector<VCEMEM_DUPLICATE_ADRS> readDuplicates(CIniFileJob& job, int addressLength)
{
    // The section is optional; without it no block has a duplicate.
    if (!job.selectSection("duplicate_blk"))
        return {};
    return job.requireEntries([&](TokenWalk& tokens) {
        return VCEMEM_DUPLICATE_ADRS{tokens.nextTokenInt(), tokens.nextTokenBytes(addressLength),
                                     tokens.nextTokenBytes(addressLength)};
    });
}

std::vector<PARAM_INFO> readTemplates(CIniFileJob& job, int addressLength)
{
    const auto readEntry = [&](TokenWalk& tokens) {
        return PARAM_BLKADRINFO{tokens.nextTokenInt(), readAddressInfo(tokens, addressLength)};
    };
    std::vector<PARAM_INFO> templates;
    // A listed template without a section becomes an empty one, so the templates after it keep
    // their numbers.
    for (const std::string_view name : job.requireList(kTemplateList))
        templates.push_back(job.selectSection(name, kTemplateList) ? job.requireEntries(readEntry)
                                                                   : PARAM_INFO());
    return templates;
}

} // namespace

void CVceMem::setContext(CEditorBlk* blocks, const CMidiFormat* formats, CPrmCtrl* controller)
{
    m_blocks = blocks;
    m_formats = formats;
    m_controller = controller;
}

// The editor blocks must be loaded before this, since the category entries look up their main
// blocks and the voices are filled from the edit images.
bool CVceMem::load(const QString& file)
{
    return tryLoad([&] {
        CIniFileJob job(file);
        m_categories = job.requireSections("voice_memory_category",
                                           [&] { return readCategory(job, *m_formats, *m_blocks); });
        qint64 voiceMemory = 0;
        // Summed in 64 bits so that many categories cannot overflow it. Current categories keep no
        // voices and count as 0. The limit has to be checked before the loop below allocates the
        // voices.
        for (const VCEMEM_INFO& category : m_categories)
            voiceMemory += category.current ? 0 : qint64{category.voiceCount} * category.voiceSize;
        if (voiceMemory > kMaxVoiceMemory)
            job.fail("the voices of the categories are too large in all");
        for (int number = 0; number < categoryCount(); ++number) {
            VCEMEM_INFO& category = m_categories[number];
            if (category.current)
                continue;
            // Each voice starts as a copy of what the edit images hold now. `voiceParameterData`
            // finds the category by number, so `m_categories` must already be filled.
            category.voices.assign(category.voiceCount, voiceParameterData(number));
            // Only editable categories get an initial voice; for the others `templateData` is
            // empty and `initVoice` does nothing.
            if (category.edit && !category.voices.empty())
                category.initialVoice = category.voices.front();
        }
        // The two sections below have no address length of their own, so the last category's MIDI
        // type gives it, or the main type when there are no categories.
        const int addressLength = m_formats->dataLength(
            m_categories.empty() ? kMainMidiType : m_categories.back().categoryField.midiType);
        m_duplicates = readDuplicates(job, addressLength);
        m_templates = readTemplates(job, addressLength);
    });
}
