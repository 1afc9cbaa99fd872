/*
 * Runs a bulk transfer through the core and turns its outcome into signals. start() subscribes to
 * the core's reports, arms a watchdog and calls the given core slot; progress rearms the watchdog
 * until the transfer is complete. Errors, time-outs and stop() end it early through interrupt(),
 * which also tells the core. In either case ended() comes before completed() or failed().
 */
#include "addons/dialogs/transfer/bulk_transfer.h"

#include "addons/common/framework/texts.h"
#include "contracts/core_signatures.h"
#include "platform/memapi/imem_api.h"
#include "platform/utilities/time_scale.h"

#include <QCoreApplication>

namespace {

enum ReceiveError { kNoError = 0, kChecksumError = 1, kByteCountError = 2, kBulkNumberError = 3 };

// An unlisted code gives an empty text, and failed() is still emitted with it.
QString errorText(int code)
{
    switch (code) {
    case kChecksumError:
        return translated("Bulk Data Checksum Error!");
    case kByteCountError:
        return translated("Bulk Data Byte Count Error!");
    case kBulkNumberError:
        return translated("Bulk Data Number Error!");
    default:
        return {};
    }
}

} // namespace

BulkTransfer::BulkTransfer(IMemAPI& core, const Rules& rules, QObject* parent)
    : QObject(parent), m_core(core), m_document(core.MAPI_qself()), m_rules(rules)
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &BulkTransfer::timeout);
}

BulkTransfer::~BulkTransfer()
{
    // The window that listens is being destroyed already.
    blockSignals(true);
    // Signals are blocked, but the core is still told to stop a running transfer.
    stop();
}

void BulkTransfer::start(const char* coreSlot, int type)
{
    if (isRunning() || !m_document)
        return;
    // Transfers left by continueUnattended() are children of the document; deleting them stops
    // them before this one begins.
    qDeleteAll(m_document->findChildren<BulkTransfer*>(Qt::FindDirectChildrenOnly));
    // Reports of the previous transfer may still be queued.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);

    m_reports.emplace_back(m_core, CoreSignal::kBulkProgressChanged, this, SLOT(setProgress(int)));
    m_reports.emplace_back(m_core, CoreSignal::kBulkRcvErrorOccurred, this, SLOT(getBulkRcvError(int)));
    m_reports.emplace_back(m_core, CoreSignal::kBulkSendFailed, this, SLOT(sendFailed()));
    m_percent = 0;
    watch(m_rules.firstReportMs);
    emit progressed(m_percent);
    emit started();
    // Comes last, so that a report made within the call finds the subscriptions and the watchdog
    // in place.
    callCore(m_core, coreSlot, type);
}

void BulkTransfer::stop()
{
    // Progress above 0 counts as data having arrived.
    if (isRunning())
        interrupt(m_percent > 0);
}

void BulkTransfer::continueUnattended()
{
    if (!isRunning() || !m_document)
        return;
    // Cuts only this object's outgoing signals; the core's reports and the watchdog still reach
    // it. The deleteLater connection must therefore be made afterwards.
    disconnect();
    setParent(m_document);
    connect(this, &BulkTransfer::ended, this, &QObject::deleteLater);
}

void BulkTransfer::setProgress(int percent)
{
    if (!isRunning())
        return;
    m_percent = percent;
    emit progressed(percent);
    if (percent < kComplete) {
        watch(m_rules.nextReportMs);
        return;
    }
    stopListening();
    emit ended();
    emit completed();
}

void BulkTransfer::getBulkRcvError(int code)
{
    if (!isRunning() || code == kNoError)
        return;
    // A receive error counts as arrived data even at 0 percent.
    interrupt(true);
    emit failed(errorText(code));
}

void BulkTransfer::sendFailed()
{
    if (!isRunning())
        return;
    stop();
    emit failed(translated("Bulk Data Transmit Error!"));
}

void BulkTransfer::timeout()
{
    stop();
    emit failed(translated("Bulk Data Timeout Error!"));
}

// Zero or less leaves the watchdog as it is.
void BulkTransfer::watch(int milliseconds)
{
    if (milliseconds > 0)
        m_watchdog.start(scaledTimeout(milliseconds));
}

void BulkTransfer::stopListening()
{
    m_watchdog.stop();
    m_reports.clear();
}

void BulkTransfer::interrupt(bool dataArrived)
{
    stopListening();
    if (m_document) {
        const bool libraryChanged = dataArrived && m_rules.overwritesLibrary;
        callCore(m_core, libraryChanged ? CoreSlot::kCancelBulkReceive : CoreSlot::kStopBulkRequest);
    }
    emit ended();
}
