/*
 * Builds two fixed-size windows whose controller sets come from addControllerSets(). The plug-in
 * window adds a grid of control depths, driven by tables: addElementDepths() walks the cells, and
 * addCell() turns each into a field and a knob for one parameter. The constructors only lay out
 * controls and give them addresses; the link to the core comes later, through
 * LFOForm::connectMemAPI().
 */
#include "addons/lfo/ctrl_set_windows.h"

#include "addons/lfo/controller_sets.h"

namespace {

constexpr QSize kDrumSize(431, 223);
constexpr QSize kPluginSize(565, 249);

// The plug-in element's depths: a row for each controller, a column for each thing it acts on.
enum Row { MW, AT, AC1 };
// Row and Column index the heading and position arrays below, so a new enumerator needs an entry
// at the same place there.
enum Column { Pitch, Filter, PM, FM, AM };

constexpr const char* kRowHeadings[] = {"Mod Wheel (MW)", "Aftertouch (AT)", "Assignable (AC1)"};
constexpr const char* kColumnHeadings[] = {"Pitch", "Filter", "Pitch Mod", "Filter Mod", "Amp Mod"};
constexpr int kKnobTops[] = {144, 177, 209};
constexpr int kKnobLefts[] = {149, 240, 331, 422, 513};
constexpr QSize kFieldSize(kValueFieldWidth, 12);

// One depth in the grid. The suffixes complete the object names of field and knob. The field's
// corner is given here, while the knob's comes from kKnobLefts and kKnobTops.
struct Cell {
    Row row;
    Column column;
    const char* parameter;
    const char* fieldSuffix;
    QPoint field;
    const char* knobSuffix;
    bool knobToolTip = true;
};

// Kept out of kOtherCells because the AC1 pop-up is added between this cell and the rest. Pitch
// has no cell for MW or AC1.
constexpr Cell kPitchCell{AT, Pitch, "ATPitch", "_3_3", {116, 185}, "_5_3", false};
constexpr Cell kOtherCells[] = {
    {MW, Filter, "MWFilterCtrl", "", {206, 152}, "", false},
    {AT, Filter, "ATCutoff", "_3", {207, 185}, "_5", false},
    {AC1, Filter, "AC1Cutoff", "_3_2", {207, 217}, "_5_2"},
    {MW, PM, "MWPM", "_2", {298, 151}, "_2"},
    {AT, PM, "ATPM", "_2_3", {298, 183}, "_2_2"},
    {AC1, PM, "AC1PM", "_2_3_2", {298, 216}, "_2_2_2"},
    {MW, FM, "MWFM", "_2_2", {389, 152}, "_3"},
    {AT, FM, "ATFM", "_2_2_3", {389, 185}, "_3_2"},
    {AC1, FM, "AC1FM", "_2_2_3_2", {389, 217}, "_3_2_2"},
    {MW, AM, "MWAM", "_2_2_2", {479, 152}, "_4"},
    {AT, AM, "ATAM", "_2_2_2_2", {479, 185}, "_4_2"},
    {AC1, AM, "AC1AM", "_2_2_2_2_2", {479, 217}, "_4_2_2"},
};

QString elementAddress(const char* parameter)
{
    return QStringLiteral("FEkPluginElement/kPlgElm") + parameter;
}

void addCell(form::Builder& builder, const Cell& cell)
{
    addDepth(builder,
             {QStringLiteral("CCtrlDepth_2_2") + cell.fieldSuffix,
              {cell.field, kFieldSize},
              QStringLiteral("cDial1_3") + cell.knobSuffix,
              {kKnobLefts[cell.column], kKnobTops[cell.row]},
              cell.knobToolTip},
             elementAddress(cell.parameter),
             QStringLiteral("%1: %2").arg(kRowHeadings[cell.row], kColumnHeadings[cell.column]));
}

void addGridHeadings(form::Builder& builder)
{
    // A heading starts 33 pixels left of its knob, about where the depth's field begins: for
    // Pitch, 149 - 33 = 116.
    for (const Column column : {Pitch, Filter, PM, FM, AM})
        builder.addText(kColumnHeadings[column], {kKnobLefts[column] - 33, 126, 59, kCaptionHeight});
    for (const Row row : {MW, AT, AC1}) {
        const int top = kKnobTops[row];
        builder.addText(kRowHeadings[row], {16, top + 8, 88, kCaptionHeight},
                        Qt::AlignLeft | Qt::AlignVCenter);
        builder.addWire({{16, top - 4}, {548, top - 4}}, theme::kOutline);
    }
}

void addElementDepths(form::Builder& builder)
{
    builder.addGroup(
        {"Element Control Depth", {kWindowMargin, 99, kPluginSize.width() - 2 * kWindowMargin, 143}});
    addGridHeadings(builder);
    addCell(builder, kPitchCell);
    // Takes the place of the absent AC1 pitch cell: it covers x 110 to 178 in the row whose knobs
    // start at y 209.
    builder.add({form::Kind::Popup,
                 "cPullDownMenu1_3",
                 elementAddress("AC1CtrlNo"),
                 {110, 220, 69, 12},
                 "AC1 Controller",
                 form::Side::Above,
                 {.columns = 4}});
    for (const Cell& cell : kOtherCells)
        addCell(builder, cell);
}

} // namespace

// The static meta-object is passed down because the virtual metaObject() would still answer for
// LFOForm while the base constructor runs. That constructor also fixes the size, so width() is
// already 431 below.
Drum_CtrlSet::Drum_CtrlSet() : LFOForm(staticMetaObject, kDrumSize)
{
    setWindowTitle(tr("Control Set"));
    form::Builder builder(*this, staticMetaObject.className());
    addControllerSets(builder, kDrumVoice, width());
}

Plugin_CtrlSet::Plugin_CtrlSet() : LFOForm(staticMetaObject, kPluginSize)
{
    setWindowTitle(tr("Control Set"));
    form::Builder builder(*this, staticMetaObject.className());
    addControllerSets(builder, kPluginVoice, width());
    addElementDepths(builder);
}
