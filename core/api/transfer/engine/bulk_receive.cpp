// The receiving half of CBulk.

#include "core/api/transfer/engine/bulk.h"

#include "core/definition/midi/midi_ctrl.h"
#include "core/definition/prm_ctrl.h"
#include "platform/utilities/time_scale.h"

#include <algorithm>

namespace {

constexpr int kProgressIntervalMs = 500;
/// The high address byte of a request that names the interval for its answer.
constexpr std::uint8_t kPacedRequest = 0x12;
/// A longer interval would put a status byte inside the request.
constexpr int kLongestInterval = 0x7F;

/// The requests that a list makes: each item sweeps the product of its address bytes' ranges.
double requestTotalOf(const BULKREQ* list)
{
    double total = 0;
    for (const BulkRequestItem& item : list ? list->items : std::vector<BulkRequestItem>()) {
        const AddressRange& range = item.address;
        double product = 1;
        for (std::size_t i = 0; i < range.low.size(); ++i)
            product *= range.high[i] - range.low[i] + 1;
        total += product;
    }
    return total;
}

std::optional<BulkNumber> match(const std::vector<HEADERCTR>& markers, ByteView address)
{
    for (const HEADERCTR& marker : markers) {
        const int position = marker.variablePosition;
        if (marker.address.matches(address) && position < std::ssize(address))
            return BulkNumber{marker.bulkNumber, address[position] - marker.address.low[position]};
    }
    return std::nullopt;
}

} // namespace

std::optional<BulkNumber> CBulk::matchHeader(const BulkTables& tables, ByteView address)
{
    return match(tables.headers, address);
}

std::optional<BulkNumber> CBulk::matchFooter(const BulkTables& tables, ByteView address)
{
    return match(tables.hooters, address);
}

void CBulk::requestIdentity()
{
    if (m_receive)
        m_receive->clearErrors();
    CMidiCtrl(m_controller).sendIdentityRequest(m_controller.deviceNumber());
}

double CBulk::requestTotal(int index) const
{
    return requestTotalOf(elementAt(m_tables.requests.entries, index));
}

double CBulk::presetRequestTotal(int index) const
{
    return requestTotalOf(elementAt(m_tables.presetRequests.entries, index));
}

bool CBulk::requestUserVoiceBulk(int index, int interval)
{
    return startReceive(ReceiveRun::Kind::UserVoices, elementAt(m_tables.requests.entries, index),
                        requestTotal(index), interval);
}

bool CBulk::requestMultiBulk(int interval)
{
    return startReceive(ReceiveRun::Kind::Multi, elementAt(m_tables.requests.entries, 0), requestTotal(0),
                        interval);
}

bool CBulk::requestPresetBulk(int index, int interval)
{
    return startReceive(ReceiveRun::Kind::Presets, elementAt(m_tables.presetRequests.entries, index),
                        presetRequestTotal(index), interval);
}

bool CBulk::requestCurrentVoiceBulk(int interval)
{
    prepareReceive(interval);
    m_receive.emplace(m_controller, m_tables);
    for (const ReceiveRun::Request& request : ReceiveRun::currentVoiceRequests())
        sendBulkRequest(request, interval);
    return true;
}

bool CBulk::startReceive(ReceiveRun::Kind kind, const BULKREQ* list, double requestTotal, int interval)
{
    if (!list)
        return false;
    prepareReceive(interval);
    m_receive.emplace(m_controller, m_tables, kind, *list, requestTotal);
    requestNext();
    return true;
}

void CBulk::prepareReceive(int interval)
{
    clearPendingRequests();
    m_requestInterval = interval;
    // A report before any answer would cut the watchdogs short, which must outlast the one retry.
    m_progressClock.start();
}

void CBulk::receiveMessage(ByteView message)
{
    const std::uint8_t device = m_controller.deviceNumber();
    if (isIdentityReply(message, device)) {
        emit identityReplyRecieved();
        return;
    }
    if (!m_receive || m_receive->hasFailed())
        return;
    const MIDI_FRMT* format =
        m_controller.midiFormats().formatOf(m_receive->midiType(), &MIDI_TYPE::bulkTemplate);
    const auto dump = format ? DumpMessage::read(message, *format, device) : std::nullopt;
    if (!dump)
        return;

    emit bulkRecieved();
    if (!m_receive)
        return;
    const auto error = m_receive->storeMessage(*dump);
    if (const auto place = m_receive->lastChange())
        emit bulkStored(*place);
    if (error) {
        // Reports come seldom, so the last one may lag far behind the place where the run broke off.
        if (const auto percent = m_receive ? m_receive->progress() : std::nullopt)
            emit bulkRcvProgressChanged(*percent);
        emit bulkRcvErrorOccurred(static_cast<int>(*error));
    } else
        requestNext();
}

void CBulk::requestNext()
{
    // The step after the last answer to a range still reports how far the run got, and then completes.
    const bool complete = m_receive->isComplete();
    const auto percent = m_receive->progress();
    if (percent && m_progressClock.hasExpired(scaledTimeout(kProgressIntervalMs))) {
        m_progressClock.start();
        emit bulkRcvProgressChanged(*percent);
    }
    if (!m_receive)
        return;
    if (complete) {
        completeReceive();
        return;
    }
    // Sending comes last, since the answer may arrive before the port returns.
    if (auto request = m_receive ? m_receive->takeRequest() : std::nullopt)
        sendBulkRequest(std::move(*request), m_requestInterval);
}

void CBulk::sendBulkRequest(ReceiveRun::Request request, int interval) const
{
    const ByteView head = clippedSpan(ByteView(request.address), 0, std::tuple_size_v<ParamAddress>);
    Bytes data;
    if (interval >= 0 && bytesToInt(head) != 0) {
        request.address.front() = kPacedRequest;
        data.push_back(static_cast<std::uint8_t>(std::min(interval, kLongestInterval)));
    }
    CMidiCtrl(m_controller).sendRequest(request.midiType, request.address, data);
}

void CBulk::completeReceive()
{
    const ReceiveRun::Kind kind = m_receive->kind();
    m_receive.reset();
    if (kind == ReceiveRun::Kind::Multi) {
        // The edit buffer now holds the multi's voice, so that is where it comes from.
        if (const VCEMEM_INFO* category = m_controller.voiceCategory(0);
            category && m_controller.loadToEditBuffer(0, 0, false))
            m_controller.editBufferOrigin() = {category->templateNumber, 0, 0};
        m_controller.applyCopyTriggers();
        m_controller.applyAllAssignRules();
        m_controller.clearSoloMute();
        m_controller.refreshSurface();
    } else if (kind == ReceiveRun::Kind::Presets && !m_controller.savePresetStore()) {
        emit bulkRcvErrorOccurred(static_cast<int>(BulkError::PresetsNotSaved));
        return;
    }
    emit bulkRcvProgressChanged(kBulkComplete);
}
