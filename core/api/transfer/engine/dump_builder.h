#pragma once

#include "core/api/transfer/engine/bulk_tables.h"
#include "core/definition/bulk_engine.h"
#include "core/definition/midi/midi_ctrl.h"

#include <optional>
#include <vector>

/// Turns voices into the messages that carry them to the module. It sends nothing.
///
/// Made on the stack for one transfer, under the API mutex. An operation returns false when the definition
/// or the data do not give every message; what it has built by then is a fragment and must not be sent.
class DumpBuilder {
public:
    DumpBuilder(CPrmCtrl& controller, const BulkTables& tables);

    [[nodiscard]] bool addStoredVoice(int category, int voice);
    [[nodiscard]] bool addEditBuffer(int category, IBulkEngine::Image image);
    [[nodiscard]] bool addImportVoice(int category, ByteView voice, int blockKind);
    /// Every voice of an entry of the out list.
    [[nodiscard]] bool addBank(int bank);
    /// Adds nothing, successfully, for null.
    [[nodiscard]] bool addMultipleMarker(const HEADERCTR* marker);

    std::vector<Bytes> takeMessages() { return std::move(m_messages); }

private:
    struct StoredVoice {
        int category;
        int voice;
        bool withFallback; ///< a block that the voice lacks is taken from its duplicate
    };

    /// Adds the select messages for the category and returns the layout of its edit buffer, or null.
    const BULKOUTITEM* beginEditBuffer(int category, int voice);
    void queueEditBufferSelect(int index, int voice);

    template <typename AddBlocks>
    bool addFrame(const BULKOUTITEM& item, ByteView header, ByteView footer, AddBlocks addBlocks);
    bool addBankItem(const BULKOUTITEM& item);
    bool addStoredBlocks(const BULKOUTITEM& item, StoredVoice source);
    bool addStoredParameter(int midiType, ByteView address, StoredVoice source);
    bool addImportBlocks(ByteView voice, int blockKind);

    bool addDump(int midiType, ByteView address, ByteView data, int length);
    bool queueMarker(ByteView address);
    bool addParameterChange(int midiType, ByteView address, ByteView data, int rule);

    CPrmCtrl& m_controller;
    const BulkTables& m_tables;
    CMidiCtrl m_midi;
    std::vector<Bytes> m_messages;
};
