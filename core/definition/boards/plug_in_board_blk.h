#pragma once

#include "core/definition/blocks/block.h"
#include "core/definition/boards/board_voice_list.h"
#include "core/definition/styles/asgn_style.h"
#include "core/definition/styles/disp_style.h"

#include <QString>

#include <optional>
#include <vector>

class CMidiFormat;

/// Who a board is.
struct PLUGIN_BOARD_INFO {
    QString Name;
    std::uint8_t MSB = 0;
    std::uint8_t LSB = 0;
    std::uint8_t ProductNo = 0;
    QString filePath;
    QString VoiceFile; ///< relative to the board folder

    /// What a plug-in voice stores to name this board.
    std::array<std::uint8_t, 3> identityBytes() const { return {MSB, LSB, ProductNo}; }
    int identity() const { return bytesToInt(identityBytes()); }
};

struct PLUGIN_BOARD_DATA : PLUGIN_BOARD_INFO {
    std::vector<BLK> blocks;
    std::vector<DSOBJ> displayStyles;
    AssignTables assignStyles;
    std::vector<PLUG_VOICE_MSB> voiceList;
};

/// The expansion boards that the editor knows, and which of them is selected.
///
/// Owned by the controller and used under the API mutex. A board *index* counts from 0, with `kNoBoard`
/// for none; a board *number* counts from 1, with 0 for none.
class CPlugInBoardBlk {
public:
    static constexpr int kNoBoard = -1;

    /// Replaces the boards by those in the folder "PlugIn", largest file first. A board that does not load
    /// is left out. The selection stays.
    void loadAll(const QString& definitionFolder, const CMidiFormat& formats);
    void clear() { m_boards.clear(); }

    int count() const { return static_cast<int>(m_boards.size()); }
    const std::vector<PLUGIN_BOARD_DATA>& all() const { return m_boards; }
    const PLUGIN_BOARD_DATA* board(int index) const { return elementAt(m_boards, index); }
    std::optional<PLUGIN_BOARD_INFO> boardInfo(int index) const;
    /// The number of the first board with that identity.
    int findById(int identity) const;

    /// An index outside the list selects none.
    void setCurrent(int index) { m_current = board(index) ? index : kNoBoard; }
    int current() const { return m_current; }

    /// Empty for an index outside the list.
    std::span<BLK> boardBlocks(int index);
    /// The selected board's block of the same name, else `block` itself.
    BLK& substituteBlock(BLK& block);
    const DSOBJ* currentDispStyle(int table) const;

    // Banks and voices of the board `index`. Counts, values and positions are 0 where nothing matches.

    int bankMsbCount(int index) const;
    int bankMsb(int index, int position) const;
    int bankMsbIndex(int index, int msb) const;
    int bankLsbCount(int index, int msb) const;
    int bankLsb(int index, int msb, int position) const;
    int bankLsbIndex(int index, int msb, int lsb) const;
    /// "Silence" for a program that its bank does not list, "Silent" for a bank that is not listed.
    QString voiceName(int index, int msb, int lsb, int program) const;

    // The edit images of all blocks of all boards, one after the other

    int blockDataSize() const;
    Bytes blockDataToArray() const;
    bool arrayToBlockData(ByteView images);

private:
    std::span<const PLUG_VOICE_MSB> msbList(int index) const;
    std::span<const PLUG_VOICE_LSB> lsbList(int index, int msb) const;

    int m_current = kNoBoard;
    std::vector<PLUGIN_BOARD_DATA> m_boards;
};
