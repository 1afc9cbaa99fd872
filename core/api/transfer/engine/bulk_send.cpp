// The sending half of CBulk.

#include "core/api/transfer/engine/bulk.h"

#include "core/api/transfer/engine/dump_builder.h"
#include "core/definition/prm_ctrl.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kMultiPartCount = 16;
/// Several banks in one go are framed by the multiple header and footer of this one.
constexpr int kFramingBank = 0;

} // namespace

bool CBulk::sendVoiceBulk(int category, int voice)
{
    return queueMessages([&](DumpBuilder& dump) { return dump.addStoredVoice(category, voice); }) &&
           startSend();
}

bool CBulk::sendEditBufferBulk(int category, Image image)
{
    if (!queueMessages([&](DumpBuilder& dump) { return dump.addEditBuffer(category, image); }))
        return false;
    // The first message leaves and may report progress inside startSend(), so the origin is set
    // before it. A failed build has returned by now and left the origin alone.
    m_controller.editBufferOrigin().kind = m_controller.voiceCategory(category)->templateNumber;
    return startSend();
}

bool CBulk::sendImportVoiceBulk(int category, ByteView voice, int blockKind)
{
    return queueMessages(
               [&](DumpBuilder& dump) { return dump.addImportVoice(category, voice, blockKind); }) &&
           startSend();
}

bool CBulk::sendUserVoiceBulk(int bank)
{
    // After sendMultipleHeader() a bank is only queued, and sendMultipleFooter() starts the send.
    // With one header message and two banks of 32 messages, the recorded ends are 33 and 65.
    if (m_multipleMode) {
        if (!queueMessages([bank](DumpBuilder& dump) { return dump.addBank(bank); }))
            return false;
        m_segmentEnds.push_back(m_queue.size());
        return true;
    }
    // The chain gives the order of sending: header, voices, footer. A marker that the bank lacks
    // is skipped, while a step that fails ends the chain and nothing is queued.
    const auto build = [&](DumpBuilder& dump) {
        return (!hasMultipleHeader(bank) || queueMultipleHeader(dump, bank)) && dump.addBank(bank) &&
               (!hasMultipleFooter(bank) || queueMultipleFooter(dump, bank));
    };
    return queueMessages(build) && startSend();
}

bool CBulk::sendMultiBulk()
{
    return queueMessages([](DumpBuilder& dump) { return dump.addStoredVoice(0, 0); }) &&
           startSend(SendMode::Multi);
}

bool CBulk::sendMultipleHeader()
{
    // When the header can't be built the mode is off, so a bank that follows would start a send of
    // its own at once.
    m_segmentEnds.clear();
    m_multipleMode =
        queueMessages([this](DumpBuilder& dump) { return queueMultipleHeader(dump, kFramingBank); });
    return m_multipleMode;
}

bool CBulk::sendMultipleFooter()
{
    // m_segmentEnds stays filled, because endSend() reports its size as the number of banks.
    m_multipleMode = false;
    return queueMessages([this](DumpBuilder& dump) { return queueMultipleFooter(dump, kFramingBank); }) &&
           startSend();
}

bool CBulk::queueMultipleHeader(DumpBuilder& dump, int bank) const
{
    return dump.addMultipleMarker(multipleHeader(bank));
}

bool CBulk::queueMultipleFooter(DumpBuilder& dump, int bank) const
{
    return dump.addMultipleMarker(multipleFooter(bank));
}

bool CBulk::queueMessages(const std::function<bool(DumpBuilder&)>& build)
{
    // Messages gather in this local builder and reach m_queue only after the whole build has
    // succeeded.
    DumpBuilder dump(m_controller, m_tables);
    if (!build(dump))
        return false;
    std::ranges::move(dump.takeMessages(), std::back_inserter(m_queue));
    return true;
}

bool CBulk::startSend(SendMode mode)
{
    // A send ends a receive under way. The first message goes out from here, and the later ones
    // each need a call of sendNextMessage().
    m_receive.reset();
    m_sendMode = mode;
    m_sendIndex = 0;
    m_sendProgress = 0;
    sendNextMessage();
    return true;
}

bool CBulk::sendNextMessage()
{
    // Three messages take four calls, counting the one in startSend(): the fourth finds the queue
    // used up, ends the send and returns false.
    if (m_sendMode == SendMode::None || m_sendIndex >= m_queue.size()) {
        endSend();
        return false;
    }
    CMidiCtrl(m_controller).send(m_queue[m_sendIndex++]);
    reportSendProgress();
    return true;
}

void CBulk::reportSendProgress()
{
    std::size_t first = 0;
    std::size_t end = m_queue.size();
    int segment = 0;
    if (m_multipleMode && !m_segmentEnds.empty()) {
        const auto next = std::ranges::upper_bound(m_segmentEnds, m_sendIndex);
        segment = static_cast<int>(next - m_segmentEnds.begin());
        first = segment == 0 ? 0 : next[-1];
        end = next == m_segmentEnds.end() ? end : *next;
    }
    // The last message reports nothing: the send is complete only one interval later.
    if (m_sendIndex >= end)
        return;
    // With four messages in a plain send, the first reports a quarter of kBulkComplete and the
    // third three quarters.
    m_sendProgress = static_cast<int>((m_sendIndex - first) * kBulkComplete / (end - first));
    emit bulkSendProgressChanged(m_sendProgress, segment);
}

void CBulk::endSend()
{
    // Both values are taken before clearPendingRequests() wipes them. The signal comes last, when
    // the state is idle again, so a slot may start another transfer.
    const SendMode mode = m_sendMode;
    const int segments = mode == SendMode::None ? 0 : static_cast<int>(m_segmentEnds.size());
    clearPendingRequests();
    // The dump has overwritten the parameters by which parts are silenced.
    for (int part = 0; mode == SendMode::Multi && part < kMultiPartCount; ++part) {
        m_controller.setPartMute(part, m_controller.isPartMuted(part), true);
        m_controller.setPartSolo(part, m_controller.isPartSoloed(part), true);
    }
    m_sendProgress = mode == SendMode::None ? 0 : kBulkComplete;
    emit bulkSendProgressChanged(m_sendProgress, segments);
}

void CBulk::clearPendingRequests()
{
    // Also run by prepareReceive(), so a new request cancels a send. m_sendProgress is left as it
    // is, and endSend() sets it afterwards.
    m_sendMode = SendMode::None;
    m_queue.clear();
    m_sendIndex = 0;
    m_multipleMode = false;
    m_segmentEnds.clear();
}
