#pragma once

#include "core/api/transfer/recall/recall_features.h"
#include "core/api/transfer/send_pacer.h"
#include "core/api/transfer/transfer_timer.h"
#include "core/definition/bulk_engine.h"
#include "platform/component/result.h"

#include <QRecursiveMutex>

#include <future>
#include <memory>
#include <optional>

class CSynthMemory;
class IHXProgressSink;

/// Whole-device recall: uploads or downloads the parts of the module's memory that the host asks for, one
/// step after another, and tells the host's progress sink how it goes.
///
/// Owned by the memory-API object and living on the GUI thread. The work is driven by the caller, the MIDI
/// thread, the pacer and timers, each holding the API mutex, which is all that guards the state here.
/// Destroy it without that mutex, and before the front.
class RecallLogic : public BulkReceiver {
    Q_OBJECT

public:
    RecallLogic(QRecursiveMutex& apiMutex, CSynthMemory& memory);
    ~RecallLogic() override;

    /// Cancels a running recall and starts another. Off the GUI thread it returns when the recall has
    /// ended, so the API mutex must not be held. `sink` may be null; it is not called after the end, and it
    /// is the only one to hear of a failure.
    void start(int featureMask, bool upload, IHXProgressSink* sink, int intervalMs);
    /// Ends a running recall and releases its caller, without a word to the sink. Any thread.
    void cancel();
    /// Ends a running recall as a failure: what it works on is being replaced. Any thread.
    void onTransferAborted() override;

    static QString featureNames() { return RecallPlan::featureNames(); }
    static constexpr int statusValue() { return 1; }

signals:
    /// A recall that took a step has ended, in whatever way. On the GUI thread, with no lock held.
    void recallComplete(bool bUploading, bool bDocDirty, bool bCurrentBufferDirty);
    /// After any recall, likewise.
    void finished();

private:
    using Caller = std::shared_ptr<std::promise<void>>;

    struct Recall {
        RecallPlan plan;
        bool upload = false;
        IHXProgressSink* sink = nullptr;
        Caller caller;
        int configuredInterval = 0;
        int interval = 0;
        bool identityPending = false;
        bool plainRequests = false; ///< the module has ignored a request that names an interval
        bool stepDue = false;       ///< the step timer starts the next step, not the watchdog's end

        std::size_t nextIndex = 0;
        RecallStep step;
        int stepsStarted = 0;
        int reportedPercent = 0;
        bool documentDirty = false;
        bool currentBufferDirty = false;
    };

    /// What the sink is told at the end.
    struct Verdict {
        HRESULT result;
        QString text;
    };

    void onRcvIdentityReply() override;
    void onRcvBulk() override;
    void onRcvStored(ReceivedInto place) override;
    void onRcvProgressChanged(int percent) override;
    void OnRcvErrorOccured(int code) override;
    void onSendProgressChanged(int percent, int segment) override;

    void askIdentity();
    void identityReplyTimeOut();
    void identityReplyChecked(int intervalMs);
    void nextStep();
    /// Whether all that an upload sent has left; if not, it looks again later or ends the recall.
    bool uploadHasLeft();
    void executeStep();
    void specialBulkRequestTimeouted();
    void armWatchdog();
    void timeOut();
    void onProgress(int percent, int segment);
    void reportProgress(int percent);
    void stopTransfer();
    void finish(const std::optional<Verdict>& verdict);
    void announceEnd(const Recall& recall);
    void releaseCaller();

    QRecursiveMutex& m_apiMutex;
    CSynthMemory& m_memory;
    std::optional<Recall> m_recall;
    Caller m_callerToRelease;    ///< of a recall that has ended
    TransferTimer m_stepTimer;   ///< the pause before the next step, or a download's watchdog
    TransferTimer m_answerTimer; ///< the wait for the identity reply, or for a step's first dump
    SendPacer m_pacer;
};
