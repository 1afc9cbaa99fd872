// The front's value operations.

#include "core/definition/boards/board_parameters.h"
#include "core/definition/synth_memory.h"

namespace {

// A drum key's EQ lies at 4A <key> 00 to 07, its type first.
constexpr int kKeyEqHigh = 0x4A;
constexpr int kKeyEqTypeLow = 0x00;
constexpr int kKeyEqLastLow = 0x07;
// EQ types 0 and 1 use the parameters after the type; with a type of 2 or more `parameterState`
// reports those as not available.
constexpr int kLastEqTypeWithParameters = 1;

// 47 <key> 01 says whether the key plays a wave or a whole voice.
constexpr int kKeyOscillatorHigh = 0x47;
constexpr int kKeyWaveTypeLow = 0x01;
constexpr int kKeyPlaysVoice = 1;

// The parameters that each board defines in its own way: 4C 20 00 to 3F.
constexpr ParamAddress kFirstNativeParameter{0x4C, 0x20, 0x00};
// 00 to 3F in the low byte, both ends included, is 64 addresses.
constexpr int kNativeParameterCount = 64;

/// `count` addresses from `first` on, in the low byte.
void appendRun(std::vector<ParamAddress>& list, ParamAddress first, int count)
{
    // Only the low byte counts up and nothing carries into the middle byte, so a run has to end
    // within the low byte's range. The longest one here starts at 00 and ends at 3F.
    for (int i = 0; i < count; ++i)
        list.push_back(paramAddress(first[0], first[1], first[2] + i));
}

// A limit that the definition does not give counts as 0.
int numberOf(const std::optional<Bytes>& value)
{
    return value ? bytesToInt(*value) : 0;
}

} // namespace

bool CSynthMemory::isDefinedParameter(int high, int mid, int low) const
{
    // Virtual addresses count as defined without a lookup in the definition, but nothing is
    // defined before loading.
    return m_loaded &&
           (isVirtualBlock(high) || m_controller->hasParam(kMainMidiType, paramAddress(high, mid, low)));
}

int CSynthMemory::readValue(int high, int mid, int low) const
{
    return m_loaded ? m_controller->readValue(paramAddress(high, mid, low)) : 0;
}

bool CSynthMemory::writeValue(int high, int mid, int low, int value)
{
    return m_loaded && m_controller->writeValue(paramAddress(high, mid, low), value);
}

int CSynthMemory::getValue(int high, int mid, int low) const
{
    const ParamAddress address = paramAddress(high, mid, low);
    // Addresses that `BoardParameters` covers go through it, because their value depends on the
    // boards; the rest is read directly. Before loading, the call falls through to `readValue`,
    // which then gives 0.
    if (m_loaded && BoardParameters::covers(address))
        return BoardParameters(*m_controller).value(address);
    return readValue(high, mid, low);
}

bool CSynthMemory::setValue(int high, int mid, int low, int value)
{
    const ParamAddress address = paramAddress(high, mid, low);
    // The same split as in `getValue`, so that a value is written by the path that reads it.
    // Before loading, `writeValue` refuses and the result is false.
    if (m_loaded && BoardParameters::covers(address))
        return BoardParameters(*m_controller).setValue(address, value);
    return writeValue(high, mid, low, value);
}

int CSynthMemory::minValue(int high, int mid, int low) const
{
    const ParamAddress address = paramAddress(high, mid, low);
    // Parameters of the boards start at 0; only their maximum has to be asked for, in `maxValue`.
    if (!m_loaded || BoardParameters::covers(address))
        return 0;
    return numberOf(m_controller->minValueBytes(kMainMidiType, address));
}

int CSynthMemory::maxValue(int high, int mid, int low) const
{
    if (!m_loaded)
        return 0;
    const ParamAddress address = paramAddress(high, mid, low);
    if (BoardParameters::covers(address))
        return BoardParameters(*m_controller).maximum(address);
    return numberOf(m_controller->maxValueBytes(kMainMidiType, address));
}

std::optional<QString> CSynthMemory::valueText(int high, int mid, int low, int value) const
{
    if (!m_loaded)
        return std::nullopt;
    const ParamAddress address = paramAddress(high, mid, low);
    if (BoardParameters::covers(address))
        return BoardParameters(*m_controller).text(address, value);
    const auto info = m_controller->paramInfo(kMainMidiType, address);
    // The value must be spread over as many bytes as the parameter has, so the definition is asked
    // for the size first. An undefined address has no text.
    return info ? m_controller->valueText(kMainMidiType, address, intToBytes(info->size, value))
                : std::nullopt;
}

