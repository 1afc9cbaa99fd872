/*
 * Builds the text of each definition file in memory and returns the texts by path, leaving the
 * writing to the caller. The main file and the parts file come from the whole module, and each
 * board adds a file with its identity and native parameters and another with its voice names. The
 * boards are taken from last to first, because each board file must be made larger than the one
 * built before it.
 */
#include "definitions/generator/definition_files.h"

#include "definitions/generator/block_writer.h"
#include "definitions/generator/sections.h"

#include <algorithm>

namespace zeph {
namespace {

std::string mainFile(const Module& module)
{
    // Takes every block before anything is written, since the links and styles are gathered while
    // blocks are added.
    BlockWriter blocks(kFirstMainStyle);
    for (const VoiceLayout& layout : module.layouts) {
        for (const Block& block : layout.blocks)
            blocks.add(block);
    }

    IniFile file("VANTO-ZEPH QZ: parameter memory, banks, transfers and library files");
    file.add("common_info", Section().key("edit_mode", 1).key("preset_mode", 1));
    writeLibraryLayout(file, module);
    writeVoiceMemory(file, module);
    writeTransferTables(file, module);
    blocks.writeLinks(file);
    blocks.writeBlocksAndStyles(file);
    return file.text();
}

std::string partsFile(const Module& module)
{
    constexpr int kNamedByVoiceMemory = 1;
    Section entries;
    int count = 0;
    for (const Bank& bank : module.banks) {
        if (const auto& select = bank.select) {
            // Keys count from 1 and banks without a select are passed over, so the number is not
            // the bank's position. The total is known only after the loop, which is why
            // "CategoryNum" comes last.
            entries.key(std::to_string(++count), kNamedByVoiceMemory, bank.name, select->shortName,
                        bank.category, select->msb, select->lsb);
        }
    }
    IniFile file("VANTO-ZEPH QZ: the banks whose voices a drum key can play");
    file.add("VoiceSelectType0", entries.key("CategoryNum", count));
    return file.text();
}

// Used both for the "VoiceFile" key and for the path in `definitionFiles`; the two must agree for
// the list to be found.
std::string voiceListName(const Board& board)
{
    return board.name + " voices.ini";
}

std::string boardFile(const Board& board)
{
    IniFile file(board.name + ": identity and native parameters");
    // The identity is split into bytes and written in decimal: 0x123456 gives MSB 18, LSB 52 and
    // ProductNo 86.
    file.add("PlugInBorad", Section()
                                .key("Name", board.name)
                                .key("MSB", board.identity >> 16)
                                .key("LSB", (board.identity >> 8) & 0xFF)
                                .key("ProductNo", board.identity & 0xFF)
                                .key("VoiceFile", voiceListName(board)));
    BlockWriter blocks(kFirstBoardStyle);
    blocks.add(board.native);
    blocks.writeBlocksAndStyles(file);
    return file.text();
}

std::string voiceListFile(const Board& board)
{
    constexpr int kProgramList = 2;
    IniFile file(board.name + ": voice names");
    std::vector<std::string> banks;
    for (const BoardBank& bank : board.banks) {
        std::vector<std::string> programs;
        // The size before the push is the program number, so the third voice of a bank with LSB 1
        // becomes "2,1,name". Two banks with the same MSB and LSB would get the same section name,
        // for which `IniFile::add` throws.
        for (const std::string& voice : bank.voices)
            programs.push_back(tokens(std::ssize(programs), bank.lsb, voice));
        const std::string name = "Bank " + std::to_string(bank.msb) + "-" + std::to_string(bank.lsb);
        file.add(name, Section().key("type", kProgramList).list(programs));
        banks.push_back(tokens(bank.msb, name));
    }
    file.add("vce_list", Section().list(banks));
    return file.text();
}

/// Pads a file with comment lines until it is the larger one, with LF line ends as with CR LF.
void outgrow(std::string& text, const std::string& other)
{
    const auto sizeWithCrLf = [](const std::string& file) {
        return std::ssize(file) + std::ranges::count(file, '\n');
    };
    const auto otherWithCrLf = sizeWithCrLf(other);
    // Both sizes must be compared: 100 bytes in 2 lines beat 99 bytes in 10 lines with LF, but
    // lose by 102 to 109 with CR LF. Equal sizes are padded too, as they would leave the order
    // open.
    while (text.size() <= other.size() || sizeWithCrLf(text) <= otherWithCrLf)
        text += "; Padding: the editor numbers the boards by the sizes of their files, the largest first.\n";
}

} // namespace

std::map<std::string, std::string> definitionFiles(const Module& module)
{
    std::map<std::string, std::string> files{{"VEVANTO-ZEPHQZ.tpm", mainFile(module)},
                                             {"parts.ini", partsFile(module)}};
    std::string next;
    // With boards A, B and C, C stays as it is, B outgrows C and A outgrows B, so the first board
    // has the largest file.
    for (auto board = module.boards.rbegin(); board != module.boards.rend(); ++board) {
        std::string text = boardFile(*board);
        outgrow(text, next);
        files["PlugIn/" + board->name + ".tpm"] = text;
        files["PlugIn/" + voiceListName(*board)] = voiceListFile(*board);
        // Keeps the padded text, not the bare one, for the next board to outgrow. The move must
        // follow the copy into `files`.
        next = std::move(text);
    }
    return files;
}

} // namespace zeph
