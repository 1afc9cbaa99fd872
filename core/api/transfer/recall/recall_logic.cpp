#include "core/api/transfer/recall/recall_logic.h"

#include "core/api/transfer/transfer_timing.h"
#include "core/definition/prm_ctrl.h"
#include "core/definition/synth_memory.h"
#include "platform/component/host_interfaces.h"
#include "platform/transport/midi_proxy.h"
#include "platform/utilities/time_scale.h"
#include "platform/utilities/utilities.h"

#include <QMutexLocker>

#include <algorithm>
#include <utility>

namespace {

constexpr int kWatchdogMs = 8000;
constexpr int kStepPauseMs = 100;
/// The module needs a rest after it has dumped a part of its memory.
constexpr int kPauseBetweenDownloadsMs = 2000;
/// How often an upload whose messages are still queued for a slow port looks again.
constexpr int kDepartureCheckMs = 10;

void showProgress(IHXProgressSink& sink, int percent, const QString& text)
{
    sink.progress(0, percent, kBulkComplete, text.toStdU16String().c_str());
}

QString errorText(BulkError error)
{
    switch (error) {
    case BulkError::PresetsNotSaved: // A recall takes no presets.
        break;
    case BulkError::Checksum:
        return RecallLogic::tr("Bulk Data Checksum Error!");
    case BulkError::ByteCount:
        return RecallLogic::tr("Bulk Data Byte Count Error!");
    case BulkError::BulkNumber:
        return RecallLogic::tr("Bulk Data Number Error!");
    }
    return {};
}

} // namespace

RecallLogic::RecallLogic(QRecursiveMutex& apiMutex, CSynthMemory& memory)
    : m_apiMutex(apiMutex), m_memory(memory), m_stepTimer(apiMutex), m_answerTimer(apiMutex),
      m_pacer(apiMutex, [this] { m_memory.sendNextBulk(); })
{}

RecallLogic::~RecallLogic()
{
    cancel();
}

void RecallLogic::start(int featureMask, bool upload, IHXProgressSink* sink, int intervalMs)
{
    QMutexLocker lock(&m_apiMutex);
    cancel();
    Recall recall;
    recall.plan = RecallPlan::select(m_memory, featureMask, upload);
    recall.upload = upload;
    recall.sink = sink;
    recall.caller = std::make_shared<std::promise<void>>();
    recall.interval = recall.configuredInterval = std::max(intervalMs, 0);
    const std::future<void> ended = recall.caller->get_future();
    m_recall = std::move(recall);
    if (upload) {
        // What an earlier send or edit lost is not this upload's: asking forgets it.
        const CPrmCtrl* controller = m_memory.controller();
        if (const TMIDIProxyInOut* port = controller ? controller->midiPort(0) : nullptr)
            port->outputState();
        askIdentity();
    } else
        nextStep();
    lock.unlock();

    if (!NS_Utilities::mainThreadRunning())
        ended.wait();
}

void RecallLogic::cancel()
{
    const QMutexLocker lock(&m_apiMutex);
    const bool uploading = m_recall && m_recall->upload;
    finish(std::nullopt);
    // At a short interval most of a bank may still wait for a slow port, and would reach the module after
    // the cancel.
    const CPrmCtrl* controller = uploading ? m_memory.controller() : nullptr;
    if (TMIDIProxyInOut* port = controller ? controller->midiPort(0) : nullptr)
        port->discardOutput();
    releaseCaller();
}

void RecallLogic::onTransferAborted()
{
    const QMutexLocker lock(&m_apiMutex);
    finish(Verdict{E_ABORT, tr("The transfer was interrupted!")});
}

void RecallLogic::askIdentity()
{
    m_recall->identityPending = true;
    m_answerTimer.start(scaledTimeout(kAnswerTimeoutMs), [this] { identityReplyTimeOut(); });
    m_memory.requestIdentity(*this);
}

/// No module has answered: the upload goes all the same, but not faster than a slow module can take it.
void RecallLogic::identityReplyTimeOut()
{
    identityReplyChecked(std::max(m_recall->interval, kCautiousIntervalMs));
}

void RecallLogic::onRcvIdentityReply()
{
    if (m_recall->identityPending) {
        identityReplyChecked(m_recall->configuredInterval);
    } else if (m_recall->interval != m_recall->configuredInterval) {
        // The module is there after all.
        m_recall->interval = m_recall->configuredInterval;
        if (m_pacer.isRunning())
            m_pacer.start(m_recall->interval);
    }
}

void RecallLogic::identityReplyChecked(int intervalMs)
{
    m_answerTimer.stop();
    m_recall->identityPending = false;
    m_recall->interval = intervalMs;
    nextStep();
}

void RecallLogic::nextStep()
{
    Recall& recall = *m_recall;
    if (recall.nextIndex == recall.plan.steps.size()) {
        if (recall.upload && !uploadHasLeft())
            return;
        const QString completed = recall.upload ? tr("Completed upload of ") : tr("Completed download of ");
        finish(Verdict{S_OK, completed + recall.plan.summary});
        return;
    }
    recall.step = recall.plan.steps[recall.nextIndex++];
    ++recall.stepsStarted;
    if (recall.upload) {
        m_pacer.start(recall.interval);
    } else {
        armWatchdog();
        if (!recall.plainRequests)
            m_answerTimer.start(scaledTimeout(kAnswerTimeoutMs), [this] { specialBulkRequestTimeouted(); });
    }
    executeStep();
}

