/*
 * Chooses handles and a drawing for a filter type from one table and leaves the geometry to
 * FilterShape. setFilterType looks up the row, builds a point for each of its handles and binds
 * them. On a repaint the base class calls UpdatePoints and then DrawLines; each makes a
 * short-lived FilterShape over the same points and calls the row's place or draw operation.
 * Placing has to come first, as drawing reads the pixels that it stored.
 */
#include "addons/common/graphs/filter_edit.h"

#include "addons/common/graphs/filter_shape.h"

#include <algorithm>

namespace {

/// What an axis of a handle edits. `Width` is the resonance of a band: dragging it outwards widens the band,
/// which lowers the value.
enum Axis { Fixed, Resonance, Cutoff, Gain, Distance, Width, KeyHighPass, KeyCutoff, KeyResonance };

struct Handle {
    // Fixed gives an empty address, for which no notifier is made, so nothing is read or written
    // along that axis.
    Axis x;
    Axis y;
};

/// The types that differ only in their widths.
struct Family {
    void (FilterShape::*place)();
    void (FilterShape::*draw)(QPainter&) const;
    bool centreLine;
    // The order is a contract with FilterShape, which addresses the points by index: the place and
    // draw operations of a row must expect the handles in this order.
    std::vector<Handle> handles;
};

QString addressOf(Axis axis)
{
    switch (axis) {
    case Resonance:
    // Both edit the same parameter. They differ in the drag direction, which setFilterType
    // reverses for Width.
    case Width:
        return "FEkNormalElementFilter/kNrmElmFilterResonance";
    case Cutoff:
        return "FEkNormalElementFilter/kNrmElmFilterCutoffFreq";
    case Gain:
        return "FEkNormalElementFilter/kNrmElmFilterGain";
    case Distance:
        return "FEkNormalElementFilter/kNrmElmDistance";
    case KeyHighPass:
        return "FEkDrumKeyFilter/kDrmKeyHPFCutoffFreq";
    case KeyCutoff:
        return "FEkDrumKeyFilter/kDrmKeyFilterCutoffFreq";
    case KeyResonance:
        return "FEkDrumKeyFilter/kDrmKeyFilterResonance";
    case Fixed:
        break;
    }
    return {};
}

} // namespace

// It stands outside the unnamed namespace because the header declares it for the pointer m_row.
struct FilterTypeRow {
    CFilterEdit::FilterType type;
    FilterShape::Widths widths;
    Family family;
};

