#pragma once

#include "core/api/surface/surface_tables.h"

class CellParameters;
class CPrmCtrl;
class SurfaceDisplay;
class SurfacePanel;

struct PART_INFO {
    bool solo = false;
    bool play = true;     ///< not muted
    int faderValue = 0;   ///< 0 to 1023
    bool changed = false; ///< the user has moved the fader since the last flush
};

/// The eight channel strips and the master: which bank of parts they show, which one is selected, mute and
/// solo, and the motor faders. Owned by the manager and used under the API mutex.
class SurfaceStrips {
public:
    /// The status of strip 0's fader messages; the others follow, the master last.
    static constexpr std::uint8_t kFaderStatus = 0xE0;

    SurfaceStrips(CPrmCtrl& controller, const SurfaceTables& tables, SurfacePanel& panel,
                  SurfaceDisplay& display, CellParameters& parameters);

    /// Whether something meant for `bank`, or for any, is in view.
    bool showsBank(int bank) const { return bank == kAny || bank == m_nBank; }
    int selectedPart() const { return m_nSelectedPart; }
    bool isMasterSelected() const { return m_nSelectedPart == masterPart(); }

    /// Goes to the first strip of the first bank in the mute view, and takes mute and solo from the parts.
    void reset();
    void sendSelectLeds();
    void sendStripLeds();

    // Keys

    void select(int strip);
    /// False at the end of the banks, where nothing changes.
    bool stepBank(int step);
    void toggleView();
    void setMark();
    /// With the modifier, the strip's state goes to every part; from the second press on it flips first.
    void pressStripKey(int strip);
    void releaseModifier() { m_bModifierLatch = false; }

    // Faders

    void moveFader(int channel, std::uint8_t low, std::uint8_t high);
    /// Writes and shows what the user has moved, and moves the faders after a change of bank.
    void flushFaders();
    /// Moves the faders to their parameters' values.
    void driveFaders();

private:
    int masterPart() const { return m_tables.bankCount * kStripsPerBank; }
    int partOf(int strip) const { return m_nBank * kStripsPerBank + strip; }
    /// The state that the strip keys show and switch in the present view.
    bool& viewed(PART_INFO& part) const { return m_bSoloView ? part.solo : part.play; }
    bool& mark() { return m_bSoloView ? m_soloMark : m_muteMark; }
    void clearSelectLeds();
    void applyViewed(int part);

    std::optional<ValueCell> faderParameter(int part) const;
    std::optional<ValueCell> masterParameter() const;
    void writeFader(const std::optional<ValueCell>& parameter, int faderValue);
    void showFaderValue(int strip);
    void readFaderValues();
    void sendFaderPositions() const;

    CPrmCtrl& m_controller;
    const SurfaceTables& m_tables;
    SurfacePanel& m_panel;
    SurfaceDisplay& m_display;
    CellParameters& m_parameters;

    std::vector<PART_INFO> m_parts;
    int m_nBank = 0;
    int m_nPreviousBank = 0;
    int m_nSelectedPart = 0;
    int m_nMasterValue = 0;
    bool m_bMasterChanged = false;
    bool m_bBankChanged = false;
    bool m_bSoloView = false;
    bool m_bModifierLatch = false;
    bool m_soloMark = false;
    bool m_muteMark = false;
};
