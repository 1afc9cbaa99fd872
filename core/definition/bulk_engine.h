#pragma once

#include "core/definition/bytes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CPrmCtrl;

/// What can be wrong with a received dump. The numbers are the codes that windows are given.
enum class BulkError { Checksum = 1, ByteCount = 2, BulkNumber = 3, PresetsNotSaved = 4 };

/// What a received message has changed.
enum class ReceivedInto { StoredVoice, EditBuffer };

/// The last progress report of a transfer that succeeded, and of no other.
constexpr int kBulkComplete = 100;

/// In place of a request's interval: ask in the plain form, which every module understands.
constexpr int kPlainRequest = -1;

/// Whoever starts a transfer and hears how it goes. Called directly, on the thread that drives the
/// transfer and with the API mutex held.
class BulkReceiver : public QObject {
public:
    virtual void onRcvIdentityReply() = 0;
    /// A dump message has arrived, so the module has understood the request.
    virtual void onRcvBulk() = 0;
    /// The change stays, however the receive ends. The receiver must not stop the engine from here.
    virtual void onRcvStored(ReceivedInto place) = 0;
    virtual void onRcvProgressChanged(int percent) = 0;
    /// The receive stores nothing more until it is stopped or started again.
    virtual void OnRcvErrorOccured(int code) = 0;
    virtual void onSendProgressChanged(int percent, int segment) = 0;
    /// Somebody else has stopped the engine or taken it over; no further report follows.
    virtual void onTransferAborted() = 0;
};

/// The bulk engine as the controller, which owns it, and the front see it. Callers hold the API mutex.
///
/// A start that returns false has sent nothing and reports nothing. A send that starts takes its first
/// step at once; its owner takes the others. Any report may come before the start has returned.
class IBulkEngine {
public:
    enum class Image { Edit, Third };

    virtual ~IBulkEngine() = default;

    /// Stops, and reads the dump layouts afresh.
    virtual bool loadDefinition(const QString& file) = 0;
    virtual int bulkRequestCount() const = 0;
    virtual int bulkOutCount() const = 0;
    /// Empty outside the list.
    virtual QString bulkOutName(int index) const = 0;

    /// The engine serves one receiver at a time, until the next stop. Another one's transfer is aborted.
    virtual void connectReceiver(BulkReceiver& receiver) = 0;
    /// Ends this receiver's transfer, if the engine still serves it.
    virtual void disconnectReceiver(const BulkReceiver& receiver) = 0;
    /// Ends sending and receiving; a connected receiver hears that it was aborted.
    virtual void stop() = 0;

    // Sending. Messages join those still queued, and the queue starts again from its beginning.

    virtual bool sendVoiceBulk(int category, int voice) = 0;
    virtual bool sendEditBufferBulk(int category, Image image) = 0;
    /// `voice` is laid out by bank block list `blockKind`.
    virtual bool sendImportVoiceBulk(int category, ByteView voice, int blockKind) = 0;
    /// Between a multiple header and its footer the bank is only queued.
    virtual bool sendUserVoiceBulk(int bank) = 0;
    virtual bool sendMultiBulk() = 0;
    virtual bool sendMultipleHeader() = 0;
    virtual bool sendMultipleFooter() = 0;
    /// Sends one message. False when there was none left, which ends the send.
    virtual bool sendNextMessage() = 0;
    virtual int sendProgress() const = 0;

    // Receiving. `interval` is the pause that the module is asked to keep, or `kPlainRequest`.

    virtual void requestIdentity() = 0;
    virtual bool requestUserVoiceBulk(int index, int interval) = 0;
    virtual bool requestMultiBulk(int interval) = 0;
    virtual bool requestPresetBulk(int index, int interval) = 0;
    virtual bool requestCurrentVoiceBulk(int interval) = 0;
    /// Takes any bytes at all.
    virtual void receiveMessage(ByteView message) = 0;
};

using BulkEngineMaker = std::function<std::unique_ptr<IBulkEngine>(CPrmCtrl&)>;
