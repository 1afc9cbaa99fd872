#pragma once

#include "core/definition/blocks/editor_blk.h"
#include "core/definition/boards/plug_in_board_blk.h"
#include "core/definition/change_map.h"
#include "core/definition/midi/midi_format.h"
#include "core/definition/model_setup.h"
#include "core/definition/rules/copy_blk_info.h"
#include "core/definition/rules/copy_prm_info.h"
#include "core/definition/rules/special_prm_info.h"
#include "core/definition/styles/asgn_style.h"
#include "core/definition/styles/disp_style.h"
#include "core/definition/voices/blk_adrs.h"
#include "core/definition/voices/hdr.h"
#include "core/definition/voices/vce_mem.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class TMIDIProxyInOut;

/// Where the voice in the edit buffer came from; -1 means not set.
struct EditBufferOrigin {
    int kind = -1; ///< a category's template number
    int category = -1;
    int voice = -1;

    bool operator==(const EditBufferOrigin&) const = default;
};

/// The origin with its gaps filled in.
struct EditBufferVoice {
    enum class Source {
        Nothing,     ///< all three numbers are 0
        StoredVoice, ///< all three are as recorded
        KindOnly,    ///< the first category of that kind, and voice 0
    };

    Source source = Source::Nothing;
    int kind = 0;
    int category = 0;
    int voice = 0;
};

/// The block words that block introspection reports. Definitions give none, so they are 0.
struct BlockWords {
    int count = 0;
    int flags = 0;
    int attribute = 0;
};

/// The parameter controller, root of the definition model: it owns every table read from the definition
/// files, the images in them and the voice memory, and keeps the state that the rest of the core shares.
///
/// Owned by the front. It has no lock of its own: every caller holds the API mutex, except those of
/// `notifyChanged` and `takeChanged`, which any thread may call.
class CPrmCtrl {
public:
    static constexpr int kPortCount = 2; ///< the module's port pair, then the control surface's
    static constexpr int kSurfacePort = 1;
    static constexpr ParamAddress kMaskParameter{0x36, 0x00, 0x60};

    explicit CPrmCtrl(ModelSetup setup);
    ~CPrmCtrl();
    Q_DISABLE_COPY_MOVE(CPrmCtrl)

    /// Resets identifiers and flags and loads all tables afresh. Stops at the first table that fails.
    bool createMemoryMap();

    const ModelSetup& setup() const { return m_setup; }
    /// Absolute, with a final slash.
    const QString& definitionFolder() const { return m_definitionFolder; }
    QString definitionFile() const;

    // The tables

    CEditorBlk& editorBlocks() { return m_blocks; }
    const CEditorBlk& editorBlocks() const { return m_blocks; }
    CVceMem& voiceMemory() { return m_voices; }
    CPlugInBoardBlk& boards() { return m_boards; }
    const CMidiFormat& midiFormats() const { return m_formats; }
    const CBlkAdrs& bankBlocks() const { return m_bankBlocks; }
    const CHdr& headerTemplates() const { return m_headers; }
    /// Null when the setup has no maker for it.
    IBulkEngine* bulkEngine() const { return m_bulk.get(); }
    int dispStyleCount() const { return m_displayStyles.count(); }
    int assignStyleCount() const { return m_assignStyles.count(); }

    // Ports and identifiers

    /// The port is not owned; null detaches it.
    void setMidiPort(TMIDIProxyInOut* port, int index);
    /// Null while MIDI is off.
    TMIDIProxyInOut* midiPort(int index) const;
    void setMidiOff(bool off) { m_midiOff = off; }
    std::uint8_t deviceNumber() const { return m_deviceNumber; }
    void setDeviceNumber(int number) { m_deviceNumber = static_cast<std::uint8_t>(number); }
    std::uint8_t midiChannel() const { return m_midiChannel; }
    void setMidiChannel(int channel) { m_midiChannel = static_cast<std::uint8_t>(channel); }

