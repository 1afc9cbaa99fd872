#include "core/api/transfer/bulk_transfer.h"

#include "contracts/iprefs_query.h"
#include "core/api/transfer/transfer_timing.h"
#include "core/definition/synth_memory.h"
#include "platform/component/com_ptr.h"
#include "platform/memapi/imem_api.h"
#include "platform/transport/midi_proxy.h"
#include "platform/utilities/time_scale.h"

#include <QMutexLocker>

#include <algorithm>
#include <utility>

namespace {

constexpr int kIntervalWithoutPreferencesMs = 30;
/// A single voice is short enough for the module to take at full speed.
constexpr int kSingleVoiceIntervalMs = 0;
/// How often a send whose messages are still queued for a slow port looks again.
constexpr int kDepartureCheckMs = 10;

} // namespace

BulkTransfer::BulkTransfer(QRecursiveMutex& apiMutex, CSynthMemory& memory, IMemAPI& api)
    : m_apiMutex(apiMutex), m_memory(memory), m_api(api), m_retryTimer(apiMutex), m_identityTimer(apiMutex),
      m_departureTimer(apiMutex), m_pacer(apiMutex, [this] { bulkTimer(); })
{
    // On the thread of the answer, which holds the API mutex.
    connect(this, &BulkTransfer::identityReplyChecked, this, &BulkTransfer::sendCheckedUserVoiceBulk,
            Qt::DirectConnection);
}

BulkTransfer::~BulkTransfer()
{
    const QMutexLocker lock(&m_apiMutex);
    endTransfer();
}

void BulkTransfer::requestPresetVoiceBulk()
{
    request(Activity::ReceivingPresets,
            [this](int interval) { return m_memory.requestPresetVoiceBulk(*this, interval); });
}

void BulkTransfer::requestMultiBulk()
{
    request(
        Activity::ReceivingLibrary,
        [this](int interval) { return m_memory.requestMultiBulk(*this, interval); }, true);
}

void BulkTransfer::requestUserVoiceBulk(int bank)
{
    request(Activity::ReceivingLibrary,
            [this, bank](int interval) { return m_memory.requestUserVoiceBulk(bank, *this, interval); });
}

void BulkTransfer::request(Activity activity, const std::function<bool(int)>& start, bool intoEditBuffer)
{
    const QMutexLocker lock(&m_apiMutex);
    stopBulkRequest();
    m_activity = activity;
    m_intoEditBuffer = intoEditBuffer;
    m_thruIsOff = m_thruIsOff || TurnOffThruPort(true);
    m_retry = start;
    m_retryTimer.start(scaledTimeout(kAnswerTimeoutMs), [this] { specialBulkRequestTimeOuted(); });
    if (!start(getTransmitInterval()))
        endTransfer();
}

/// No answer has come to a request: it is made once more, in the form that every module understands.
void BulkTransfer::specialBulkRequestTimeOuted()
{
    if (const std::function<bool(int)> retry = std::exchange(m_retry, nullptr))
        retry(kPlainRequest);
}

void BulkTransfer::bulkTimer()
{
    m_memory.sendNextBulk();
}

void BulkTransfer::onRcvBulk()
{
    m_retryTimer.stop();
}

void BulkTransfer::onRcvStored(ReceivedInto place)
{
    if (place != ReceivedInto::StoredVoice)
        return;
    m_voicesOverwritten = true;
    if (m_activity == Activity::ReceivingLibrary)
        emit libraryOverwritten();
}

void BulkTransfer::onRcvProgressChanged(int percent)
{
    if (percent >= kBulkComplete) {
        // The received voice is the edit now: leaving compare mode would put the old edit over it.
        if (std::exchange(m_intoEditBuffer, false) && m_memory.compareFlag()) {
            m_memory.setCompareFlag(false);
            QMetaObject::invokeMethod(
                this, [this] { emit compareEnded(); }, Qt::QueuedConnection);
        }
        announce(&BulkTransfer::receiveCompleted);
        endTransfer();
    }
    post([this, percent] { emit progressChanged(percent); });
}

void BulkTransfer::OnRcvErrorOccured(int code)
{
    post([this, code] { emit receiveErrorOccurred(code); });
}

void BulkTransfer::sendMultiBulk()
{
    send(kSingleVoiceIntervalMs, [this] { return m_memory.sendMultiBulk(*this); });
}

void BulkTransfer::monitorVoice(int bank, int voice)
{
    send(kSingleVoiceIntervalMs, [&] { return m_memory.monitorVoice(bank, voice, *this); });
}

void BulkTransfer::monitorEditBufferVoice(int bank)
{
    send(kSingleVoiceIntervalMs, [&] { return m_memory.monitorEditBufferVoice(*this, bank); });
}

void BulkTransfer::monitorImportVoice(const ILibraryFile* import, int bank, int voice)
{
    send(kSingleVoiceIntervalMs,
         [&] { return import && m_memory.monitorImportVoice(*import, bank, voice, *this); });
}

void BulkTransfer::sendUserVoiceBulk(int bank)
{
    const QMutexLocker lock(&m_apiMutex);
    beginSend();
    m_pacer.stop(); // An earlier send waits too, or its end would be taken for the bank's.
    m_pendingBank = bank;
    m_identityTimer.start(scaledTimeout(kAnswerTimeoutMs), [this] { identityReplyTimeOut(); });
    m_memory.requestIdentity(*this);
}

