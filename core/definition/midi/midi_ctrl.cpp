/*
 * Builds MIDI messages from the definition's templates and sends them through the controller's
 * port. A type number selects a format, buildMessage() fills a copy of its template, and whatever
 * is to go out passes through send(), which gives it to the port or keeps it for a capture. An
 * empty message stands for a failed build, and send() refuses it.
 */
#include "core/definition/midi/midi_ctrl.h"

#include "core/definition/prm_ctrl.h"
#include "platform/transport/midi_proxy.h"

#include <numeric>

namespace {

constexpr std::uint8_t kEndOfSysEx = 0xF7;
constexpr std::uint8_t kDataMask = 0x7F;
constexpr std::uint8_t kLowNibble = 0x0F;
constexpr std::uint8_t kHighNibble = 0xF0;
constexpr int kAbsent = -1;

/// Templates can ask for the identifiers of a board, but this module is addressed without them.
constexpr int kBoardIdentifier = 0;

/// A position outside the message is skipped.
void put(Bytes& message, int position, int value)
{
    if (std::uint8_t* byte = elementAt(message, position))
        *byte = static_cast<std::uint8_t>(value);
}

void put(Bytes& message, int position, ByteView bytes)
{
    for (const std::uint8_t byte : bytes)
        put(message, position++, byte);
}

/// Voices and device numbers come from files, which may hold anything. With its top bit set, a byte would
/// end the message or be taken for another command.
std::uint8_t dataByte(int value)
{
    return value & kDataMask;
}

} // namespace

std::uint8_t sysExChecksum(ByteView bytes)
{
    // Makes the sum of the bytes and the checksum a multiple of 128: 40 and 50 hex add up to 90,
    // the checksum is 70, and together they make 100 hex.
    return (0U - std::accumulate(bytes.begin(), bytes.end(), 0U)) & kDataMask;
}

CMidiCtrl::CMidiCtrl(const CPrmCtrl& controller, int portIndex)
    : m_controller(controller), m_formats(controller.midiFormats()), m_portIndex(portIndex),
      m_deviceNumber(controller.deviceNumber()), m_midiChannel(controller.midiChannel())
{}

bool CMidiCtrl::sendParameterChange(int type, ByteView address, ByteView data, int rule)
{
    const MIDI_FRMT* format = m_formats.formatOf(type, &MIDI_TYPE::parameterTemplate);
    if (!format)
        return false;
    switch (format->kind) {
    case MessageKind::SysEx:
        return send(buildMessage(format, address, data));
    case MessageKind::SysExWithRule: {
        Bytes message = buildMessage(format, address, data);
        // The rule's offsets count from the end of the template, so after a template of 9 bytes
        // offset 0 is the tenth byte of the message.
        applyAssignRule(message, static_cast<int>(format->templateBytes.size()), rule);
        return send(message);
    }
    case MessageKind::Channel:
    case MessageKind::ChannelAlternative:
    case MessageKind::ChannelOneByte:
        return sendAsChannelMessage(*format, address, data);
    }
    return false;
}

bool CMidiCtrl::sendAsChannelMessage(const MIDI_FRMT& format, ByteView address, ByteView data)
{
    // Cut to the format's length first, because the number of address bytes decides below where
    // the status byte comes from.
    address = clippedSpan(address, 0, format.addressLength);
    const bool hasStatus = !format.templateBytes.empty();
    if (format.kind == MessageKind::ChannelOneByte) {
        if (!hasStatus || data.empty())
            return false;
        // A value above 7F cannot travel as a data byte, so the first address byte goes out in its
        // place: data FF with address 05 sends 05.
        const bool fromAddress = !address.empty() && data[0] > kDataMask;
        return sendChannelMessage(format.templateBytes[0], fromAddress ? address[0] : data[0], 0);
    }
    // With two data bytes the address supplies only the status.
    if (data.size() == 2 && !address.empty())
        return sendChannelMessage(address[0], data[0], data[1]);
    // A single address byte is the first data byte, and the status comes from the template.
    if (data.size() == 1 && address.size() == 1 && hasStatus)
        return sendChannelMessage(format.templateBytes[0], address[0], data[0]);
    // Two address bytes are status and first data byte: address B0 07 with data 64 sends B0 07 64
    // on channel 0.
    if (data.size() == 1 && address.size() == 2)
        return sendChannelMessage(address[0], address[1], data[0]);
    return false;
}

bool CMidiCtrl::sendRequest(int type, ByteView address, ByteView data)
{
    // A null format needs no test here: buildMessage() answers it with an empty message, and
    // send() then returns false.
    return send(buildMessage(m_formats.formatOf(type, &MIDI_TYPE::requestTemplate), address, data));
}

Bytes CMidiCtrl::buildBulkMessage(int type, ByteView address, ByteView data) const
{
    return buildMessage(m_formats.formatOf(type, &MIDI_TYPE::bulkTemplate), address, data);
}

bool CMidiCtrl::sendIdentityRequest(int device)
{
    const std::uint8_t request[] = {0xF0, 0x7E, dataByte(device), 0x06, 0x01, kEndOfSysEx};
    return send(request);
}

