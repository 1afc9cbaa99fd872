/*
 * Runs bulk transfers as a small state machine in which a filled m_reports means running. start()
 * connects the core's reports, arms the watchdog and emits a request, which the links made in the
 * constructor carry to the core. The answers arrive in setProgress(), getBulkRcvError() and
 * sendFailed(), while timeout() handles silence. The ending paths empty m_reports before ended()
 * is emitted, so listeners already see an idle object.
 */
#include "addons/dialogs/transfer/transfer_control.h"

#include "addons/common/framework/texts.h"
#include "contracts/core_signatures.h"
#include "platform/memapi/imem_api.h"
#include "platform/utilities/time_scale.h"

namespace {

enum ReceiveError {
    kNoError = 0,
    kChecksumError = 1,
    kByteCountError = 2,
    kBulkNumberError = 3,
    kPresetsNotSaved = 4
};

QString errorText(int code)
{
    switch (code) {
    case kChecksumError:
        return translated("Bulk Data Checksum Error!");
    case kByteCountError:
        return translated("Bulk Data Byte Count Error!");
    case kBulkNumberError:
        return translated("Bulk Data Number Error!");
    case kPresetsNotSaved:
        return translated("Error saving file");
    // An unknown code gives an empty text, which TransferDialog::showStatus() skips, leaving the
    // title as it was.
    default:
        return {};
    }
}

} // namespace

TransferControl::TransferControl(IMemAPI& core, const Rules& rules, const CoreLinks& links, QObject* parent)
    : QObject(parent), m_core(core), m_document(core.MAPI_qself()), m_rules(rules), m_links(links)
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &TransferControl::timeout);
    for (const auto& [slot, signal] : m_links)
        m_core.MAPI_slotSignal(slot, this, signal, true);
}

TransferControl::~TransferControl()
{
    // The window that listens is being destroyed already.
    dropListeners();
    // Must come before the links are cut below, as the stop request travels through them.
    stop();
    if (m_document) {
        for (const auto& [slot, signal] : m_links)
            m_core.MAPI_slotSignal(slot, this, signal, false);
    }
}

void TransferControl::dropListeners()
{
    disconnect(this, &TransferControl::started, nullptr, nullptr);
    disconnect(this, &TransferControl::progressed, nullptr, nullptr);
    disconnect(this, &TransferControl::ended, nullptr, nullptr);
    disconnect(this, &TransferControl::completed, nullptr, nullptr);
    disconnect(this, &TransferControl::failed, nullptr, nullptr);
}

void TransferControl::start(Request request, int type)
{
    if (isRunning() || !m_document)
        return;
    // A transfer left by continueUnattended() is a direct child of the document. Deleting it runs
    // its destructor, so its stop request goes out before the new request does.
    qDeleteAll(m_document->findChildren<TransferControl*>(Qt::FindDirectChildrenOnly));

    // Connected before the request is emitted, because the core may answer from within that call.
    m_reports.emplace_back(m_core, CoreSignal::kBulkProgressChanged, this, SLOT(setProgress(int)));
    m_reports.emplace_back(m_core, CoreSignal::kBulkRcvErrorOccurred, this, SLOT(getBulkRcvError(int)));
    m_reports.emplace_back(m_core, CoreSignal::kBulkSendFailed, this, SLOT(sendFailed()));
    m_timedOut = false;
    watch(m_rules.firstReportMs);
    if (!m_rules.keepsProgressAtStart)
        clearProgress();
    emit started();
    switch (request) {
    case Request::Bulk:
        return emit startBulkTransfer();
    case Request::BulkOfType:
        return emit startBulkTransfer(type);
    case Request::Presets:
        return emit startPresetTransfer();
    }
}

void TransferControl::stop()
{
    // A stop at 40 percent cancels; one at 0 percent, or after a time-out notice, does not.
    if (isRunning())
        interrupt(m_percent > 0 && !m_timedOut);
}

void TransferControl::clearProgress()
{
    m_percent = 0;
    emit progressed(m_percent);
}

void TransferControl::continueUnattended()
{
    if (!isRunning() || !m_document)
        return;
    dropListeners();
    setParent(m_document);
    // Deletion is deferred because ended() is emitted from inside methods that may go on to emit
    // completed() or failed().
    connect(this, &TransferControl::ended, this, &QObject::deleteLater);
}

void TransferControl::setProgress(int percent)
{
    if (!isRunning() || m_timedOut)
        return;
    m_percent = percent;
    emit progressed(percent);
    if (!isRunning()) // A listener has stopped it.
        return;
    // With endsOnlyAtComplete, 99 and 101 both wait on and 100 ends; without it, 101 ends the
    // transfer too.
    if (percent < kComplete || (m_rules.endsOnlyAtComplete && percent != kComplete)) {
        watch(m_rules.nextReportMs);
        return;
    }
    stopListening();
    emit ended();
    emit completed();
}

void TransferControl::getBulkRcvError(int code)
{
    if (!isRunning() || m_timedOut || code == kNoError)
        return;
    interrupt(true);
    emit failed(errorText(code));
}

void TransferControl::sendFailed()
{
    if (!isRunning() || m_timedOut)
        return;
    stop();
    emit failed(translated("Bulk Data Transmit Error!"));
}

void TransferControl::timeout()
{
    const QString text = translated("Bulk Data Timeout Error!");
    if (m_rules.stopsAfterTimeoutNotice) {
        // m_reports stays filled, so isRunning() holds and the listener's stop() still gets
        // through to interrupt().
        m_timedOut = true;
        emit failed(text);
        return;
    }
    interrupt(/*cancel*/ false);
    emit failed(text);
}

void TransferControl::watch(int milliseconds)
{
    if (milliseconds > 0)
        m_watchdog.start(scaledTimeout(milliseconds));
}

void TransferControl::stopListening()
{
    m_watchdog.stop();
    m_reports.clear();
}

void TransferControl::interrupt(bool cancel)
{
    stopListening();
    m_timedOut = false;
    if (m_document) {
        if (m_rules.overwritesLibrary && !cancel)
            emit timeoutBulkReceive();
        else
            emit stopBulkTransfer();
    }
    emit ended();
}
