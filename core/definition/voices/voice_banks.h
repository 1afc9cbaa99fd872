#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <optional>
#include <vector>

class CPrmCtrl;

/// The table of "parts.ini": which bank a bank select (MSB and LSB) names. The first matching entry counts.
/// Owned by the front and used under the API mutex.
class CVoiceBanks {
public:
    struct BankInfo {
        static constexpr int kPresetType = 0;
        static constexpr int kCategoryType = 1;

        QString name;
        QString secondName;
        int type = kPresetType;
        int msb = 0;
        int lsb = 0;
        /// A voice memory category for `kCategoryType`, else the display table that names the programs.
        int index = 0;
    };

    /// Leaves the table as it was when the file cannot be read.
    bool load(CPrmCtrl& controller);

    /// The entry of a program pop-up: number and name.
    std::optional<QString> programText(int msb, int lsb, int program) const;
    /// These two take `index` as a category whatever the type.
    std::optional<QString> voiceName(int msb, int lsb, int program) const;
    int bankVoiceCount(int msb, int lsb) const;

    std::optional<QString> bankName(int msb, int lsb, int* position = nullptr) const;
    std::optional<int> bankIndex(int msb, int lsb) const;
    const BankInfo* nthBank(int n) const { return elementAt(m_banks, n); }

private:
    const BankInfo* find(int msb, int lsb) const;

    std::vector<BankInfo> m_banks;
    CPrmCtrl* m_controller = nullptr;
};