/// A key that plays a whole voice uses that voice's EQ, not its own.
bool CSynthMemory::isEqOfVoiceKey(int high, int mid, int low) const
{
    // The middle byte is the key in both blocks, so the EQ address 4A 05 03 is decided by the
    // value at 47 05 01.
    return high == kKeyEqHigh && low <= kKeyEqLastLow &&
           readValue(kKeyOscillatorHigh, mid, kKeyWaveTypeLow) == kKeyPlaysVoice;
}

std::optional<QString> CSynthMemory::parameterName(int high, int mid, int low) const
{
    const auto info =
        m_loaded ? m_controller->paramInfo(kMainMidiType, paramAddress(high, mid, low)) : std::nullopt;
    if (!info)
        return std::nullopt;
    // No value means that the address is undefined; an empty name means that it is defined but has
    // nothing to show at present.
    return info->displayStyle == kNoDisplay || isEqOfVoiceKey(high, mid, low) ? QString()
                                                                              : info->name.trimmed();
}

// False means an undefined address. In that case `available` is left as the caller set it, while
// `compare` is filled in either way.
bool CSynthMemory::parameterState(int high, int mid, int low, bool* available, bool* compare) const
{
    *compare = m_compareFlag;
    const ParamAddress address = paramAddress(high, mid, low);
    const auto info = m_loaded ? m_controller->paramInfo(kMainMidiType, address) : std::nullopt;
    if (!info)
        return false;
    // Whether a program can be chosen depends only on a board being selected, so this case comes
    // before the display style and the EQ rules.
    if (address == BoardParameters::kProgram) {
        *available = m_controller->boards().current() != CPlugInBoardBlk::kNoBoard;
        return true;
    }
    // The type itself stays available, or the user could not switch back. With type 2 at 4A 05 00,
    // the addresses 4A 05 01 to 07 are unavailable.
    const bool unusedByEqType = high == kKeyEqHigh && low > kKeyEqTypeLow &&
                                readValue(high, mid, kKeyEqTypeLow) > kLastEqTypeWithParameters;
    *available = info->displayStyle != kNoDisplay && !isEqOfVoiceKey(high, mid, low) && !unusedByEqType;
    return true;
}

// Gathers the addresses whose value, name or state may change when this one does: first the
// definition's links, then the rules that this code adds. An address found both ways is listed
// twice.
std::vector<ParamAddress> CSynthMemory::dependants(int high, int mid, int low) const
{
    std::vector<ParamAddress> result;
    if (!m_loaded || isVirtualBlock(high))
        return result;
    const ParamAddress address = paramAddress(high, mid, low);
    for (const Bytes& target : m_controller->editorBlocks().linkTargets(kMainMidiType, address)) {
        // Only targets of three bytes fit a `ParamAddress`; others are passed over.
        if (target.size() == address.size())
            result.push_back({target[0], target[1], target[2]});
    }
    // A new EQ type changes the availability of the seven addresses after it, 01 to 07.
    if (high == kKeyEqHigh && low == kKeyEqTypeLow)
        appendRun(result, paramAddress(kKeyEqHigh, mid, kKeyEqTypeLow + 1), kKeyEqLastLow - kKeyEqTypeLow);
    // Switching between wave and voice hides or shows the key's whole EQ, the type included, so
    // this run has eight addresses, 00 to 07.
    if (high == kKeyOscillatorHigh && low == kKeyWaveTypeLow)
        appendRun(result, paramAddress(kKeyEqHigh, mid, kKeyEqTypeLow), kKeyEqLastLow - kKeyEqTypeLow + 1);
    // The bank lists and voice names are the selected board's, and so are the native parameters.
    if (address == BoardParameters::kBoard) {
        // Board, bank MSB, bank LSB and program form a chain in which each choice affects those
        // after it, so each case lists all that follow.
        result.insert(result.end(),
                      {BoardParameters::kBankMsb, BoardParameters::kBankLsb, BoardParameters::kProgram});
        appendRun(result, kFirstNativeParameter, kNativeParameterCount);
    } else if (address == BoardParameters::kBankMsb) {
        result.insert(result.end(), {BoardParameters::kBankLsb, BoardParameters::kProgram});
    } else if (address == BoardParameters::kBankLsb) {
        result.push_back(BoardParameters::kProgram);
    }
    return result;
}
