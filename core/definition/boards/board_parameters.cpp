#include "core/definition/boards/board_parameters.h"

#include "core/definition/prm_ctrl.h"

namespace {

// The parameters that each board defines in its own way: 4C 20 00 to 3F.
constexpr ParamAddress kFirstNativeParameter{0x4C, 0x20, 0x00};
constexpr int kNativeParameterCount = 64;

ChangedAddress changeOf(ParamAddress address, int lowOffset = 0)
{
    return {address[0], address[1], address[2] + lowOffset};
}

} // namespace

bool BoardParameters::covers(ParamAddress address)
{
    return address == kBoard || address == kBankMsb || address == kBankLsb || address == kProgram;
}

BoardParameters::BoardParameters(CPrmCtrl& controller)
    : m_controller(controller), m_boards(controller.boards())
{}

int BoardParameters::storedMsb() const
{
    return m_controller.readValue(kBankMsb);
}

int BoardParameters::choiceCount(ParamAddress address) const
{
    if (address == kBoard)
        return m_boards.count() + 1;
    if (address == kBankMsb)
        return m_boards.bankMsbCount(m_boards.current());
    if (address == kBankLsb)
        return m_boards.bankLsbCount(m_boards.current(), storedMsb());
    return kProgramsPerBank;
}

bool BoardParameters::offers(ParamAddress address, int value) const
{
    return value >= 0 && value < choiceCount(address);
}

int BoardParameters::maximum(ParamAddress address) const
{
    return std::max(choiceCount(address) - 1, 0);
}

int BoardParameters::value(ParamAddress address) const
{
    const int stored = m_controller.readValue(address);
    if (address == kBoard)
        return m_boards.findById(stored);
    if (address == kBankMsb)
        return m_boards.bankMsbIndex(m_boards.current(), stored);
    if (address == kBankLsb)
        return m_boards.bankLsbIndex(m_boards.current(), storedMsb(), stored);
    return stored;
}

std::optional<QString> BoardParameters::text(ParamAddress address, int value) const
{
    if (!offers(address, value))
        return std::nullopt;
    if (address == kBoard)
        return m_controller.boardText(value);
    const int board = m_boards.current();
    if (board == CPlugInBoardBlk::kNoBoard)
        return std::nullopt;
    if (address == kBankMsb)
        return QString::number(m_boards.bankMsb(board, value));
    if (address == kBankLsb)
        return QString::number(m_boards.bankLsb(board, storedMsb(), value));
    return QString::asprintf("%03d: ", value + 1) +
           m_boards.voiceName(board, storedMsb(), m_controller.readValue(kBankLsb), value);
}

bool BoardParameters::setValue(ParamAddress address, int value)
{
    if (address == kProgram)
        return m_controller.writeValue(address, value);
    if (address == kBoard)
        return offers(address, value) && chooseBoard(value);
    if (!offers(address, value))
        return m_controller.writeValue(address, 0);
    return address == kBankMsb ? chooseMsb(value) : chooseLsb(value);
}

bool BoardParameters::chooseBoard(int number)
{
    // "No board" leaves the selection alone: the voice edit window deselects when it sees the new value.
    if (number == 0) {
        m_controller.writeValue(kBoard, 0);
        return true;
    }
    const int board = number - 1;
    m_controller.selectPluginBoard(board, false);
    m_controller.writeValue(kBoard, m_boards.board(board)->identity());
    const int msb = m_boards.bankMsb(board, 0);
    m_controller.writeValue(kBankMsb, msb);
    m_controller.writeValue(kBankLsb, m_boards.bankLsb(board, msb, 0));

    m_controller.notifyChanged(changeOf(kBankMsb));
    m_controller.notifyChanged(changeOf(kBankLsb));
    for (int native = 0; native < kNativeParameterCount; ++native)
        m_controller.notifyChanged(changeOf(kFirstNativeParameter, native));
    return true;
}

bool BoardParameters::chooseMsb(int position)
{
    m_controller.writeValue(kBankMsb, m_boards.bankMsb(m_boards.current(), position));
    setValue(kBankLsb, 0);
    return true;
}

bool BoardParameters::chooseLsb(int position)
{
    m_controller.writeValue(kBankLsb, m_boards.bankLsb(m_boards.current(), storedMsb(), position));
    // A bank select takes effect only with the next program.
    return m_controller.writeValue(kProgram, m_controller.readValue(kProgram));
}