namespace {

std::vector<FilterTypeRow> filterTypes()
{
    using enum CFilterEdit::FilterType;
    using S = FilterShape;
    constexpr Handle gain{Fixed, Gain};
    constexpr Handle cutoff{Cutoff, Fixed};
    constexpr Handle peak{Cutoff, Resonance};
    constexpr Handle band{Cutoff, Gain};
    constexpr Handle width{Width, Fixed};
    constexpr Handle distance{Distance, Fixed};

    // clang-format off
    const Family lowPass{&S::placeLowPassPoints, &S::drawLowPassCurve, true, {gain, peak}};
    const Family highPass{&S::placeHighPassPoints, &S::drawHighPassCurve, true, {gain, peak}};
    // One handle carries both cutoff and gain here, as the top of the bell shows the gain. The
    // notch types below need a separate gain handle, since their cutoff handle sits at the bottom
    // of the frame.
    const Family bandPass{&S::placeBandPassPoints, &S::drawBandPassCurve, false, {band, width}};
    const Family bandElim{&S::placeBandElimPoints, &S::drawBandElimCurve, false, {gain, cutoff, width}};
    // Rows are found by type and not by position, so their order is free: Bpf6 stands before Bpfw
    // here but after it in the enumeration. The numbers are the widths of bump and slope, in
    // pixels.
    return {
        {Lpf24D,     {20, 8},  lowPass},
        {Lpf24A,     {30, 8},  lowPass},
        {Lpf18,      {30, 16}, lowPass},
        {Lpf18S,     {40, 16}, lowPass},
        {Lpf12,      {30, 24}, lowPass},
        {Lpf6,       {30, 32}, {lowPass.place, lowPass.draw, true, {gain, cutoff}}},
        {Hpf24D,     {20, 8},  highPass},
        {Hpf12A,     {30, 24}, highPass},
        {Bpf12D,     {20, 24}, bandPass},
        {Bpf6,       {20, 32}, bandPass},
        {Bpfw,       {20, 32}, bandPass},
        {Bef12,      {20, 24}, bandElim},
        {Bef6,       {20, 32}, bandElim},
        {DualLPF,    {30, 24}, {&S::placeDualLowPassPoints, &S::drawDualLowPassCurve, true,
                                {gain, peak, distance}}},
        {DualHPF,    {30, 24}, {&S::placeDualHighPassPoints, &S::drawDualHighPassCurve, true,
                                {gain, peak, distance}}},
        {DualBPF,    {30, 24}, {&S::placeDualBandPassPoints, &S::drawDualBandPassCurve, false,
                                {band, width, distance}}},
        {DualBEF,    {20, 24}, {&S::placeDualBandElimPoints, &S::drawDualBandElimCurve, false,
                                {gain, cutoff, width, distance}}},
        {Lpf12_Bpf6, {20, 24}, {&S::placeLowPassBandPassPoints, &S::drawLowPassBandPassCurve, true,
                                {gain, peak, distance}}},
        {Thru,       {20, 24}, {&S::placeThruPoints, &S::drawThruCurve, true, {gain}}},
        {DrumKey,    {30, 24}, {&S::placeDrumKeyFilterPoints, &S::drawDrumKeyFilterCurve, true,
                                {{KeyHighPass, Fixed}, {KeyCutoff, KeyResonance}}}},
    };
    // clang-format on
}

const FilterTypeRow* rowOf(CFilterEdit::FilterType type)
{
    // Built at the first call and not changed afterwards, so the pointers handed out stay valid
    // and m_row can keep one.
    static const std::vector<FilterTypeRow> rows = filterTypes();
    const auto row = std::ranges::find(rows, type, &FilterTypeRow::type);
    return row == rows.end() ? nullptr : &*row;
}

} // namespace

CFilterEdit::CFilterEdit(QWidget* parent, const QString& name) : CGraphEdit(parent, name) {}

void CFilterEdit::setFilterType(FilterType type)
{
    // The type is reported at every refresh, which must not take a handle from under the pointer.
    if (type == m_type && m_row)
        return;
    // m_type starts as Lpf24D without a row, which is why the test above also asks for m_row: a
    // first report of Lpf24D must still build its handles. An unknown type gets this far too and
    // loses the old points before the return.
    m_type = type;
    m_row = rowOf(type);
    clearPoints();
    if (!m_row)
        return;

    QString ownAddress;
    for (const Handle& handle : m_row->family.handles) {
        GraphPoint point(addressOf(handle.x), addressOf(handle.y));
        // movePoint multiplies the horizontal step by this, so dragging a width handle 3 pixels to
        // the right lowers the resonance by 3.
        point.xScale = handle.x == Width ? -1 : 1;
        addPoint(point);
        if (handle.x != Fixed)
            ownAddress = point.xAddress;
    }
    // The loop leaves the address of the last handle that moves sideways: the cutoff for a plain
    // low pass, the distance for a dual filter, nothing for Thru. The drum key takes its first
    // handle instead. connectMemAPI binds this address, so it has to be set before.
    setNamedAddress(type == DrumKey ? addressOf(KeyHighPass) : ownAddress);
    setCentreLine(m_row->family.centreLine);
    connectMemAPI();
}

void CFilterEdit::UpdatePoints(PointList& points)
{
    if (m_row)
        (FilterShape(size(), m_row->widths, points).*m_row->family.place)();
}

void CFilterEdit::DrawLines(QPainter& painter, PointList& points)
{
    clipToFrame(painter);
    if (m_row)
        (FilterShape(size(), m_row->widths, points).*m_row->family.draw)(painter);
}