    // The control surface

    /// Whether this editor drives a control surface at all.
    bool isRemoteSupported() const { return m_setup.remoteSupported; }
    /// Null when the setup has no maker for it.
    IControlSurface* surface() const { return m_surface.get(); }
    /// Has an active surface show everything afresh.
    void refreshSurface();
    /// What the host has said about its surface.
    bool surfaceSupported() const { return m_surfaceSupported; }
    void setSurfaceSupported(bool supported) { m_surfaceSupported = supported; }
    bool surfaceMode() const { return m_surfaceMode; }
    void setSurfaceMode(bool on) { m_surfaceMode = on; }

    // Device bytes (see `CEditorBlk`)

    bool hasParam(int type, ByteView address) { return m_blocks.hasParam(type, address); }
    std::optional<ParamInfo> paramInfo(int type, ByteView address)
    {
        return m_blocks.paramInfo(type, address);
    }
    ByteSpan paramPointer(int type, ByteView address) { return m_blocks.paramPointer(type, address); }
    bool setParamData(int type, ByteView address, ByteView data);
    /// The block write, followed by the special functions.
    CEditorBlk::WriteResult writeParam(int type, ByteView address, ByteView data,
                                       CEditorBlk::WriteOptions options);
    /// Redefines what the parameter's current value drives, changing no value. False when it drives nothing.
    bool applyAssignRule(int type, ByteView address);
    void applyAllAssignRules() { m_blocks.applyAllAssignRules(); }
    /// None for a block outside the list.
    std::optional<BlockWords> blockImages(int block) const;

    // Value bytes. None when the address is no parameter or its style refuses the bytes.

    std::optional<Bytes> decodeValue(int type, ByteView address, ByteView device);
    std::optional<Bytes> encodeValue(int type, ByteView address, ByteView value);
    std::optional<Bytes> minValueBytes(int type, ByteView address);
    std::optional<Bytes> maxValueBytes(int type, ByteView address);
    std::optional<QString> valueText(int type, ByteView address, ByteView value);
    /// The text of a value in display table `table` (counted from 0); empty when there is none.
    QString dispStyleText(int table, int value) const;

    // Values

    /// 0 when it cannot be read.
    int readValue(ParamAddress address, int type = kMainMidiType);
    /// Stores the low bytes of the value without a range check, sends them, and lets what depends on the
    /// parameter follow. Queues no change for the address itself.
    bool writeValue(ParamAddress address, int value, int type = kMainMidiType);

    /// The mask parameter holds 32 flags, at most eight of them set, and never 18 or 19.
    bool maskBit(int bit);
    void setMaskBit(int bit, bool on);
    void clearMaskBits1819();

    /// Resets every slot that selects an unknown bank, and tells the module. True when there was one.
    bool applyCopyTriggers();

    // The change map

    void notifyChanged(ChangedAddress address);
    std::optional<ChangedAddress> takeChanged() { return m_changes.take(); }

    // Parts. With `apply` the module is told; the stored values never change.

    bool isPartMuted(int part) const { return m_blocks.muteFlag(part); }
    bool isPartSoloed(int part) const { return m_blocks.soloFlag(part); }
    void setPartMute(int part, bool on, bool apply);
    void setPartSolo(int part, bool on, bool apply);
    void setAllMute(bool on);
    void setAllSolo(bool on);
    void applyPartStates();
    /// Tells the module only when a flag was set.
    void clearSoloMute();

    // Expansion boards

    int pluginBoardCount() const { return m_boards.count(); }
    const PLUGIN_BOARD_DATA* pluginBoard(int index) const { return m_boards.board(index); }
    /// A selection with `check` leaves the voice's native parameters in the main blocks, where a load may
    /// replace them. The next selection without it hands them to its board.
    void selectPluginBoard(int index, bool check);
    void setPluginBoardCheck(bool check) { m_boardCheck = check; }
    /// Gives every board's blocks their initial values again.
    void resetPluginBoardData();
    /// The name for a board number, which counts from 1.
    QString boardText(int number) const;

