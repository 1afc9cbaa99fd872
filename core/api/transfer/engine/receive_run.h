#pragma once

#include "core/api/transfer/engine/bulk_tables.h"
#include "core/api/transfer/engine/incoming_message.h"

#include <optional>
#include <vector>

class CPrmCtrl;

/// One receive: the requests it consists of, and the storing of their answers. It neither sends nor
/// reports; the bulk engine, which owns it, does both. Used under the API mutex.
class ReceiveRun {
public:
    enum class Kind { UserVoices, Multi, Presets, CurrentVoice };

    struct Request {
        int midiType = kMainMidiType;
        Bytes address;
        bool framed = true;
        bool swept = false; ///< one of a range
    };

    /// A run that works through the list, each request waiting for the answer to the one before.
    /// `requestTotal` is what the progress counts the requests sent against.
    ReceiveRun(CPrmCtrl& controller, const BulkTables& tables, Kind kind, const BULKREQ& list,
               double requestTotal);
    /// A run that waits for the first answer to any of `currentVoiceRequests()`.
    ReceiveRun(CPrmCtrl& controller, const BulkTables& tables);

    /// The module answers only the one for the kind of voice it holds.
    static std::vector<Request> currentVoiceRequests();

    Kind kind() const { return m_kind; }
    /// The type whose template the answers follow.
    int midiType() const { return m_lastRequest.midiType; }
    bool hasFailed() const { return m_errorLatch; }
    bool isComplete() const { return m_readyForNext && m_requestsSent == m_requests.size(); }
    /// Below 100. None while only a single last answer is awaited.
    std::optional<int> progress() const;

    /// The request to send now, if there is one.
    std::optional<Request> takeRequest();
    /// After an error the run has failed.
    std::optional<BulkError> storeMessage(const DumpMessage& message);
    /// What the latest message has changed, if anything.
    std::optional<ReceivedInto> lastChange() const { return m_lastChange; }
    /// Forgets an error and any open frame, whose voice keeps what it held before.
    void clearErrors();

private:
    void addRequests(const BulkRequestItem& item);
    void storePlain(const DumpMessage& message);
    std::optional<BulkError> storeFramed(const DumpMessage& message);
    std::optional<BulkError> storeInFrame(const DumpMessage& message);
    std::optional<BulkError> checkInFrame(const DumpMessage& message);
    bool storeInVoice(const DumpMessage& message);
    /// Writes into the frame's copy of its voice, which replaces the stored voice only once the frame is
    /// whole. None when the voice is not stored.
    std::optional<bool> storeInStagedVoice(const DumpMessage& message);
    void commitStagedVoice();
    void commitBeyondVoice();
    void editBufferReplaced();
    void openFrame(BulkNumber number, ByteView address);
    bool closeFrame(BulkNumber number);
    bool footerCountValid(int category) const;
    /// How many data messages a whole frame of the category brings; none for a category unknown.
    std::optional<int> frameDataMessages(int category) const;

    CPrmCtrl& m_controller;
    const BulkTables& m_tables;
    Kind m_kind;

    std::vector<Request> m_requests;
    std::size_t m_requestsSent = 0;
    double m_requestTotal = 0;
    Request m_lastRequest;
    bool m_readyForNext;
    bool m_errorLatch = false;
    std::optional<ReceivedInto> m_lastChange;

    bool m_frameOpen = false;
    std::optional<BulkNumber> m_current;
    std::optional<int> m_arrivingKind; ///< of the voice in the frame, when that is an edit buffer
    std::optional<BulkNumber> m_lastCompleted;
    std::optional<int> m_dataMessages;   ///< since the latest header; none before the first
    Bytes m_staged;                      ///< the voice of the open frame, as far as it has arrived
    std::vector<std::uint8_t> m_arrived; ///< by byte of that voice, whether a dump of the frame brought it
    /// The address and data of each dump of the open frame that its voice does not hold.
    std::vector<std::pair<Bytes, Bytes>> m_beyondVoice;
};
