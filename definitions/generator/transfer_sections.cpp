/*
 * Writes the sections that describe transfers: message templates, the frames by which a bank's
 * dump is recognised, the requests, and the sends of user banks and edit buffers. Address ranges
 * come from the banks and the layouts, so they follow those tables. Lists refer to one another by
 * position, hence the numbers returned by `SectionList::add` go into the entries that use them.
 */
#include "definitions/generator/block_writer.h"
#include "definitions/generator/sections.h"

namespace zeph {
namespace {

constexpr int kVoiceBytePosition = 2;
constexpr int kAbsent = -1;

/// A template ends before the byte count, since a received message has to match all of it.
Section messageTemplate(std::string_view bytes, int countPosition)
{
    // The length counts bytes, so `bytes` needs eight hex digits. With a byte count at 4 the
    // address starts at 4 + 2 = 6; without one it follows the template directly, at 4.
    constexpr int kTemplateLength = 4;
    constexpr int kCountLength = 2;
    // Only a message with a byte count has a checksum, and it starts at the count.
    return Section()
        .key("midi_type", 0)
        .key("midi_format", kTemplateLength, bytes)
        .key("device_num_pos", 2)
        .key("byte_count_pos", countPosition)
        .key("adrs_pos", countPosition == kAbsent ? kTemplateLength : countPosition + kCountLength)
        .key("adrsLen", 3)
        .key("checksum", countPosition, 0)
        .key("header", 0)
        .key("modify_flag", 0);
}

void writeTemplates(IniFile& file)
{
    SectionList templates;
    const int change = templates.add("Parameter Change", messageTemplate("F07D1022", kAbsent));
    const int request = templates.add("Dump Request", messageTemplate("F07D2022", kAbsent));
    const int dump = templates.add("Bulk Dump", messageTemplate("F07D0022", 4));
    // Written as "0,0,1,2": the template for a parameter change fills the first two places.
    file.add("midi_format", Section().list({tokens(change, change, request, dump)}));
    templates.write(file, "midi_format_list");
}

/// A MIDI type, a fixed address, and the range from that address to `last`.
std::string sweep(Address first, Address last)
{
    return tokens(kMidiType, first, first, last);
}

std::string headers(const Bank& bank)
{
    // The range includes its last address, so 128 voices run from header 0 to header 127. A bank
    // needs at least one voice.
    return sweep(bank.header(0), bank.header(bank.voiceCount - 1));
}

std::string footers(const Bank& bank)
{
    return sweep(bank.footer(0), bank.footer(bank.voiceCount - 1));
}

// Takes the address function as an argument so that headers and footers get the same rows: one for
// each bank of the module, edit buffers included, in bank order.
Section frameTable(const Module& module, std::string (*addresses)(const Bank&))
{
    std::vector<std::string> entries;
    for (const Bank& bank : module.banks)
        entries.push_back(tokens(addresses(bank), kVoiceBytePosition, bank.category));
    return Section().list(entries);
}

Section requestSection(const std::string& name, const std::vector<Bank>& banks)
{
    constexpr int kAnswerIsFramed = 1;
    std::vector<std::string> items;
    for (const Bank& bank : banks)
        items.push_back(tokens(headers(bank), kAnswerIsFramed));
    return Section().key("name", name).list(items);
}

Section requestTimes()
{
    return Section().key("time_out", 4000).key("ReqWaitTime", 0);
}

void writeRequests(IniFile& file, const Module& module)
{
    const std::vector<Bank> userBanks = banksOf(module, BankRole::User);
    SectionList requests;
    for (const Bank& bank : userBanks)
        requests.add("Request " + bank.name, requestSection(bank.name, {bank}));
    // Added after the single banks, so a request for one user bank has that bank's position among
    // the user banks.
    requests.add("Request All", requestSection("All", userBanks));
    requests.write(file, "bulk_req_list", requestTimes());

    SectionList presets;
    presets.add("Request Presets", requestSection("Presets", banksOf(module, BankRole::Preset)));
    file.add("preset_info", Section().key("preset_file", "VANTO-ZEPHPRESETS"));
    presets.write(file, "preset_bulk_req_list", requestTimes());
}

Section sendSection(const Bank& bank, const VoiceLayout& layout)
{
    std::vector<std::string> blocks;
    for (const Block& block : layout.blocks) {
        Address last = block.address();
        // Repeats lie on consecutive middle bytes: three repeats from middle byte 0 end at 2, and
        // a single one gives a range of one address.
        last.mid += block.repeats - 1;
        blocks.push_back(sweep(block.address(), last));
    }
    return Section()
        .key("header", headers(bank))
        .key("hooter", footers(bank))
        .key("blkSize", layout.recordSize())
        .key("LibCateNo", bank.category)
        .list(blocks);
}

void writeBankSends(IniFile& file, const Module& module)
{
    SectionList items;
    std::vector<std::string> choices;
    std::string everyItem;
    for (const Bank& bank : banksOf(module, BankRole::User)) {
        const int item = items.add("Send " + bank.name, sendSection(bank, module.layout(bank.kind)));
        choices.push_back(tokens(bank.name, 1, item));
        everyItem.append(",").append(token(item));
    }
    // The size is taken before the push and so counts the banks alone. `everyItem` already starts
    // with a comma: three banks give "All,3,0,1,2".
    choices.push_back(tokens("All", std::ssize(choices)) + everyItem);
    file.add("bulk_out_list", Section().list(choices));
    items.write(file, "bulk_out_item_list");

    constexpr Address kHeader{kHeaderHigh, kMultipleMid, 0};
    constexpr Address kFooter{kFooterHigh, kMultipleMid, 0};
    Section outerFrames = Section().key("WaitTime", 0);
    // Runs after "All" was added, so that choice gets its outer header and footer as well. The
    // number in each key is the position of the choice in "bulk_out_list".
    for (std::size_t i = 0; i < choices.size(); ++i) {
        outerFrames.key("header" + std::to_string(i), sweep(kHeader, kHeader), kVoiceBytePosition);
        outerFrames.key("footer" + std::to_string(i), sweep(kFooter, kFooter), kVoiceBytePosition);
    }
    file.add("multiple_bulk_control", outerFrames);
}

void writeEditBufferSends(IniFile& file, const Module& module)
{
    constexpr int kSelectByKind = 0;
    SectionList sends;
    SectionList selections;
    // Both lists grow by one entry for each layout, so a position means the same kind in either.
    // Adding to just one of them would pair a send with the wrong selection.
    for (const VoiceLayout& layout : module.layouts) {
        const Bank& buffer = module.editBuffer(layout.kind);
        sends.add("Send " + buffer.name, sendSection(buffer, layout));
        // The data byte is the kind's number as two hex digits, so kind 1 is sent as "01".
        const std::string message =
            tokens(kMidiType, kEditKindAddress, 1, hex(static_cast<int>(layout.kind)));
        selections.add("Select " + layout.name, Section().key("waitTime", 0).list({message}));
    }
    sends.write(file, "bulk_out_current_list");
    selections.write(file, "EditBuffSelPrmChngList", Section().key("mode", kSelectByKind));
}

} // namespace

// All these sections go into the caller's file, where a name already taken makes `IniFile::add`
// throw.
void writeTransferTables(IniFile& file, const Module& module)
{
    writeTemplates(file);
    file.add("header", frameTable(module, headers));
    file.add("hooter", frameTable(module, footers));
    writeRequests(file, module);
    writeBankSends(file, module);
    writeEditBufferSends(file, module);
}

} // namespace zeph
