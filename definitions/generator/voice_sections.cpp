/*
 * Turns the module's voice layouts and banks into sections of a definition file. The helpers each
 * build one section, and writeVoiceMemory gathers them by layout and by bank before it writes the
 * lists. writeLibraryLayout places the user banks one behind the other in two regions of the
 * library file, a directory and the voice data, and keeps a running size for each. Those sums give
 * the start of each bank as well as the size of the regions, and they are checked before a library
 * section is added.
 */
#include "definitions/generator/block_writer.h"
#include "definitions/generator/sections.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace zeph {
namespace {

// Library files of every version of the editor are converted to this one layout.
constexpr int kFileSize = 551424;
constexpr int kDirectoryOffset = 128;
constexpr int kDirectoryRecordSize = 14;
// Between 128 and 8192 lie 8064 bytes, which is 576 directory records of 14 bytes. The check in
// writeLibraryLayout wants some room left over, so the user banks may have at most 575 voices
// together.
constexpr int kVoiceDataOffset = 8192;

Section columnsSection(const VoiceLayout& layout)
{
    constexpr int kAddressLength = 3;
    constexpr int kCountFromOneStyle = 3;
    const Address name = layout.nameAddress();
    const Address category = layout.categoryAddress();
    // A column without an address shows the voice's number.
    return Section().list({tokens(1, kAddressLength, kMidiType, name, name, kNameLength, 0, "Name"),
                           tokens(0, 0, kMidiType, "00", "00", 1, kCountFromOneStyle, "Number"),
                           tokens(0, kAddressLength, kMidiType, category, category, 1, 0, "Category")});
}

Section recordSection(const VoiceLayout& layout)
{
    std::vector<std::string> entries;
    // There is one message for each repeat, so a block with four repeats gives four entries.
    for (const DumpMessage& message : layout.dumpMessages())
        entries.push_back(tokens(kMidiType, message.address));
    return Section().list(entries);
}

Section categorySection(const Bank& bank, const VoiceLayout& layout)
{
    std::vector<std::string> blocks;
    // A block gives one entry here whatever its repeats, under the address of the first one.
    for (const Block& block : layout.blocks)
        blocks.push_back(tokens(kMidiType, block.address()));

    // An edit buffer keeps its one voice like any bank (current=0), so that a dump that breaks off half-way
    // leaves the voice being edited alone.
    return Section()
        .key("name", bank.name)
        .key("current", 0)
        .key("edit", bank.role == BankRole::User)
        .key("preset_voice", bank.role == BankRole::Preset)
        .key("template", static_cast<int>(bank.kind))
        .key("voice_num", bank.voiceCount)
        .key("voice_name_adrs", kMidiType, layout.nameAddress(), kNameLength, 0)
        .key("voice_cate_adrs", kMidiType, layout.categoryAddress(), 1, 0)
        .list(blocks);
}

Section region(int offset, int size)
{
    return Section().key("mem_offset", offset).key("mem_size", size);
}

} // namespace

// Keeps the order of the module's banks, which decides where writeLibraryLayout places them.
std::vector<Bank> banksOf(const Module& module, BankRole role)
{
    std::vector<Bank> banks;
    std::ranges::copy_if(module.banks, std::back_inserter(banks),
                         [=](const Bank& bank) { return bank.role == role; });
    return banks;
}

void writeVoiceMemory(IniFile& file, const Module& module)
{
    SectionList columns;
    SectionList records;
    for (const VoiceLayout& layout : module.layouts) {
        columns.add(layout.name + " Columns", columnsSection(layout));
        records.add(layout.name + " Record", recordSection(layout));
    }
    SectionList categories;
    // Preset banks and edit buffers get a category too, while the library file holds user banks
    // alone.
    for (const Bank& bank : module.banks)
        categories.add("Bank " + bank.name, categorySection(bank, module.layout(bank.kind)));

    file.add("voice_name_info", Section().key("terminator", ' '));
    columns.write(file, "LibHdrTplList");
    records.write(file, "bank_block_adrs_list");
    categories.write(file, "voice_memory_category");
    file.add("voice_memory_template", Section().list({}));
}

void writeLibraryLayout(IniFile& file, const Module& module)
{
    std::vector<std::string> directory;
    std::vector<std::string> voiceData;
    int directorySize = 0;
    int voiceDataSize = 0;
    for (const Bank& bank : banksOf(module, BankRole::User)) {
        const int stride = module.layout(bank.kind).fileStride;
        // Both offsets count from the start of their region, so they are noted before the bank's
        // own size is added. After a first bank of 128 voices, the next one's directory part
        // starts at 128 * 14 = 1792.
        directory.push_back(tokens(bank.category, bank.voiceCount, directorySize));
        voiceData.push_back(
            tokens(bank.category, bank.voiceCount, voiceDataSize, stride, static_cast<int>(bank.kind)));
        directorySize += bank.voiceCount * kDirectoryRecordSize;
        voiceDataSize += bank.voiceCount * stride;
    }
    const int directoryEnd = kDirectoryOffset + directorySize;
    // A directory that ends exactly at 8192 is refused, since the header in front of the voice
    // data would have no room. The voice data may run right up to the end of the file.
    if (directoryEnd >= kVoiceDataOffset || kVoiceDataOffset + voiceDataSize > kFileSize)
        throw std::logic_error("the user banks do not fit into a library file");

    file.add("libraryfile_Com", Section()
                                    .key("file_extension", "w9e")
                                    .key("file_filter_w", "Voice libraries (*.w9e)")
                                    .key("file_filter_r", "Voice libraries (*.w9e *.w7e *.w6e *.w2e *.m3e)")
                                    .key("fileSize", kFileSize));
    file.add("libraryfile_Header",
             region(0, kDirectoryOffset).key("header", "VANTO-ZEPH QZ VOICE LIBRARY 1.0"));
    // Takes whatever the directory leaves free, so the voice data keeps its offset when the banks
    // change.
    file.add("libraryfile_VoiceHeader",
             region(directoryEnd, kVoiceDataOffset - directoryEnd).key("header", "VOICE DATA"));
    file.add(
        "libraryfile_Directory",
        region(kDirectoryOffset, directorySize).key("directorySize", kDirectoryRecordSize).list(directory));
    file.add("library_Voice_Data", region(kVoiceDataOffset, voiceDataSize).list(voiceData));
}

} // namespace zeph
