#pragma once

#include "core/definition/blocks/block.h"
#include "core/definition/blocks/editor_settings.h"
#include "core/definition/blocks/init_link.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

class CMidiFormat;
class CPlugInBoardBlk;
class CPrmCtrl;

/// The editor blocks: every parameter of the module with its description, and the images of their values.
///
/// Owned by the controller and used under the API mutex. What a lookup returns points into the tables, so a
/// write through it changes the image; it is valid until the next `load`.
class CEditorBlk {
public:
    struct WriteOptions {
        bool applyRules;
        bool send;
    };
    enum class WriteResult { NoParameter, Written, WrittenWithRules };

    /// Messages leave through the controller's main port.
    void setContext(const CPrmCtrl* controller, const CMidiFormat* formats);
    /// With `aside`, the links load on a thread of their own beside the blocks: only where the caller may
    /// wait for one.
    bool load(const QString& file, bool aside = false);
    /// From now on a block of the selected board stands in for the main block of the same name.
    void setBoards(CPlugInBoardBlk* boards) { m_boards = boards; }
    const CPlugInBoardBlk* boards() const { return m_boards; }

    const EditorSettings& settings() const { return m_settings; }
    char nameTerminator() const { return m_settings.voiceName.terminator; }
    const ASSIGN_RULE_DATA* assignRule(int index) const { return elementAt(m_settings.assignRules, index); }

    // Lookups

    int blockCount() const { return static_cast<int>(m_blocks.size()); }
    BLK* findBlock(int midiType, ByteView address);
    /// Ignores the selected board.
    BLK* findMainBlock(int midiType, ByteView address);
    /// The main block that a board's block stands for, or null.
    BLK* containsBlock(const BLK& block);
    std::optional<ParamRef> findParam(int midiType, ByteView address);
    bool hasParam(int midiType, ByteView address) { return findParam(midiType, address).has_value(); }
    std::optional<ParamInfo> paramInfo(int midiType, ByteView address);
    /// The address of the parameter `n` places further on in the same block.
    std::optional<Bytes> paramAddressCopy(int midiType, ByteView address, int n);
    /// Numbers a block's parameter instances: all of the first repeat, then all of the second, and so on.
    std::optional<ParamAddress> parameterAddress(int block, int index) const;

    // Images. An address that is no parameter gives no bytes.

    ByteSpan paramPointer(int midiType, ByteView address);
    ByteSpan paramCompareOffset(int midiType, ByteView address);
    Bytes readParamBytes(int midiType, ByteView address) { return readParamData(midiType, address, 0); }
    /// The parameter's size in bytes, from `shift` bytes off its position; none when they leave the image.
    Bytes readParamData(int midiType, ByteView address, int shift);
    /// Stores a dump. One of `MemSize` bytes replaces the whole edit image; any other goes to the addressed
    /// parameter and ends with that repeat of the block.
    bool setParamData(int midiType, ByteView address, ByteView data);
    /// Stores device bytes, sends them unless `maySend` refuses, and redefines what the parameter drives.
    WriteResult writeParam(int midiType, ByteView address, ByteView data, WriteOptions options);

    // Links

    /// Gives the parameters that `value` drives their sizes, ranges, styles and names. Changes no image and
    /// sends nothing. False only for `kNoLink`.
    bool applyAssignRule(int midiType, ByteView address, ByteView value, int link);
    /// The same for the current value of every linked parameter; due whenever images are replaced whole.
    void applyAllAssignRules();
    /// The addresses of the parameters whose descriptions the parameter's value decides, of its MIDI type.
    std::vector<Bytes> linkTargets(int midiType, ByteView address);

    // Solo and mute

    int partCount() const { return static_cast<int>(m_settings.soloMute.partAddresses.size()); }
    /// False when the definition offers no such mode or part.
    bool setSoloFlag(int part, bool on) { return m_solo.set(part, on); }
    bool setMuteFlag(int part, bool on) { return m_mute.set(part, on); }
    bool soloFlag(int part) const { return m_solo.test(part); }
    bool muteFlag(int part) const { return m_mute.test(part); }
    bool anySolo() const { return m_solo.any(); }
    bool anyMute() const { return m_mute.any(); }
    bool isPartSilenced(int part) const { return !soloFlag(part) && (anySolo() || muteFlag(part)); }
    /// False for the part parameter of a silenced part.
    bool maySend(ByteView address) const;
    /// Sends the part's parameter as zeros, or with its stored value. The image does not change.
    void sendPartState(int part, bool silence);

private:
    /// One flag a part; none at all while the mode is off.
    struct PartFlags {
        std::vector<bool> flags;

        bool set(int part, bool on);
        bool test(int part) const;
        bool any() const;
    };
    struct Range {
        BLK* block = nullptr;
        const BLKADRINFO* info = nullptr;
    };
    static constexpr int kNoParam = -1;
    /// Where an address lies in the main blocks; `index` is kNoParam when the block has no such parameter.
    struct FoundParam {
        BLK* block = nullptr;
        int index = 0;
        int repeat = 0;
    };
    /// The addresses found so far, so that each is looked up only once between two loads.
    struct ParamIndex {
        std::mutex mutex;
        std::unordered_map<std::uint64_t, FoundParam> found;
    };
    enum class Redefinition { TablesOnly, WithValues };

    void indexRanges();
    Range findRange(int midiType, ByteView address);
    std::optional<FoundParam> findMainParam(int midiType, ByteView address);
    BLK* substituted(BLK* mainBlock);
    void sendParam(int midiType, ByteView address, ByteView data) const;
    void followLink(int midiType, ByteView address, ByteView value, int link, Redefinition redefinition);
    void redefineParam(const ParamRef& target, ByteView address, const INITDATAITEM& item, bool send);
    void applyAssignRuleToRepeats(const BLK& block, const BLKPRM& param);

    const CPrmCtrl* m_controller = nullptr;
    const CMidiFormat* m_formats = nullptr;
    CPlugInBoardBlk* m_boards = nullptr;
    EditorSettings m_settings;
    std::vector<BLK> m_blocks;
    /// The ranges, in file order, that can hold an address of a given MIDI type and first byte.
    std::unordered_map<int, std::vector<Range>> m_ranges;
    std::unique_ptr<ParamIndex> m_paramIndex = std::make_unique<ParamIndex>();
    CinitLink m_links;
    PartFlags m_solo;
    PartFlags m_mute;
};
