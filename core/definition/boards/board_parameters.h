#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <optional>

class CPlugInBoardBlk;
class CPrmCtrl;

/// The four parameters by which a plug-in voice names its board and that board's voice.
///
/// The image holds the board's identity and the bank-select values; windows see a board number and positions
/// in the selected board's bank lists. A view on the controller, made for one call under the API mutex.
class BoardParameters {
public:
    static constexpr ParamAddress kBoard{0x4C, 0x20, 0x40};
    static constexpr ParamAddress kBankMsb{0x4C, 0x10, 0x00};
    static constexpr ParamAddress kBankLsb{0x4C, 0x10, 0x01};
    static constexpr ParamAddress kProgram{0x4C, 0x10, 0x02};

    /// The operations below take only these addresses.
    static bool covers(ParamAddress address);

    explicit BoardParameters(CPrmCtrl& controller);

    int value(ParamAddress address) const;
    bool setValue(ParamAddress address, int value);
    /// The minimum is always 0.
    int maximum(ParamAddress address) const;
    std::optional<QString> text(ParamAddress address, int value) const;

private:
    int choiceCount(ParamAddress address) const;
    bool offers(ParamAddress address, int value) const;
    int storedMsb() const;
    bool chooseBoard(int number);
    bool chooseMsb(int position);
    bool chooseLsb(int position);

    CPrmCtrl& m_controller;
    const CPlugInBoardBlk& m_boards;
};
