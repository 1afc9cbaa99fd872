/*
 * Drives the cells of a page with encoder and key messages, then checks both the display text and
 * the parameter behind it. A test changes m_tables first, because the core is built from it, and
 * then activates the surface through startActive() or startWithCells(). From there line() reads
 * the screen rebuilt from the surface's output, and value() reads the core. takeSent() empties the
 * port, so calling it before an action limits the next check to that action.
 */
#include "tests/core/api/surface/surface_fixture.h"

namespace {

using namespace SurfaceKey;
using namespace testing;
using Cells = SurfaceFixture;

// Two cells share field 0, one in each bank, so the bank key swaps Volume of part 0 for Depth of
// part 8. The seven-letter text is cut to six, with a question mark for its accented letter.
// Turning the part-dependent cell leaves Depth of part 0 at 20.
TEST_F(Cells, AStripPageShowsItsSetAndBank)
{
    std::vector cells{cellOf(0, part(0, Volume)), cellOf(0, part(8, Depth)), cellOf(1, part(0, Depth)),
                      cellOf(2, part(0, Unused)), cellOf(3, part(0, Depth), CellKind::PartDependent)};
    cells[0].bank = 0;
    cells[1].bank = 1;
    cells[2].usesFixedText = true;
    cells[2].fixedText = QStringLiteral("D\u00E9tente");
    m_tables.blankFill = '-';
    std::get<StripPage>(m_tables.windows[0].page).sets[1].labels = {{.text = "One"}, {.cell = 1}};
    startWithCells(cells);
    EXPECT_EQ(line(2), "100    D?tent ------ ------");
    press(kBankUp);
    turn(0, 1);
    turn(3, 1);
    EXPECT_EQ(line(2), "21     D?tent ------ ------");
    EXPECT_EQ(value(part(0, Depth)), 20);

    takeSent();
    press(kPageSet);
    EXPECT_THAT(takeSent(), IsEmpty()) << "a label without text";
}

TEST_F(Cells, AListPageShowsNamesWithValuesOrUnderItsHeader)
{
    ListPage list{
        7, "Overview", {cellOf(0, part(0, Switches)), cellOf(2, part(0, Unused)), cellOf(3, part(0, Depth))}};
    // Two fields give the eight-letter name 14 columns, so the next cell starts at column 14 and
    // the last at 21.
    list.cells[0].span = 2;
    list.cells[2].usesFixedText = true;
    list.cells[2].fixedText = "Amount";
    m_tables.windows[0].page = list;
    m_tables.blankText = "n/a";
    startActive();
    EXPECT_EQ(line(1), "Switches      n/a    Amount");
    EXPECT_EQ(line(2), "5             n/a    20");
    press(kPageSet);
    EXPECT_EQ(line(1), QString("Overview").rightJustified(55).toStdString());
    EXPECT_EQ(line(2), "Switches      n/a    Amount");
}

TEST_F(Cells, AnEncoderStepsWithinTheRange)
{
    startActive();
    // None of these may send anything: a controller beyond the eight encoders, the amounts 17, 49,
    // 2 and -14, an encoder without a cell on the home page, and another channel.
    for (const char* ignored :
         {"B0 19 01", "B0 11 11", "B0 11 31", "B0 11 02", "B0 11 4E", "B0 15 01", "B1 11 01"})
        input(ignored);
    EXPECT_THAT(takeSent(), IsEmpty());

    turn(1, 4);
    EXPECT_THAT(takeSent(), ElementsAre(display(0x38 + 6, " 24    ")));
    // 24 - 15 would be 9, so the value stops at 10, the low end. With the modifier one step goes
    // from 10 to 20, and twelve from 20 to the top, 90.
    turn(1, -15);
    EXPECT_EQ(value(part(0, Depth)), 10);
    hold(kModifier);
    turn(1, 1);
    EXPECT_EQ(value(part(0, Depth)), 20);

    input("E0 00 00");
    turn(1, 12);
    EXPECT_EQ(line(1), "Level  Depth") << "the page returns before its cell changes";
    EXPECT_EQ(line(2), "0      90");
}

TEST_F(Cells, ALongTextSpreadsUntilThePageIsDrawnAgain)
{
    std::vector cells{cellOf(1, part(0, Depth)), cellOf(7, part(1, Depth))};
    cells[0].displayStyle = cells[1].displayStyle = 0;
    // The later of the two texts for 21 wins. It needs two fields, and the 22 after it is sent
    // just as wide to blank the leftover letters. Cell 7 has no field to its right, so its text
    // starts one field earlier.
    m_tables.displayStyles = {{{{21, "Replaced"}, {21, "Twenty-one"}}}};
    startWithCells(cells);
    turn(1, 1);
    turn(1, 1);
    turn(7, 1);
    EXPECT_THAT(takeSent(),
                ElementsAre(display(0x38 + 6, " Twenty-one   "), display(0x38 + 6, " 22           "),
                            display(0x38 + 41, " Twenty-one   ")));
    update(IControlSurface::RedrawPage);
    turn(1, 1);
    EXPECT_EQ(takeSent().back(), display(0x38 + 6, " 23    "));
}

TEST_F(Cells, SoftKeysToggleAndRestoreValuesAndBits)
{
    std::vector cells{cellOf(0, part(0, Volume)), cellOf(1, part(0, Depth)), cellOf(2, part(0, Switches)),
                      cellOf(3, part(0, Switches))};
    cells[0].toggles = cells[2].toggles = true;
    cells[2].bitMask = 0;
    cells[3].bitMask = 1;
    m_tables.bitMasks = {{0x04}, {0x10}};
    startWithCells(cells);
    EXPECT_EQ(line(2), "100    20     1      0");

    // Only the cells that toggle answer their keys: Volume goes to 0, and Switches loses 0x04 and
    // drops from 5 to 1. The turn then adds 0x10.
    for (int cell = 0; cell < 4; ++cell)
        press(kFirstSoft + cell);
    turn(3, 1);
    EXPECT_EQ(line(2), "0      20     0      1");
    EXPECT_EQ(value(part(0, Switches)), 0x11);

    hold(kModifier);
    press(kFirstSoft);
    // Just the cell's own bit returns, so 0x11 becomes 0x15 and 0x10 stays set.
    press(kFirstSoft + 2);
    EXPECT_EQ(value(part(0, Volume)), 100);
    EXPECT_EQ(value(part(0, Switches)), 0x15);
}

TEST_F(Cells, ACategoryCellStepsFromRowToRow)
{
    m_tables.categories[3] = {{"Low", "L", 12, 20}, {"High", "H", 40, 42}};
    startWithCells({cellOf(0, part(0, Depth), CellKind::CategorySelect, 3)});
    // A turn that leaves a row lands on the near end of the next one: 20 + 1 gives 40, and 42 - 4
    // gives 20. Beyond the outer rows it stops at 42 or 12.
    const std::pair<int, int> steps[] = {{1, 40}, {1, 41}, {15, 42}, {-4, 20}, {-15, 12}, {4, 16}};
    for (const auto& [step, expected] : steps) {
        turn(0, step);
        EXPECT_EQ(value(part(0, Depth)), expected) << step;
    }
    hold(kModifier);
    press(kFirstSoft);
    release(kModifier);
    EXPECT_EQ(value(part(0, Depth)), 12);
    EXPECT_EQ(line(2), "Low");

    setValue(part(0, Depth), 30);
    turn(0, 1);
    EXPECT_EQ(line(2), "31") << "in no row";
}

TEST_F(Cells, VoiceAndBankCellsWalkTheBankList)
{
    startWithCells(
        {cellOf(0, part(0, BankMsb), CellKind::Voice), cellOf(4, part(0, BankMsb), CellKind::Bank)});
    core().api().lockedMemory()->setVoiceName(0, 127, "Last Light");
    const auto selected = [this] { return std::pair(value(part(0, BankLsb)), value(part(0, Program))); };

    turn(0, -1);
    turn(4, -1);
    EXPECT_THAT(core().port.takeSent(), IsEmpty());
    turn(4, 15);
    EXPECT_THAT(core().port.takeSent(), SizeIs(3));
    EXPECT_THAT(line(2), EndsWith("Right"));
    turn(4, 1);
    EXPECT_THAT(core().port.takeSent(), IsEmpty());

    turn(0, -1);
    EXPECT_EQ(selected(), std::pair(8, 127));
    EXPECT_THAT(line(2), StartsWith("Last Light"));
    // Crossing a bank drops the rest of the turn: 127 + 4 lands on voice 0 of bank 9, and the
    // second turn reaches voice 4.
    turn(0, 4);
    turn(0, 4);
    EXPECT_EQ(selected(), std::pair(9, 4));
    hold(kModifier);
    press(kFirstSoft + 4);
    EXPECT_EQ(selected(), std::pair(8, 0));
}

TEST_F(Cells, MaskCellsEditTheMaskParameter)
{
    std::vector cells{cellOf(0, {}, CellKind::MaskBit, 3),
                      cellOf(1, part(0, Program), CellKind::AssignedBit, 5),
                      cellOf(2, part(0, Program), CellKind::AssignedBit, 6)};
    cells[0].toggles = true;
    startWithCells(cells);
    EXPECT_EQ(line(2), "0      1      0");

    press(kFirstSoft);
    // The third field reads 0 before and after bit 6 is set, so the mask itself is checked.
    turn(2, 1);
    EXPECT_EQ(value(CPrmCtrl::kMaskParameter), 1 << 3 | 1 << 6);
    EXPECT_EQ(line(2), "1      1      0");
    EXPECT_EQ(m_focus.back(), (Triple{0x36, 0, 0x60}));
    press(kFirstSoft);
    turn(2, -1);
    EXPECT_EQ(value(CPrmCtrl::kMaskParameter), 0);
}

} // namespace