// At a short interval the messages are queued for the port far faster than a cable takes them, and a port
// that goes meanwhile takes the rest with it.
bool RecallLogic::uploadHasLeft()
{
    const CPrmCtrl* controller = m_memory.controller();
    const TMIDIProxyInOut* port = controller ? controller->midiPort(0) : nullptr;
    switch (port ? port->outputState() : HXOutputState::Left) {
    case HXOutputState::Left:
        return true;
    case HXOutputState::Waiting:
        m_stepTimer.start(kDepartureCheckMs, [this] { nextStep(); });
        return false;
    case HXOutputState::Lost:
        finish(Verdict{E_FAIL, tr("The transfer was interrupted!")});
        return false;
    }
    return true;
}

void RecallLogic::executeStep()
{
    const RecallStep step = m_recall->step; // The recall may end while its step is still running.
    const int interval = m_recall->plainRequests ? kPlainRequest : m_recall->interval;
    if (!step->execute({m_memory, m_recall->upload, *this, interval}))
        finish(Verdict{E_FAIL, tr("The transfer could not be started!")});
}

void RecallLogic::specialBulkRequestTimeouted()
{
    m_recall->plainRequests = true;
    executeStep();
}

void RecallLogic::armWatchdog()
{
    m_recall->stepDue = false;
    m_stepTimer.start(scaledTimeout(kWatchdogMs), [this] { timeOut(); });
}

/// The pause after a step has passed, or a download has heard nothing for too long.
void RecallLogic::timeOut()
{
    if (std::exchange(m_recall->stepDue, false))
        nextStep();
    else
        finish(Verdict{IHXProgressSink::kTimedOut, tr("Receiving timed out!")});
}

void RecallLogic::onRcvBulk()
{
    m_answerTimer.stop();
}

void RecallLogic::onRcvStored(ReceivedInto place)
{
    if (place == ReceivedInto::StoredVoice)
        m_recall->documentDirty = true;
    if (place != ReceivedInto::EditBuffer)
        return;
    m_recall->currentBufferDirty = true;
    // At once, or leaving compare mode during a later step would put the old edit over the new voice.
    m_memory.setCompareFlag(false);
}

// An upload takes nothing in, so what arrives meanwhile cannot fail it.
void RecallLogic::OnRcvErrorOccured(int code)
{
    if (code == 0 || m_recall->upload)
        return;
    finish(Verdict{E_FAIL, errorText(static_cast<BulkError>(code))});
}

void RecallLogic::onRcvProgressChanged(int percent)
{
    armWatchdog();
    onProgress(percent, 0);
}

void RecallLogic::onSendProgressChanged(int percent, int segment)
{
    onProgress(percent, segment);
}

void RecallLogic::onProgress(int percent, int segment)
{
    Recall& recall = *m_recall;
    if (recall.step->setSubIndex(segment))
        ++recall.stepsStarted;
    if (percent >= kBulkComplete && !recall.step->hasMoreSubSteps()) {
        stopTransfer();
        const bool moreDownloads = !recall.upload && recall.nextIndex < recall.plan.steps.size();
        recall.stepDue = true;
        m_stepTimer.start(scaledTimeout(moreDownloads ? kPauseBetweenDownloadsMs : kStepPauseMs),
                          [this] { timeOut(); });
    }
    reportProgress(percent); // Last, since the sink may cancel.
}

void RecallLogic::reportProgress(int percent)
{
    Recall& recall = *m_recall;
    const int done = (recall.stepsStarted - 1) * kBulkComplete + percent;
    const int overall = std::min(done / recall.plan.totalSteps, kBulkComplete);
    if (!recall.sink || std::exchange(recall.reportedPercent, overall) == overall)
        return;
    showProgress(*recall.sink, overall,
                 (recall.upload ? tr("Uploading ") : tr("Downloading ")) + recall.step->name());
}

void RecallLogic::stopTransfer()
{
    m_pacer.stop();
    m_stepTimer.stop();
    m_answerTimer.stop();
    m_memory.stopOwnBulkRequest(*this);
}

void RecallLogic::finish(const std::optional<Verdict>& verdict)
{
    if (!m_recall)
        return;
    stopTransfer();
    const Recall recall = *std::exchange(m_recall, std::nullopt);
    if (verdict && recall.sink) {
        const bool completed = verdict->result == S_OK;
        // A failure leaves the bar where the recall got to.
        showProgress(*recall.sink, completed ? kBulkComplete : recall.reportedPercent, verdict->text);
        if (!completed)
            recall.sink->done(0, verdict->result);
    }
    announceEnd(recall);
}

/// The listeners close windows, which must not happen under the API mutex, so they are told from the event
/// loop. A recall that ended in that loop keeps its caller until then, who so finds the document marked.
void RecallLogic::announceEnd(const Recall& recall)
{
    releaseCaller();
    m_callerToRelease = recall.caller;
    const auto announce = [this, recall] {
        if (recall.stepsStarted > 0)
            emit recallComplete(recall.upload, recall.documentDirty, recall.currentBufferDirty);
        emit finished();
        const QMutexLocker lock(&m_apiMutex);
        if (m_callerToRelease == recall.caller)
            releaseCaller();
    };
    QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
    if (!NS_Utilities::mainThreadRunning())
        releaseCaller();
}

void RecallLogic::releaseCaller()
{
    if (const Caller caller = std::exchange(m_callerToRelease, nullptr))
        caller->set_value();
}
