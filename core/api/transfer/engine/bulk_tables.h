#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <optional>
#include <vector>

class CMidiFormat;

/// An address whose bytes may each run through a range. All three have the MIDI type's address length.
struct AddressRange {
    int midiType = 0;
    Bytes base;
    Bytes low;
    Bytes high;

    bool isSingle() const { return low == high; }
    /// Whether the address lies in the range where there is one, and equals the base elsewhere.
    bool matches(ByteView address) const;
};

/// A kind of header or footer message.
struct HEADERCTR {
    AddressRange address;
    int variablePosition = 0; ///< the address byte that counts the voices
    int bulkNumber = 0;       ///< their voice memory category
};

/// The stored voice that a frame carries: a voice memory category and a voice of it.
struct BulkNumber {
    int category;
    int voice;

    bool operator==(const BulkNumber&) const = default;
};

struct BulkRequestItem {
    AddressRange address;
    bool framed = false; ///< the answer comes between a header and a footer
};

/// One thing that can be received.
struct BULKREQ {
    QString name;
    std::vector<BulkRequestItem> items;
};

struct BulkRequestList {
    int timeOut = 0;
    int waitTime = 0;
    std::vector<BULKREQ> entries;
};

/// One thing that can be transmitted.
struct BULKOUT {
    QString name;
    std::vector<int> itemNumbers; ///< into the item list; a bank naming a missing item cannot be sent
};

/// How the voices of a bank, or one kind of edit buffer, are sent.
struct BULKOUTITEM {
    int libraryCategory = 0; ///< banks only
    int blockSize = 0;
    bool sendFraming = true;
    AddressRange header;
    AddressRange hooter;
    std::vector<AddressRange> blocks;
    std::vector<AddressRange> parameterChanges; ///< edit buffers only; they follow the footer
};

struct EDITBUFFSEL_DATA {
    int midiType = 0;
    Bytes address;
    Bytes data;
    int valueIndex = -1; ///< the assign rule that patches the message
};

/// The parameter changes that make the module ready for one kind of voice.
struct EDITBUFFSEL {
    int waitTime = 0;
    std::vector<EDITBUFFSEL_DATA> messages;
};

enum class SelectMode { ByKind = 0, ByCategory = 1 };

/// Everything the definition says about dumps. Read-only once loaded.
struct BulkTables {
    /// None when a required section or key is missing or impossible.
    static std::optional<BulkTables> load(const QString& file, const CMidiFormat& formats);

    /// Null when the bank has none.
    const HEADERCTR* multipleHeader(int bank) const;
    const HEADERCTR* multipleFooter(int bank) const;

    std::vector<HEADERCTR> headers;
    std::vector<HEADERCTR> hooters;
    BulkRequestList requests;
    std::vector<BULKOUT> outList;
    std::vector<BULKOUTITEM> items;
    std::vector<BULKOUTITEM> currentItems; ///< by kind of voice
    std::vector<EDITBUFFSEL> selectList;
    SelectMode selectMode = SelectMode::ByKind;

    int multipleWaitTime = 0;
    std::vector<std::optional<HEADERCTR>> multipleHeaders; ///< parallel to the out list, or empty
    std::vector<std::optional<HEADERCTR>> multipleFooters;

    int presetMode = 0;
    QString presetFile;
    int explanationNumber = 0;
    BulkRequestList presetRequests;
};
