/*
 * Builds the fixed description of the module, reached through theModule(): three voice layouts,
 * the bank list and the boards. Blocks come from the functions declared in tables.h, and layout()
 * puts them in sequence, which matters because a record's bytes follow that sequence. Kind doubles
 * as an index, so tables by kind run Normal, Drum, Plug-in.
 */
#include "definitions/tables/tables.h"

namespace zeph {
namespace {

VoiceLayout layout(Kind kind, int fileStride)
{
    // The order here is the order in the record, so moving a block shifts the offsets of whatever
    // follows it.
    std::vector<Block> blocks{headingBlock(kind), generalBlock(kind), systemEffectsBlock(kind),
                              insertionEffectsBlock(kind), controllerBlock(kind)};
    if (kind == Kind::Normal)
        blocks.push_back(commonLfoBlock());
    blocks.push_back(auditionBlock(kind));

    switch (kind) {
    case Kind::Normal:
        // Not four repeats: the editor stores all repeats of a block together, and a record goes by element.
        for (int element = 0; element < kElementCount; ++element) {
            for (Block& block : elementBlocks(element))
                blocks.push_back(std::move(block));
        }
        break;
    case Kind::Drum:
        blocks.push_back(drumKeyBlock());
        break;
    case Kind::PlugIn:
        // The vacant block keeps the place of a board's native parameters; Voice recognises it by
        // its name and reads it as the board's own block.
        blocks.insert(blocks.end(), {plugInElementBlock(), vacantNativeBlock(), boardIdentityBlock()});
        break;
    }
    return {kind, kindName(kind), std::move(blocks), fileStride};
}

std::vector<Bank> banks()
{
    using enum Kind;
    using enum BankRole;
    // The hexadecimal column equals the row number up to 0x0F, but the last two rows take 0x2F and
    // 0x1F, so it cannot be computed from the row.
    return {
        {0, "Normal User 1", Normal, User, 128, 0x00, BankSelect{"User 1", 63, 8}},
        {1, "Normal User 2", Normal, User, 128, 0x01, BankSelect{"User 2", 63, 9}},
        {2, "Normal User 3", Normal, User, 128, 0x02, BankSelect{"User 3", 63, 10}},
        {3, "Drum User", Drum, User, 32, 0x03},
        {4, "Plug-in 1 User", PlugIn, User, 64, 0x04},
        {5, "Plug-in 2 User", PlugIn, User, 64, 0x05},
        {6, "Normal Preset 1", Normal, Preset, 128, 0x06, BankSelect{"Preset 1", 63, 0}},
        {7, "Normal Preset 2", Normal, Preset, 128, 0x07, BankSelect{"Preset 2", 63, 1}},
        {8, "Normal Preset 3", Normal, Preset, 128, 0x08, BankSelect{"Preset 3", 63, 2}},
        {9, "Normal Preset 4", Normal, Preset, 128, 0x09, BankSelect{"Preset 4", 63, 3}},
        {10, "Normal Preset 5", Normal, Preset, 128, 0x0A, BankSelect{"Preset 5", 63, 4}},
        {11, "Normal Preset 6", Normal, Preset, 128, 0x0B, BankSelect{"Preset 6", 63, 5}},
        {12, "Normal Basic", Normal, Preset, 128, 0x0C, BankSelect{"Basic", 0, 0}},
        {13, "Drum Preset", Drum, Preset, 32, 0x0D},
        {14, "Drum Basic", Drum, Preset, 8, 0x0E},
        {15, "Current Normal", Normal, EditBuffer, 1, 0x0F},
        {16, "Current Drum", Drum, EditBuffer, 1, 0x2F},
        {17, "Current Plug-in", PlugIn, EditBuffer, 1, 0x1F},
    };
}

} // namespace

int commonHigh(Kind kind)
{
    return std::array{0x40, 0x46, 0x4C}.at(static_cast<std::size_t>(kind));
}

std::string kindName(Kind kind)
{
    return std::array{"Normal", "Drum", "Plug-in"}.at(static_cast<std::size_t>(kind));
}

const Module& theModule()
{
    // Built on the first call and then kept, so pointers to its blocks stay valid. The layouts
    // must stand in Kind order, as voice.cpp picks them by position.
    static const Module instance{
        {layout(Kind::Normal, 952), layout(Kind::Drum, 4138), layout(Kind::PlugIn, 353)}, banks(), boards()};
    return instance;
}

} // namespace zeph
