#pragma once

#include "core/api/transfer/send_pacer.h"
#include "core/api/transfer/transfer_timer.h"
#include "core/definition/bulk_engine.h"

#include <QRecursiveMutex>

#include <functional>
#include <optional>

class CSynthMemory;
class ILibraryFile;
class IMemAPI;

/// The transfers that windows start: requests with their one retry, the identity question before a bank
/// is sent, and the pacing of sends.
///
/// Owned by the voice-data object and living on the GUI thread. Every operation takes the API mutex, which
/// guards the state here, and returns at once. Destroy it without that mutex, and before the front.
class BulkTransfer : public BulkReceiver {
    Q_OBJECT

public:
    /// `api` is asked for the preferences.
    BulkTransfer(QRecursiveMutex& apiMutex, CSynthMemory& memory, IMemAPI& api);
    ~BulkTransfer() override;

    // A request replaces any running transfer. A module that stays silent is left to the caller's watchdog.

    void requestPresetVoiceBulk();
    void requestMultiBulk();
    void requestUserVoiceBulk(int bank);

    // A send joins one that is still running.

    void sendMultiBulk();
    void sendUserVoiceBulk(int bank);
    void monitorVoice(int bank, int voice);
    void monitorEditBufferVoice(int bank);
    /// Fails for a null `import`.
    void monitorImportVoice(const ILibraryFile* import, int bank, int voice);

    /// Ends the transfer that this object runs; a recall that has taken the engine over goes on. Nothing
    /// more of it leaves, and its reports still under way are dropped.
    void stopBulkRequest();
    /// Whether the transfer under way receives the preset voices.
    bool receivesPresets() const;

signals:
    // All come from the GUI thread's event loop with no lock held, so a slot may open a message box.

    void progressChanged(int percent);
    void receiveErrorOccurred(int code);
    void sendFailed();
    /// Precedes the final progress, and comes even when a stop has dropped that.
    void receiveCompleted(bool bLibraryChanged);
    /// Comes in its place when a receive ends early, but has overwritten voices.
    void receiveBrokenOff(bool bLibraryChanged);
    /// A receive that ends in the edit buffer has ended compare mode.
    void compareEnded();

    /// Unlike those, on the MIDI thread and under the API mutex: a voice of the library has just changed.
    void libraryOverwritten();
    /// Under the API mutex: the identity question before a bank is sent is settled, by an answer or by none.
    void identityReplyChecked(int bankNum);

private:
    enum class Activity { Idle, Sending, ReceivingLibrary, ReceivingPresets };

    void onRcvIdentityReply() override;
    void onRcvBulk() override;
    void onRcvStored(ReceivedInto place) override;
    void onRcvProgressChanged(int percent) override;
    void OnRcvErrorOccured(int code) override;
    void onSendProgressChanged(int percent, int segment) override;
    void onTransferAborted() override;

    /// `intoEditBuffer`: the received data ends in the edit buffer.
    void request(Activity activity, const std::function<bool(int interval)>& start,
                 bool intoEditBuffer = false);
    void specialBulkRequestTimeOuted();
    /// One step of a paced send.
    void bulkTimer();
    void identityReplyTimeOut();
    void sendCheckedUserVoiceBulk(int bankNum);
    void beginSend();
    void send(int intervalMs, const std::function<bool()>& start);
    void RequestBulkSendTimer(int intervalMs);
    /// The last message has been handed on: the send is complete once it has left the host too.
    void completeSend();
    void failSend();
    void endTransfer();
    void announce(void (BulkTransfer::*ending)(bool));
    /// Runs `report` from the event loop, unless a stop or another transfer comes first.
    void post(std::function<void()> report);

    int getTransmitInterval() const;
    bool TurnOffThruPort(bool off);

    QRecursiveMutex& m_apiMutex;
    CSynthMemory& m_memory;
    IMemAPI& m_api;

    Activity m_activity = Activity::Idle;
    bool m_intoEditBuffer = false;
    unsigned m_transfer = 0;          ///< changes with every start and stop
    std::optional<int> m_pendingBank; ///< waits for the identity reply
    bool m_identityAnswered = false;
    std::function<bool(int interval)> m_retry; ///< the request that is still unanswered
    int m_lastSendProgress = 0;
    bool m_thruIsOff = false;
    bool m_voicesOverwritten = false; ///< and nobody has been told yet
    TransferTimer m_retryTimer;
    TransferTimer m_identityTimer;
    TransferTimer m_departureTimer; ///< looks again whether the last messages have left
    SendPacer m_pacer;
};
