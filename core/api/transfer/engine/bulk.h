#pragma once

#include "core/api/transfer/engine/bulk_tables.h"
#include "core/api/transfer/engine/receive_run.h"
#include "core/definition/bulk_engine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DumpBuilder;

/// The bulk engine: it queues and sends dumps, and requests, checks and stores them.
///
/// Owned by the controller. It has no thread, timer or lock of its own: the GUI thread, the MIDI thread and
/// the pacers all enter it with the API mutex held, and its signals are direct calls on those threads.
/// A receiver may stop or restart it from within any of them.
class CBulk : public QObject, public IBulkEngine {
    Q_OBJECT

public:
    explicit CBulk(CPrmCtrl& controller);

    /// A `BulkEngineMaker`.
    static std::unique_ptr<IBulkEngine> make(CPrmCtrl& controller);

    bool loadDefinition(const QString& file) override;
    int bulkRequestCount() const override;
    int bulkOutCount() const override;
    QString bulkOutName(int index) const override;

    void connectReceiver(BulkReceiver& receiver) override;
    void disconnectReceiver(const BulkReceiver& receiver) override;
    void stop() override;

    bool sendVoiceBulk(int category, int voice) override;
    bool sendEditBufferBulk(int category, Image image) override;
    bool sendImportVoiceBulk(int category, ByteView voice, int blockKind) override;
    bool sendUserVoiceBulk(int bank) override;
    bool sendMultiBulk() override;
    bool sendMultipleHeader() override;
    bool sendMultipleFooter() override;
    bool sendNextMessage() override;
    int sendProgress() const override { return m_sendProgress; }

    void requestIdentity() override;
    bool requestUserVoiceBulk(int index, int interval) override;
    bool requestMultiBulk(int interval) override;
    bool requestPresetBulk(int index, int interval) override;
    bool requestCurrentVoiceBulk(int interval) override;
    void receiveMessage(ByteView message) override;

    /// The stored voice whose frame a header or footer address begins or ends, by the first entry of the
    /// table that takes it.
    static std::optional<BulkNumber> matchHeader(const BulkTables& tables, ByteView address);
    static std::optional<BulkNumber> matchFooter(const BulkTables& tables, ByteView address);

signals:
    void identityReplyRecieved();
    void bulkRecieved();
    void bulkStored(ReceivedInto place);
    void bulkRcvProgressChanged(int percent);
    void bulkRcvErrorOccurred(int code);
    /// `segment` counts the banks between a multiple header and its footer that have been sent.
    void bulkSendProgressChanged(int percent, int segment);

private:
    enum class SendMode { None, Voices, Multi };

    /// Queues all that `build` makes, or nothing when it fails.
    bool queueMessages(const std::function<bool(DumpBuilder&)>& build);
    /// The marker that opens or closes the bank's voices in a multiple send; null when it has none.
    const HEADERCTR* multipleHeader(int bank) const { return m_tables.multipleHeader(bank); }
    const HEADERCTR* multipleFooter(int bank) const { return m_tables.multipleFooter(bank); }
    /// Whether the bank's voices are framed by a multiple header and footer of their own.
    bool hasMultipleHeader(int bank) const { return multipleHeader(bank) != nullptr; }
    bool hasMultipleFooter(int bank) const { return multipleFooter(bank) != nullptr; }
    /// Adds the bank's multiple header or footer to what `dump` builds; nothing, successfully, when it has
    /// none.
    bool queueMultipleHeader(DumpBuilder& dump, int bank) const;
    bool queueMultipleFooter(DumpBuilder& dump, int bank) const;
    bool startSend(SendMode mode = SendMode::Voices);
    void reportSendProgress();
    void endSend();
    void clearPendingRequests();

    /// The requests of a list of the bank requests, or of the preset requests, as the progress counts them.
    double requestTotal(int index) const;
    double presetRequestTotal(int index) const;
    bool startReceive(ReceiveRun::Kind kind, const BULKREQ* list, double requestTotal, int interval);
    void prepareReceive(int interval);
    void requestNext();
    void sendBulkRequest(ReceiveRun::Request request, int interval) const;
    void completeReceive();

    CPrmCtrl& m_controller;
    BulkTables m_tables;
    QPointer<BulkReceiver> m_receiver;

    SendMode m_sendMode = SendMode::None;
    std::vector<Bytes> m_queue;
    std::size_t m_sendIndex = 0;
    int m_sendProgress = 0;
    bool m_multipleMode = false;            ///< between the multiple header and its footer
    std::vector<std::size_t> m_segmentEnds; ///< the queue's length after each bank queued meanwhile

    std::optional<ReceiveRun> m_receive;
    int m_requestInterval = kPlainRequest;
    QElapsedTimer m_progressClock;
};
