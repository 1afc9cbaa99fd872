#pragma once

#include "core/definition/bytes.h"
#include "core/definition/midi/midi_format.h"

class CPrmCtrl;

/// The seven-bit value that makes the bytes sum to zero.
std::uint8_t sysExChecksum(ByteView bytes);

/// Builds messages from the definition's templates and sends them through one of the controller's ports.
///
/// Made on the stack for one operation, under the API mutex: it keeps the device number and channel of that
/// moment. The sending operations return whether the message left or was captured. Nothing is sent for an
/// unknown type or template, or while the controller has no port.
class CMidiCtrl {
public:
    static constexpr int kNoRule = -1;

    explicit CMidiCtrl(const CPrmCtrl& controller, int portIndex = 0);

    /// The status value of templates that carry one; bank sends put the voice number here.
    void setExtraIdentifier(int identifier) { m_extraIdentifier = identifier; }

    bool sendParameterChange(int type, ByteView address, ByteView data, int rule = kNoRule);
    bool sendRequest(int type, ByteView address, ByteView data = {});
    bool sendIdentityRequest(int device);
    bool sendChannelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    bool send(ByteView message);

    /// Empty when the message cannot be built.
    Bytes buildBulkMessage(int type, ByteView address, ByteView data = {}) const;

    /// Holds the next message back instead of sending it.
    void captureNext();
    /// Empty when no message was made since `captureNext`.
    const Bytes& capturedMessage() const { return m_captured; }

private:
    static int messageLength(const MIDI_FRMT& format, int dataLength);
    Bytes buildMessage(const MIDI_FRMT* format, ByteView address, ByteView data) const;
    void putStatusValue(Bytes& message, const MIDI_FRMT& format) const;
    void applyAssignRule(Bytes& message, int base, int rule) const;
    bool sendAsChannelMessage(const MIDI_FRMT& format, ByteView address, ByteView data);

    const CPrmCtrl& m_controller;
    const CMidiFormat& m_formats;
    int m_portIndex;
    std::uint8_t m_deviceNumber;
    std::uint8_t m_midiChannel;
    int m_extraIdentifier = 0;
    bool m_captureArmed = false;
    Bytes m_captured;
};
