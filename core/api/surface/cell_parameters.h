#pragma once

#include "core/api/surface/surface_tables.h"

#include <functional>

class CPrmCtrl;
class CVoiceBanks;

/// Reads and writes what stands behind a value cell or a fader, as the cell's kind asks. Owned by the manager
/// and used under the API mutex.
class CellParameters {
public:
    enum class Form { Short, Full };
    enum class Write {
        Step,     ///< by the amount
        Absolute, ///< to the amount
        Restore,  ///< to the value in the compare image, or where the kind has none, to its first choice
    };
    struct Reading {
        int value = 0;
        QString text = {};
        bool valid = false; ///< whether there is anything to show
    };

    /// `written` hears of every write. Nothing is written while `editable` says no, as in compare mode.
    CellParameters(CPrmCtrl& controller, const SurfaceTables& tables, std::function<bool()> editable,
                   std::function<void(ParamAddress)> written);

    void setVoiceBanks(const CVoiceBanks* banks) { m_pVoiceBanks = banks; }

    Reading read(const ValueCell& cell, Form form = Form::Full) const;
    int comparisonValue(const ValueCell& cell) const;
    /// None for a parameter that is not shown.
    std::optional<QString> name(const ValueCell& cell) const;

    void write(const ValueCell& cell, Write mode, int amount = 0);

private:
    struct Voice {
        int msb = 0;
        int lsb = 0;
        int program = 0;
    };

    int valueAt(const ValueCell& cell, int lowOffset = 0) const;
    bool isHiddenByPart(const ValueCell& cell) const;
    const PARAM_SELECT_CATEGORY_DATA* categoryRow(const ValueCell& cell) const;
    Voice voiceOf(const ValueCell& cell) const;
    std::optional<int> bankPosition(const Voice& voice) const;

    /// None when the cell is, or counts as, a normal one.
    std::optional<Reading> readSpecial(const ValueCell& cell, Form form) const;
    Reading readNormal(const ValueCell& cell) const;

    void writeNormal(const ValueCell& cell, Write mode, int amount);
    void writeCategory(const ValueCell& cell, Write mode, int step);
    void writeMaskBit(int bit, Write mode, int step);
    void writeVoice(const ValueCell& cell, Write mode, int amount);
    void writeBank(const ValueCell& cell, Write mode, int amount);
    void selectVoice(const ValueCell& cell, const Voice& voice);

    CPrmCtrl& m_controller;
    const SurfaceTables& m_tables;
    std::function<bool()> m_editable;
    std::function<void(ParamAddress)> m_written;
    const CVoiceBanks* m_pVoiceBanks = nullptr;
};