bool CMidiCtrl::sendChannelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    const std::uint8_t channel = m_controller.midiChannel() & kLowNibble;
    // The channel is merged into the low nibble, so the status should arrive with that nibble
    // clear: B0 on channel 3 becomes B3.
    const std::uint8_t message[] = {static_cast<std::uint8_t>(status | channel), dataByte(data1),
                                    dataByte(data2)};
    return send(message);
}

bool CMidiCtrl::send(ByteView message)
{
    // Stands before the capture test, so a failed build leaves the capture armed for the next
    // message.
    if (message.empty())
        return false;
    // Disarms as it tests, so one message is kept and the following one goes to the port again.
    // The caller gets true although nothing was sent.
    if (std::exchange(m_captureArmed, false)) {
        m_captured = toBytes(message);
        return true;
    }
    TMIDIProxyInOut* port = m_controller.midiPort(m_portIndex);
    return port && port->send(message);
}

void CMidiCtrl::captureNext()
{
    m_captureArmed = true;
    // An earlier capture must not be taken for the new one if no message follows.
    m_captured.clear();
}

int CMidiCtrl::messageLength(const MIDI_FRMT& format, int dataLength)
{
    const int checksumLength = format.checksumStart == kAbsent ? 0 : 1;
    // The last 1 is the end byte. An address of 3 bytes at position 6, 2 data bytes and a checksum
    // give 6 + 3 + 2 + 1 + 1 = 13.
    return format.addressPosition + format.addressLength + dataLength + checksumLength + 1;
}

Bytes CMidiCtrl::buildMessage(const MIDI_FRMT* format, ByteView address, ByteView data) const
{
    const int dataLength = static_cast<int>(data.size());
    const int length = format ? messageLength(*format, dataLength) : 0;
    // Also catches a null format, whose length is 0. A message shorter than its template would
    // lose the template's tail, and back() below needs at least one byte.
    if (length <= 0 || length < std::ssize(format->templateBytes))
        return {};

    Bytes message(length);
    put(message, 0, format->templateBytes);
    // Merged, not stored, so that the template's bits in this byte remain: 10 hex with device 2
    // becomes 12.
    if (std::uint8_t* device = elementAt(message, format->deviceNumberPosition))
        *device |= dataByte(m_deviceNumber);
    if (format->byteCountPosition != kAbsent)
        put(message, format->byteCountPosition, intToBytes(2, dataLength));
    // A longer address is cut so that it cannot run into the data; a shorter one leaves the
    // template's bytes, or zeros, in the rest.
    put(message, format->addressPosition, clippedSpan(address, 0, format->addressLength));
    const int dataStart = format->addressPosition + format->addressLength;
    for (int i = 0; i < dataLength; ++i)
        put(message, dataStart + i, dataByte(data[i]));
    // Must come before the checksum, since the status byte may lie in the range that is summed.
    putStatusValue(message, *format);
    if (const int start = format->checksumStart; start != kAbsent) {
        const int dataEnd = dataStart + dataLength;
        // Sums from the format's start position up to the last data byte, and lands directly
        // behind it.
        put(message, dataEnd, sysExChecksum(clippedSpan(ByteView(message), start, dataEnd - start)));
    }
    message.back() = kEndOfSysEx;
    return message;
}

void CMidiCtrl::putStatusValue(Bytes& message, const MIDI_FRMT& format) const
{
    // Position 0 means that the format has no such byte.
    std::uint8_t* byte = format.dataPosition != 0 ? elementAt(message, format.dataPosition) : nullptr;
    if (!byte)
        return;
    const int identifier = format.dataStatus == 0 ? kBoardIdentifier : m_extraIdentifier;
    const auto value = static_cast<std::uint8_t>(identifier + format.dataOffset);
    // With value 25 hex and a template byte of 13, the whole byte becomes 25, the high nibble form
    // gives 53 and the low nibble form 15. A nibble form keeps the other half of the template's
    // byte.
    switch (format.dataLengthStatus) {
    case StatusPlacement::WholeByte:
        *byte = value;
        break;
    case StatusPlacement::HighNibble:
        *byte = static_cast<std::uint8_t>(value << 4 | (*byte & kLowNibble));
        break;
    case StatusPlacement::LowNibble:
        *byte = (*byte & kHighNibble) | (value & kLowNibble);
        break;
    }
}

void CMidiCtrl::applyAssignRule(Bytes& message, int base, int rule) const
{
    // An unknown rule leaves the message as built, and the caller still sends it.
    const ASSIGN_RULE_DATA* patches = m_controller.editorBlocks().assignRule(rule);
    if (!patches)
        return;
    const ByteSpan bytes(message);
    for (const ASSIGN_RULE_INFO& patch : patches->pairs) {
        // A patch that falls outside the message is skipped, and those after it still apply.
        std::uint8_t* byte = elementAt(bytes, std::ptrdiff_t{base} + patch.offset);
        if (!byte)
            continue;
        switch (patch.kind) {
        case AssignRuleKind::ExtraIdentifier:
            *byte = static_cast<std::uint8_t>(m_extraIdentifier);
            break;
        case AssignRuleKind::FirstBoard:
        case AssignRuleKind::SecondBoard:
            *byte = kBoardIdentifier;
            break;
        case AssignRuleKind::MidiChannel:
            *byte = m_midiChannel;
            break;
        }
    }
}
