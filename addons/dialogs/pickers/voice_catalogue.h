#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class IMemAPI;

/// Every voice that a drum key can play, bank by bank in the order the core shows them.
struct VoiceCatalogue {
    struct Voice {
        /// As the drum key's parameter holds it: bank MSB, bank LSB and program, a byte each.
        int number = 0;
        /// The position in `bankNames`.
        int bank = 0;
        int program = 0;
        QString text;
        QString shortBankName;
        QString categoryCode;
    };

    QStringList bankNames;
    std::vector<Voice> voices;

    /// `part` is passed along with the queries for the voices' texts.
    static VoiceCatalogue load(IMemAPI& core, int part);

    /// Null when no voice has that number.
    const Voice* find(int number) const;
    /// The voices of a bank, up to its first program without a text.
    std::vector<const Voice*> inBank(int bank) const;
    std::vector<const Voice*> inCategory(const QString& code) const;
};
