/*
 * Shows an equalizer as two shelves, a peak or a level line, and places the handles of the first
 * two. setEQType is the entry: it stores the type and replaces the points with those of pointsOf,
 * so that m_type and the points agree. On each repaint the base class calls UpdatePoints, if there
 * are points, to turn values into pixels, and then DrawLines, which picks the drawing by m_type
 * and takes its measures back from the handles.
 */
#include "addons/common/graphs/eq_edit.h"

#include "addons/common/graphs/curves.h"

#include <QPainter>

#include <array>

namespace {

// Where the frequencies of the shelves begin; both end at the frame.
constexpr int kLowShelfLeft = 39;
constexpr int kHighShelfLeft = 75;
constexpr int kTransitionWidth = 20;

constexpr int kNarrowestHalfPeak = 5;
constexpr int kWidestHalfPeak = 20;
constexpr int kPeakLeft = 24;

/// The lines of the types from Lift1 to Thru, as parts of the height from the top.
constexpr std::array kFixedLevels{0.4, 0.3, 0.1, 0.5};

} // namespace

CEQEdit::CEQEdit(Owner owner, QWidget* parent, const QString& name)
    : CGraphEdit(parent, name),
      m_prefix(owner == DrumKey ? "FEkDrumKeyEQ/kDrmKeyEQ" : "FEkNormalElementEQ/kNrmElmEQ")
{
    setCentreLine(true);
    setNamedAddress(m_prefix + "Type");
}

void CEQEdit::setEQType(EQType type)
{
    // m_type starts as Thru, so a first call with Thru returns here, with the points still empty
    // as that type requires.
    if (type == m_type)
        return;
    m_type = type;
    setPoints(pointsOf(type));
    connectMemAPI();
}

PointList CEQEdit::pointsOf(EQType type) const
{
    const GraphPoint firstBand(m_prefix + "1Freq", m_prefix + "1Gain");
    if (type == Shelves)
        return {firstBand, GraphPoint(m_prefix + "2Freq", m_prefix + "2Gain")};
    if (type == Peak)
        return {firstBand, GraphPoint(m_prefix + "Resonance", {})};
    return {};
}

void CEQEdit::UpdatePoints(PointList& points)
{
    // pointsOf gives two points or none, and without points this method is not called, so both
    // indices exist and the else branch below means Peak.
    GraphPoint& first = points[0];
    GraphPoint& second = points[1];
    first.py = levelY(first);
    if (m_type == Shelves) {
        first.px = kLowShelfLeft + first.xOffset(frameRight() - kLowShelfLeft);
        second.px = kHighShelfLeft + second.xOffset(frameRight() - kHighShelfLeft);
        second.py = levelY(second);
    } else {
        const int halfWidth = kNarrowestHalfPeak + second.xOffset(kWidestHalfPeak - kNarrowestHalfPeak);
        // Room for the widest peak is kept at the right: at the top of both ranges the peak is at
        // 24 + 20 + (frameRight() - 64), which puts the width handle exactly on frameRight().
        first.px = kPeakLeft + halfWidth + first.xOffset(frameRight() - kPeakLeft - 2 * kWidestHalfPeak);
        second.px = first.px + halfWidth;
        second.py = centreY();
    }
}

void CEQEdit::DrawLines(QPainter& painter, PointList& points)
{
    clipToFrame(painter);
    if (m_type == Shelves) {
        drawShelves(painter, points[0].position(), points[1].position());
    } else if (m_type == Peak) {
        drawPeakBell(painter, points[0].position(), points[1].px - points[0].px);
    } else if (m_type >= Lift1 && m_type <= Thru) {
        // Lift1 maps to index 0 and Thru to 3. In a graph 100 pixels high, Lift3 lies at y = 10
        // and Thru at 50.
        const int y = int(height() * kFixedLevels.at(m_type - Lift1));
        curves::drawShaded(painter, QPolygon{QPoint{kMargin, y}, {frameRight(), y}}, centreY());
    }
}

// Each band is drawn whole, as if the other were flat.
void CEQEdit::drawShelves(QPainter& painter, QPoint low, QPoint high) const
{
    // The low handle marks the start of its transition and the high handle the end. The low one
    // may stand on frameRight(), so its curve runs on to width() + kTransitionWidth, beyond the
    // transition's end; the clip cuts off the rest.
    const int centre = centreY();
    curves::drawShaded(
        painter,
        QPolygonF() << QPointF(kMargin, low.y())
                    << curves::shelfTransition(low.x(), low.y(), kTransitionWidth, low.y() - centre)
                    << QPointF(width() + kTransitionWidth, centre),
        centre);
    curves::drawShaded(painter,
                       QPolygonF() << QPointF(kMargin, centre)
                                   << curves::shelfTransition(high.x() - kTransitionWidth, centre,
                                                              kTransitionWidth, centre - high.y())
                                   << QPointF(frameRight(), high.y()),
                       centre);
}

void CEQEdit::drawPeakBell(QPainter& painter, QPoint top, int halfWidth) const
{
    const int centre = centreY();
    // A gain below the centre line makes the height negative, which turns the bump into a dip.
    const QPolygonF bell = curves::sineBump(top.x() - halfWidth, centre, 2 * halfWidth, centre - top.y());
    fillArea(painter, bell);
    painter.drawPolyline(QPolygonF() << QPointF(kMargin, centre) << bell << QPointF(frameRight(), centre));
}
