#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <vector>

class CIniFileJob;
class TokenWalk;

/// A MIDI type: the templates of the messages that carry its addresses.
struct MIDI_TYPE {
    int parameterTemplate = 0; ///< also gives the type's address length
    int spareTemplate = 0;
    int requestTemplate = 0;
    int bulkTemplate = 0;
};

enum class MessageKind : std::uint8_t {
    SysEx = 0,
    Channel = 1,
    ChannelAlternative = 2,
    ChannelOneByte = 3,
    SysExWithRule = 4,
};

/// How a status value is put into its byte of a message.
enum class StatusPlacement : std::int16_t { WholeByte = 0, HighNibble = 1, LowNibble = 2 };

/// A message template. Positions count from the message's first byte; -1 means that it has no such field.
struct MIDI_FRMT {
    MessageKind kind = MessageKind::SysEx;
    Bytes templateBytes;
    int deviceNumberPosition = -1;
    int byteCountPosition = -1;
    int addressPosition = 0;
    int checksumStart = -1;
    int checksumSecondValue = 0;
    int header = 0;
    int addressLength = 0;
    int modifyFlag = 0;
    int dataPosition = 0; ///< the byte that takes a status value; 0 for none
    StatusPlacement dataLengthStatus = StatusPlacement::WholeByte;
    int dataStatus = 0; ///< 0: the first board identifier; otherwise the extra identifier
    int dataOffset = 0;
};

/// An address together with the MIDI type under which it is defined.
struct PRM_ADDRESS {
    int midiType = 0;
    Bytes address;
};

/// The MIDI types and message templates of the definition. Owned by the controller; read-only once loaded.
class CMidiFormat {
public:
    bool loadDefinition(const QString& file);

    int typeCount() const { return static_cast<int>(m_types.size()); }

    /// Null outside the lists.
    const MIDI_TYPE* typeAt(int type) const { return elementAt(m_types, type); }
    const MIDI_FRMT* formatAt(int index) const { return elementAt(m_formats, index); }

    /// The template that a type uses for one purpose, say `&MIDI_TYPE::bulkTemplate`; null when it has none.
    const MIDI_FRMT* formatOf(int type, int MIDI_TYPE::*purpose) const;

    /// The address length of the type; 0 for an unknown one.
    int dataLength(int type) const;

    /// For loaders: the address length, failing the job when it is 0.
    int requireDataLength(const CIniFileJob& job, int type) const;

    /// For loaders: takes a decimal MIDI type and a hexadecimal address from the tokens.
    PRM_ADDRESS requireAddress(const CIniFileJob& job, TokenWalk& tokens) const;

private:
    std::vector<MIDI_TYPE> m_types;
    std::vector<MIDI_FRMT> m_formats;
};
