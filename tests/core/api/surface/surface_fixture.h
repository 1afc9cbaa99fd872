#pragma once

#include "core/api/surface/surface_tables.h"
#include "tests/core/api/transfer/transfer_rig.h"

#include <gmock/gmock.h>

/// A core with a surface at its second port pair. The definition is the shipped one with sixteen parts and a
/// mask added; see surface_fixture.cpp for those and for the sample tables.
class SurfaceFixture : public testing::Test {
protected:
    using Messages = std::vector<std::string>;
    using Triple = std::array<int, 3>;

    // The low address bytes of a part, 37 <part> <low>
    enum PartParameter { BankMsb, BankLsb, Program, Volume, Switches, Depth, Unused = 0x27 };

    static ValueCell cellOf(int index, ParamAddress address, CellKind kind = CellKind::Normal,
                            int tableIndex = 0);
    static ParamAddress part(int number, int low) { return paramAddress(0x37, number, low); }
    static std::string led(int key, bool on);
    static std::string display(int position, const std::string& text);
    static QString definitionFolder();

    SurfaceFixture();

    /// Builds the core from `m_tables`.
    void start();
    /// Also activates the surface, and forgets what that sent.
    void startActive();
    /// The same, with these cells on the home page.
    void startWithCells(std::vector<ValueCell> cells);

    CoreRig& core() { return m_rig->core; }
    CPrmCtrl& controller() { return *core().api().memory().controller(); }
    void update(int flags) { controller().surface()->updateDisplay(flags); }
    int value(ParamAddress address) { return core().value(address[0], address[1], address[2]); }
    void setValue(ParamAddress address, int to) { core().setValue(address[0], address[1], address[2], to); }

    void input(std::string_view hex);
    void hold(int key) { input(led(key, true)); }
    void release(int key) { input(led(key, false)); }
    void press(int key);
    void turn(int encoder, int steps);

    Messages takeSent() { return m_port.takeSentHex(); }
    /// What a line of the display shows after all that was sent, without the spaces at its end.
    std::string line(int number) const;

    SurfaceTables m_tables;
    RecordingPort m_port;
    std::vector<Triple> m_windows; ///< that the editor was asked for
    std::vector<Triple> m_focus;
    std::string m_screen = std::string(128, ' ');
    std::unique_ptr<TransferRig> m_rig;
};