void BulkTransfer::onRcvIdentityReply()
{
    if (!m_pendingBank)
        return;
    m_identityAnswered = true;
    emit identityReplyChecked(*m_pendingBank);
}

/// No module has answered: the bank goes all the same, but not faster than a slow module can take it.
void BulkTransfer::identityReplyTimeOut()
{
    if (!m_pendingBank)
        return;
    m_identityAnswered = false;
    emit identityReplyChecked(*m_pendingBank);
}

void BulkTransfer::sendCheckedUserVoiceBulk(int bankNum)
{
    m_identityTimer.stop();
    m_pendingBank.reset();
    const int interval =
        m_identityAnswered ? getTransmitInterval() : std::max(getTransmitInterval(), kCautiousIntervalMs);
    send(interval, [&] { return m_memory.sendUserVoiceBulk(bankNum, *this); });
}

void BulkTransfer::beginSend()
{
    if (m_activity != Activity::Sending)
        endTransfer();
    m_activity = Activity::Sending;
    ++m_transfer;
    m_lastSendProgress = 0;
    m_departureTimer.stop(); // the new send's own end waits for all that is queued
    // What an earlier send or edit lost is not this send's: asking forgets it.
    if (const TMIDIProxyInOut* port = m_api.MAPI_midiPort(0))
        port->outputState();
}

void BulkTransfer::send(int intervalMs, const std::function<bool()>& start)
{
    const QMutexLocker lock(&m_apiMutex);
    beginSend();
    if (!m_pendingBank)
        RequestBulkSendTimer(intervalMs);
    if (!start())
        failSend();
}

/// A thread paces short intervals, a timer longer ones.
void BulkTransfer::RequestBulkSendTimer(int intervalMs)
{
    m_pacer.start(intervalMs);
}

void BulkTransfer::onSendProgressChanged(int percent, int /*segment*/)
{
    if (std::exchange(m_lastSendProgress, percent) == percent)
        return;
    if (percent >= kBulkComplete)
        return completeSend();
    post([this, percent] { emit progressChanged(percent); });
}

// At a short interval the messages are queued for the port far faster than a cable takes them, and a port
// that goes meanwhile takes the rest with it.
void BulkTransfer::completeSend()
{
    const TMIDIProxyInOut* port = m_api.MAPI_midiPort(0);
    switch (port ? port->outputState() : HXOutputState::Left) {
    case HXOutputState::Left:
        endTransfer();
        post([this] { emit progressChanged(kBulkComplete); });
        return;
    case HXOutputState::Waiting:
        m_pacer.stop();
        m_departureTimer.start(kDepartureCheckMs, [this] { completeSend(); });
        return;
    case HXOutputState::Lost:
        failSend();
        return;
    }
}

void BulkTransfer::failSend()
{
    endTransfer();
    post([this] { emit sendFailed(); });
}

void BulkTransfer::onTransferAborted()
{
    if (m_activity == Activity::Sending)
        failSend();
    else
        endTransfer();
}

// A window's stop may come late, as from the watchdog of a receive that went on after its dialog closed,
// and must not break off a recall that has taken the engine over since.
void BulkTransfer::stopBulkRequest()
{
    const QMutexLocker lock(&m_apiMutex);
    ++m_transfer;
    const bool sending = m_activity == Activity::Sending;
    endTransfer();
    // At a short interval most of a bank may still wait for a slow port, and would reach the module after
    // the stop.
    if (TMIDIProxyInOut* port = sending ? m_api.MAPI_midiPort(0) : nullptr)
        port->discardOutput();
}

bool BulkTransfer::receivesPresets() const
{
    const QMutexLocker lock(&m_apiMutex);
    return m_activity == Activity::ReceivingPresets;
}

void BulkTransfer::announce(void (BulkTransfer::*ending)(bool))
{
    m_voicesOverwritten = false;
    const bool libraryChanged = m_activity == Activity::ReceivingLibrary;
    QMetaObject::invokeMethod(
        this, [=, this] { emit(this->*ending)(libraryChanged); }, Qt::QueuedConnection);
}

void BulkTransfer::endTransfer()
{
    if (m_voicesOverwritten)
        announce(&BulkTransfer::receiveBrokenOff);
    m_activity = Activity::Idle;
    m_intoEditBuffer = false;
    m_pendingBank.reset();
    m_retry = nullptr;
    m_retryTimer.stop();
    m_identityTimer.stop();
    m_departureTimer.stop();
    m_pacer.stop();
    m_memory.stopOwnBulkRequest(*this);
    m_thruIsOff = m_thruIsOff && !TurnOffThruPort(false);
}

void BulkTransfer::post(std::function<void()> report)
{
    const auto deliver = [this, transfer = m_transfer, report = std::move(report)] {
        QMutexLocker lock(&m_apiMutex);
        if (transfer != m_transfer)
            return;
        lock.unlock();
        report();
    };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}

int BulkTransfer::getTransmitInterval() const
{
    const IPrefsQuery* prefs = m_api.MAPI_prefs();
    return prefs ? std::max(prefs->value(PrefDumpTransmitInterval).toInt(), 0)
                 : kIntervalWithoutPreferencesMs;
}

bool BulkTransfer::TurnOffThruPort(bool off)
{
    IPrefsQuery* prefs = m_api.MAPI_prefs();
    TComPtr<IHXPropertyStore> host;
    return prefs && succeeded(prefs->hostPropertyStore(host.put())) &&
           m_memory.turnOffThruPort(host.get(), off);
}
