#include "core/api/transfer/engine/receive_run.h"

#include "core/api/transfer/engine/bulk.h"

#include "core/definition/prm_ctrl.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <span>
#include <utility>

namespace {

/// The headers of the module's edit buffers, by kind of voice.
constexpr std::array<ParamAddress, 3> kEditBufferHeaders{
    {{0x0E, 0x0F, 0x00}, {0x0E, 0x2F, 0x00}, {0x0E, 0x1F, 0x00}}};

/// Frames of this category and above carry an edit buffer.
constexpr int kFirstEditBufferCategory = 15;
/// Plain dumps that follow a frame of this category still go to the edit images.
constexpr int kEditImageCategory = 1;
constexpr int kMultiDataMessages = 23;

std::optional<int> editBufferKind(ByteView header)
{
    const auto found = std::ranges::find_if(kEditBufferHeaders, [header](const ParamAddress& candidate) {
        return std::ranges::equal(candidate, clippedSpan(header, 0, std::ssize(candidate)));
    });
    if (found == kEditBufferHeaders.end())
        return std::nullopt;
    return static_cast<int>(found - kEditBufferHeaders.begin());
}

} // namespace

ReceiveRun::ReceiveRun(CPrmCtrl& controller, const BulkTables& tables, Kind kind, const BULKREQ& list,
                       double requestTotal)
    : m_controller(controller), m_tables(tables), m_kind(kind), m_requestTotal(requestTotal),
      m_readyForNext(true)
{
    for (const BulkRequestItem& item : list.items)
        addRequests(item);
}

ReceiveRun::ReceiveRun(CPrmCtrl& controller, const BulkTables& tables)
    : m_controller(controller), m_tables(tables), m_kind(Kind::CurrentVoice), m_readyForNext(false)
{}

std::vector<ReceiveRun::Request> ReceiveRun::currentVoiceRequests()
{
    auto addresses = kEditBufferHeaders;
    std::ranges::sort(addresses);
    std::vector<Request> requests;
    for (const ParamAddress& address : addresses)
        requests.push_back({kMainMidiType, toBytes(address)});
    return requests;
}

/// A range is swept one byte at a time, the last one first; the other bytes are the template's.
void ReceiveRun::addRequests(const BulkRequestItem& item)
{
    const AddressRange& range = item.address;
    if (range.isSingle()) {
        Bytes address = range.base;
        std::ranges::transform(address, range.low, address.begin(), std::bit_or<std::uint8_t>());
        m_requests.push_back({range.midiType, std::move(address), item.framed, false});
        return;
    }
    for (std::size_t position = range.base.size(); position-- > 0;) {
        const std::uint8_t first = range.low[position];
        if (first == range.high[position])
            continue;
        for (int value = first; value <= std::max(first, range.high[position]); ++value) {
            m_requests.push_back({range.midiType, range.base, item.framed, true});
            m_requests.back().address[position] = static_cast<std::uint8_t>(value);
        }
    }
}

std::optional<int> ReceiveRun::progress() const
{
    if (m_requestsSent == m_requests.size() && !m_lastRequest.swept)
        return std::nullopt;
    if (m_requestTotal <= 0)
        return 0;
    const double percent = static_cast<double>(m_requestsSent) * kBulkComplete / m_requestTotal;
    return std::min(static_cast<int>(percent), kBulkComplete - 1);
}

std::optional<ReceiveRun::Request> ReceiveRun::takeRequest()
{
    if (!m_readyForNext || m_requestsSent == m_requests.size())
        return std::nullopt;
    m_readyForNext = false;
    m_lastRequest = m_requests[m_requestsSent++];
    return m_lastRequest;
}

std::optional<BulkError> ReceiveRun::storeMessage(const DumpMessage& message)
{
    m_lastChange.reset();
    std::optional<BulkError> error = message.error;
    if (!error && m_lastRequest.framed)
        error = storeFramed(message);
    else if (!error)
        storePlain(message);
    m_errorLatch = error.has_value();
    return error;
}

void ReceiveRun::clearErrors()
{
    m_errorLatch = false;
    m_frameOpen = false;
}

void ReceiveRun::storePlain(const DumpMessage& message)
{
    if (m_current && m_current->category != kEditImageCategory)
        storeInVoice(message);
    else if (m_controller.setParamData(midiType(), message.address, message.data))
        m_lastChange = ReceivedInto::EditBuffer;
    m_readyForNext = true;
}

std::optional<BulkError> ReceiveRun::storeFramed(const DumpMessage& message)
{
    if (const auto header = CBulk::matchHeader(m_tables, message.address)) {
        openFrame(*header, message.address);
        return std::nullopt;
    }
    if (!m_dataMessages) // The tail of a frame that an earlier run asked for.
        return std::nullopt;
    if (const auto footer = CBulk::matchFooter(m_tables, message.address))
        return closeFrame(*footer) ? std::nullopt : std::optional(BulkError::BulkNumber);

    // A sender that never ends its frame cannot make the count wrap.
    if (*m_dataMessages < std::numeric_limits<int>::max())
        ++*m_dataMessages;
    return m_frameOpen ? storeInFrame(message) : std::nullopt;
}