    // Stored voices (see `CVceMem`)

    int voiceCategoryCount() const { return m_voices.categoryCount(); }
    const VCEMEM_INFO* voiceCategory(int category) const { return m_voices.category(category); }
    /// Leaves the edit buffer's origin alone.
    bool loadToEditBuffer(int category, int voice, bool withCompareImages);
    bool storeEditBuffer(int category, int voice)
    {
        ++m_storedVoicesChanges;
        return m_voices.storeEditBuffer(category, voice);
    }
    void initVoice(int category, int voice) { m_voices.initVoice(category, voice); }

    EditBufferOrigin& editBufferOrigin() { return m_origin; }
    EditBufferVoice editBufferVoice() const;
    /// Every change of a stored voice passes here, so that the origin stays true: it follows its voice
    /// through a move, and once that voice has been written over, only the kind of voice is known.
    void storedVoiceReplaced(int category, int voice);
    void storedVoicesMoved(int category, int first, int dest, int count);
    /// All stored voices have been replaced at once.
    void storedVoicesReplaced();
    /// Grows with every change of the stored voices, so that what was read of a place can be known to be
    /// still there.
    unsigned storedVoicesChanges() const { return m_storedVoicesChanges; }
    /// A copy of category 0's parameters that a dialog can go back to.
    Bytes& voiceParameterSnapshot() { return m_snapshot; }

    // Library rows

    /// Empty when there is no such column or the voice lacks its field.
    QString libraryColumnText(int templateNumber, int category, int column, int voice);
    /// The value bytes of a column that is not text.
    std::optional<Bytes> headerFieldBytes(int templateNumber, int category, int column, int voice);
    /// A column by the category's own template. None for an unknown category or voice.
    std::optional<QString> voiceColumnText(int category, int column, int voice);
    /// Number, category and name, each followed by a space.
    std::optional<QString> voiceRowText(int category, int voice);

    // The preset store

    bool savePresetStore();
    bool loadPresetStore();
    /// Whether the preset categories hold the module's voices: the store was read, or has been written since.
    bool presetStoreFlag() const { return m_presetStoreFlag; }

private:
    void reset();
    bool load();
    bool loadBulkTables(const QString& file);
    /// The display styles too, unless they were loaded already, and with what result.
    bool loadStyles(const QString& file, std::optional<bool> displayStylesLoaded);
    bool loadRules(const QString& file);
    bool resetSlotWithUnknownBank(ByteView triggerAddress, ByteSpan trigger);

    ModelSetup m_setup;
    QString m_definitionFolder;

    CHdr m_headers;
    CMidiFormat m_formats;
    CEditorBlk m_blocks;
    CBlkAdrs m_bankBlocks;
    CVceMem m_voices;
    std::unique_ptr<IBulkEngine> m_bulk;
    CPlugInBoardBlk m_boards;
    CDispStyle m_displayStyles;
    CAsgnStyle m_assignStyles;
    CCopyBlkInfo m_copyBlocks;
    CCopyPrmInfo m_copyParameters;
    CSpecialPrmInfo m_specialFunctions;

    ChangeMap m_changes;
    EditBufferOrigin m_origin;
    unsigned m_storedVoicesChanges = 0;
    Bytes m_snapshot;
    std::array<TMIDIProxyInOut*, kPortCount> m_ports{};
    std::uint8_t m_deviceNumber = 0;
    std::uint8_t m_midiChannel = 0;
    bool m_midiOff = false;
    /// The first load runs as the controller is made, when no lock is held and nothing else can reach it.
    bool m_firstLoad = true;
    bool m_boardCheck = false;
    bool m_presetStoreFlag = false;
    bool m_surfaceSupported = false;
    bool m_surfaceMode = false;
    std::unique_ptr<IControlSurface> m_surface; ///< last, since it takes its leave through a port
};