std::optional<BulkError> ReceiveRun::storeInFrame(const DumpMessage& message)
{
    if (const auto error = checkInFrame(message))
        return error;
    if (const auto stored = storeInStagedVoice(message); stored && *stored) {
        m_lastChange.reset(); // nothing has reached the stored voice yet
        return std::nullopt;
    }
    // What the voice does not hold goes to the edit images, as a dump outside a frame would, but only with
    // the frame's footer: a frame that breaks off or proves to be another voice's leaves the edit as it was.
    // A frame that has brought more messages than a whole one can no longer complete, so what comes past
    // them is not kept: a sender that never ends its frame would otherwise fill the memory.
    const std::optional<int> whole = frameDataMessages(m_current->category);
    if (whole && *m_dataMessages <= *whole)
        m_beyondVoice.push_back({toBytes(message.address), toBytes(message.data)});
    return std::nullopt;
}

void ReceiveRun::commitBeyondVoice()
{
    bool written = false;
    for (const auto& [address, data] : std::exchange(m_beyondVoice, {}))
        written = m_controller.setParamData(midiType(), address, data) || written;
    // A category that keeps no voices is received straight into the edit images.
    if (const VCEMEM_INFO* category = m_controller.voiceCategory(m_current->category);
        written && category && category->current)
        editBufferReplaced();
}

/// A dump into a stored voice carries the whole of its block, and a part of the voice that no dump of the
/// frame has brought yet. A shorter one, however well its byte count and checksum fit, would leave the rest
/// of the block as the voice had it before; one that repeats a block in place of another would leave that
/// other block so. Either way the voice would be stored as half of another.
std::optional<BulkError> ReceiveRun::checkInFrame(const DumpMessage& message)
{
    CVceMem& voices = m_controller.voiceMemory();
    const auto field = voices.findVoice(m_current->category, m_current->voice, message.address);
    if (!field)
        return std::nullopt;
    const ByteSpan block = field->blockBytes();
    if (std::ssize(message.data) < std::ssize(block))
        return BulkError::ByteCount;

    const ByteSpan voice = voices.voiceData(m_current->category, m_current->voice);
    const std::ptrdiff_t first = block.data() - voice.data();
    if (voice.empty() || first < 0 || first + std::ssize(block) > std::ssize(voice))
        return std::nullopt;
    m_arrived.resize(voice.size());
    const auto covered = std::span(m_arrived).subspan(std::size_t(first), block.size());
    if (std::ranges::any_of(covered, [](std::uint8_t arrived) { return arrived != 0; }))
        return BulkError::BulkNumber;
    std::ranges::fill(covered, std::uint8_t(1));
    return std::nullopt;
}

bool ReceiveRun::storeInVoice(const DumpMessage& message)
{
    if (!m_controller.voiceMemory().writeVoiceParam(m_current->category, m_current->voice, message.address,
                                                    message.data))
        return false;
    m_lastChange = ReceivedInto::StoredVoice;
    return true;
}

std::optional<bool> ReceiveRun::storeInStagedVoice(const DumpMessage& message)
{
    CVceMem& voices = m_controller.voiceMemory();
    const ByteSpan stored = voices.voiceData(m_current->category, m_current->voice);
    if (stored.empty() || stored.size() != m_staged.size())
        return std::nullopt;
    // The stored voice lends its place for the write, and has its own bytes back before anyone sees it.
    std::ranges::swap_ranges(stored, m_staged);
    const bool written = storeInVoice(message);
    std::ranges::swap_ranges(stored, m_staged);
    return written;
}

void ReceiveRun::commitStagedVoice()
{
    const ByteSpan stored = m_controller.voiceMemory().voiceData(m_current->category, m_current->voice);
    if (m_staged.empty() || stored.size() != m_staged.size())
        return;
    if (!std::ranges::equal(stored, m_staged)) {
        std::ranges::copy(m_staged, stored.begin());
        m_controller.storedVoiceReplaced(m_current->category, m_current->voice);
    }
    m_lastChange = ReceivedInto::StoredVoice;
}

/// The origin changes only together with the images, so a frame that breaks off leaves the edit as it was.
void ReceiveRun::editBufferReplaced()
{
    m_lastChange = ReceivedInto::EditBuffer;
    if (m_arrivingKind)
        m_controller.editBufferOrigin() = {.kind = *m_arrivingKind};
}

void ReceiveRun::openFrame(BulkNumber number, ByteView address)
{
    const auto kind = m_kind == Kind::CurrentVoice ? editBufferKind(address) : std::nullopt;
    const bool requested = kind || std::ranges::equal(address, m_lastRequest.address);
    m_dataMessages = 0;
    m_frameOpen = requested && number != m_lastCompleted;
    if (!m_frameOpen)
        return;
    m_current = number;
    m_arrivingKind = kind;
    m_staged = toBytes(m_controller.voiceMemory().voiceData(number.category, number.voice));
    m_arrived.clear();
    m_beyondVoice.clear();
}

/// False when the frame had the wrong number of messages.
bool ReceiveRun::closeFrame(BulkNumber number)
{
    if (!footerCountValid(number.category))
        return false;
    if (std::exchange(m_frameOpen, false) && number == m_current) {
        commitBeyondVoice();
        commitStagedVoice();
        m_lastCompleted = number;
        m_readyForNext = true;
        if (number.category >= kFirstEditBufferCategory &&
            m_controller.loadToEditBuffer(number.category, number.voice, false))
            editBufferReplaced();
    }
    return true;
}

bool ReceiveRun::footerCountValid(int category) const
{
    const std::optional<int> whole = frameDataMessages(category);
    return whole && m_dataMessages == *whole;
}

std::optional<int> ReceiveRun::frameDataMessages(int category) const
{
    if (m_kind == Kind::Multi)
        return kMultiDataMessages;
    const VCEMEM_INFO* info = m_controller.voiceCategory(category);
    return info ? std::optional(m_controller.bankBlocks().blockCount(info->templateNumber)) : std::nullopt;
}
