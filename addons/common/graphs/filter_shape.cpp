/*
 * Computes where the handles of each filter family stand and draws the curve back from those
 * positions. A place operation turns parameter values into pixels in the shared points; the
 * matching draw operation gets cutoff, peak, width and distance from these pixels, so a place must
 * have run before. Point 0 sets the pass band in the families with low pass, high pass or notch
 * curves, and the top of the bell in the band passes. It is placed before any point whose height
 * depends on passBand().
 */
#include "addons/common/graphs/filter_shape.h"

#include "addons/common/graphs/curves.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMargin = CGraphEdit::kMargin;
constexpr int kFullScale = 255; ///< of gain, cutoff and distance
constexpr int kFullResonance = 127;

/// The least distance of a band's width handle from its centre.
constexpr int kNarrowestHalfBand = 22;
/// A notch has its pass band that much above the centre line, and reaches as much deeper.
constexpr int kNotchHeadroom = 10;

// The two filters that pair a 12 dB low pass with another.
constexpr int kPairedBump = 30;
// Half of the bump, 15, and a flank of 24 pixels.
constexpr int kPairedReach = 39; ///< from the cutoff to the foot of the flank

int scaled(int length, const GraphPoint& point)
{
    // Multiplying first keeps the precision of the whole-number division: 100 * 128 / 255 gives
    // 50, while 128 / 255 alone would be 0.
    return length * point.xValue / kFullScale;
}

int scaledByRange(int length, const GraphPoint& point)
{
    return GraphPoint::share(length, point.xValue, point.xMax);
}

/// For a width handle, which is furthest out at no resonance.
int scaledInReverse(int length, const GraphPoint& point)
{
    // With a range up to 127, a value of 0 gives the whole length and 127 gives 0.
    return GraphPoint::share(length, point.xMax - point.xValue, point.xMax);
}

} // namespace

FilterShape::FilterShape(QSize size, Widths widths, PointList& points)
    : m_points(points), m_bump(widths.bump), m_slope(widths.slope), m_height(size.height()),
      m_centre(size.height() / 2), m_right(size.width() - 1 - kMargin), m_bottom(size.height() - 1 - kMargin)
{}

void FilterShape::place(int index, int x, int y)
{
    point(index).px = x;
    point(index).py = y;
}

int FilterShape::gainLevel(int top, int fullGain) const
{
    // The length is negative, as y grows downwards. With the bottom at 95 and `top` at 50, no gain
    // gives 95 and full gain 50.
    return m_bottom + GraphPoint::share(top - m_bottom, point(0).yValue, fullGain);
}

int FilterShape::peakLevel(int top) const
{
    // Reads the y of point 0, which must therefore be placed already. With the centre at 50, `top`
    // at 5 and the pass band at 60, full resonance puts the peak at 60 - 45 = 15.
    return passBand() + (top - m_centre) * point(1).yValue / kFullResonance;
}

int FilterShape::bandTop() const
{
    return m_height / 4 + kMargin;
}

int FilterShape::bandTravel() const
{
    // Keeps two slopes free at the right for the width handle. With a slope of 24 that handle is
    // at most 22 + 24 = 46 pixels from the centre, less than the 48 kept.
    return m_right - 2 * kMargin - 2 * m_slope;
}

double FilterShape::slopeLength() const
{
    // The flank shortens with the gain, so its steepness stays the same while the pass band sinks:
    // half the gain turns 16 pixels into 8. The test avoids a division by zero for a point without
    // a range.
    return point(0).yMax == 0 ? 0 : double(m_slope) * point(0).yValue / point(0).yMax;
}

int FilterShape::inFrame(int x) const
{
    return std::max(kMargin, std::min(x, m_right));
}

// Low pass and high pass. The points are gain, cutoff with resonance and, of a dual filter, distance.

void FilterShape::placeLowPassPoints()
{
    placeThruPoints();
    // At full cutoff the foot of the flank, half a bump and a slope further right, lands on
    // m_right - kMargin. For widths of 20 and 8 the cutoff runs from 20 to 18 pixels before that.
    place(1, m_bump + scaled(m_right - kMargin - m_bump - m_bump / 2 - m_slope, point(1)), peakLevel());
}

void FilterShape::placeDualLowPassPoints()
{
    const int reach = m_bump / 2 + m_slope;
    place(0, kMargin, gainLevel(m_centre, point(0).yMax));
    place(1, m_bump + scaled(m_right - m_bump - reach, point(1)), peakLevel());
    const int distance = scaled(m_right - kMargin - 2 * m_slope - m_bump, point(2));
    // The distance handle is the foot of the second curve. At distance 0 it lies one reach from
    // the first cutoff and both curves coincide; the cap stops the second foot at the frame.
    place(2, std::min(point(1).px + reach + distance, m_right), m_bottom);
}

void FilterShape::placeHighPassPoints()
{
    const int reach = m_bump / 2 + m_slope;
    place(0, m_right, gainLevel(m_centre, kFullScale));
    // The mirror image of the low pass: `reach` leaves room for the rising flank, whose foot is at
    // 0 for the lowest cutoff and full gain, and is then moved to the frame by drawHighPass.
    place(1, reach + scaled(m_right - kMargin - m_bump - reach, point(1)), peakLevel(kMargin - 1));
}

void FilterShape::placeDualHighPassPoints()
{
    const int reach = m_bump / 2 + m_slope;
    place(0, m_right, gainLevel(m_centre, point(0).yMax));
    place(1, reach + scaledByRange(m_right - m_bump / 2 - reach, point(1)), peakLevel());
    const int distance = scaled(m_right - kMargin - 2 * m_slope - m_bump, point(2));
    // Here the handle is the foot to the left of the second curve. The cap keeps that curve's bump
    // within the frame, since its cutoff then lies at m_right - m_bump / 2.
    place(2, std::min(point(1).px - reach + distance, m_right - m_slope - m_bump), m_bottom);
}

void FilterShape::drawLowPass(QPainter& painter, int cutoff, int bumpWidth, QPoint foot) const
{
    // Without resonance the peak is level with the pass band, so the bump has no height and the
    // line stays flat up to the flank.
    const QPolygonF peak =
        curves::sineBump(cutoff - bumpWidth / 2, passBand(), bumpWidth, passBand() - point(1).py);
    curves::drawShaded(painter, QPolygonF() << QPointF(kMargin, passBand()) << peak << foot, m_bottom);
}

void FilterShape::drawHighPass(QPainter& painter, int cutoff, int footY) const
{
    const int left = cutoff - m_bump / 2;
    const QPolygonF peak = curves::sineBump(left, passBand(), m_bump, passBand() - point(1).py);
    curves::drawShaded(painter,
                       QPolygonF() << QPointF(inFrame(int(left - slopeLength())), footY) << peak
                                   << QPointF(m_right, passBand()),
                       m_bottom);
}

void FilterShape::drawLowPassCurve(QPainter& painter) const
{
    const int cutoff = point(1).px;
    drawLowPass(painter, cutoff, m_bump, {inFrame(cutoff + m_bump / 2 + int(slopeLength())), m_bottom});
}

void FilterShape::drawDualLowPassCurve(QPainter& painter) const
{
    const int footY = std::min(passBand() + m_centre, m_bottom);
    // Takes off again the reach that placeDualLowPassPoints added, which gives the second cutoff.
    // Both curves share the peak height of point 1.
    for (const int cutoff : {point(1).px, point(2).px - m_slope - m_bump / 2})
        drawLowPass(painter, cutoff, m_bump, {cutoff + m_bump / 2 + int(slopeLength()), footY});
}

void FilterShape::drawHighPassCurve(QPainter& painter) const
{
    drawHighPass(painter, point(1).px, m_bottom);
}

void FilterShape::drawDualHighPassCurve(QPainter& painter) const
{
    for (const int cutoff : {point(1).px, point(2).px + m_bump / 2 + m_slope})
        drawHighPass(painter, cutoff, std::min(passBand() + m_centre, m_bottom));
}

// Band pass. The points are cutoff with gain, width and, of the dual filter, distance.

void FilterShape::placeBandPassPoints()
{
    place(0, inFrame(kMargin + scaled(bandTravel(), point(0))),
          m_bottom + point(0).yOffset(bandTop() - m_bottom));
    // From no widening at full resonance to a whole slope at none, so the handle stands between 22
    // and 22 + m_slope pixels from the centre.
    const int widening = (kFullResonance - point(1).xValue) * m_slope / kFullResonance;
    place(1, point(0).px + kNarrowestHalfBand + widening, m_bottom);
}

void FilterShape::placeDualBandPassPoints()
{
    const int halfBand = kNarrowestHalfBand + scaledInReverse(m_slope, point(1));
    place(0, kMargin + scaled(bandTravel(), point(0)), gainLevel(bandTop(), kFullScale));
    place(1, point(0).px + halfBand, m_bottom);
    // This handle marks the width of the second bell, just as point 1 does for the first. The cap
    // holds the second centre at the limit that bandTravel() sets for the first.
    place(2, std::min(point(1).px + scaled(m_right - m_slope, point(2)), kMargin + bandTravel() + halfBand),
          m_bottom);
}

void FilterShape::drawBell(QPainter& painter, int centre) const
{
    // The bell keeps its size and moves down as the gain falls, since its top is the pass band. At
    // full gain its base is at m_height + kMargin, below the frame, where the clip cuts it.
    const int halfWidth = point(1).px - point(0).px + kMargin;
    const int height = 3 * m_height / 4;
    curves::drawShaded(
        painter, curves::sineBump(centre - halfWidth, passBand() + height, 2 * halfWidth, height), m_bottom);
}

void FilterShape::drawBandPassCurve(QPainter& painter) const
{
    drawBell(painter, point(0).px);
}

void FilterShape::drawDualBandPassCurve(QPainter& painter) const
{
    drawBell(painter, point(0).px);
    drawBell(painter, point(0).px + point(2).px - point(1).px);
}

// Band elimination. The points are gain, cutoff, width and, of the dual filter, distance.

void FilterShape::placeBandElimPoints()
{
    // In a narrow graph the left end can come out beyond the right one; sorting them keeps the
    // travel from becoming negative. The braces matter: with a list, std::minmax returns values
    // and not references to temporaries.
    const auto [left, right] = std::minmax({m_slope + 2 * m_bump + kMargin, kMargin + bandTravel()});
    place(0, kMargin, gainLevel(m_centre - kNotchHeadroom, point(0).yMax));
    place(1, left + scaledByRange(right - left, point(1)), m_bottom);
    const int narrowest = point(1).px + kNarrowestHalfBand;
    // The widening is limited to the room up to the frame, so that the handle stays within reach
    // near the right edge.
    place(2, narrowest + scaledInReverse(inFrame(narrowest + m_slope) - narrowest, point(2)), passBand());
}

void FilterShape::placeDualBandElimPoints()
{
    const int halfBand = kNarrowestHalfBand + scaledInReverse(m_slope, point(2));
    place(0, kMargin, gainLevel(m_centre - kNotchHeadroom, point(0).yMax));
    place(1, kMargin + scaledByRange(bandTravel(), point(1)), m_bottom);
    place(2, point(1).px + halfBand, passBand());
    place(
        3,
        std::min(point(2).px + scaledByRange(m_right - m_slope, point(3)), kMargin + bandTravel() + halfBand),
        passBand());
}

void FilterShape::drawNotch(QPainter& painter, int centre, int depth) const
{
    const int halfWidth = point(2).px - point(1).px;
    const int left = centre - halfWidth;
    // A wide notch at a low cutoff begins left of the frame. Starting the outline there too keeps
    // it from doubling back. The negative height turns the bump downwards.
    curves::drawShaded(painter,
                       QPolygonF() << QPointF(std::min(kMargin, left), passBand())
                                   << curves::sineBump(left, passBand(), 2 * halfWidth, -depth)
                                   << QPointF(m_right, passBand()),
                       m_bottom);
}

void FilterShape::drawBandElimCurve(QPainter& painter) const
{
    drawNotch(painter, point(1).px, m_centre + kNotchHeadroom);
}

void FilterShape::drawDualBandElimCurve(QPainter& painter) const
{
    // Ten pixels less deep than a single notch. At full gain and a height of 100 the pass band is
    // at 40, so these reach down to 90 and a single one to 100.
    drawNotch(painter, point(1).px, m_centre);
    drawNotch(painter, point(1).px + point(3).px - point(2).px, m_centre);
}

// Low pass with band pass. The distance places the band, and the cutoff is measured from there.

void FilterShape::placeLowPassBandPassPoints()
{
    const int leftmost = kPairedBump / 2;
    const int rightmost = m_right - kMargin - kPairedReach;
    placeThruPoints();
    place(2, leftmost + scaled(rightmost - leftmost, point(2)), passBand());
    // Needs points 0 and 2 placed first: the one for the peak's height, the other as the start of
    // the cutoff. From a band at 100, a step of 75 with `rightmost` at 150 stops at 150.
    place(1, std::min(point(2).px + scaled(rightmost, point(1)), rightmost), peakLevel());
}

void FilterShape::drawLowPassBandPassCurve(QPainter& painter) const
{
    const int footY = passBand() + m_centre;
    drawLowPass(painter, point(1).px, kPairedBump, {inFrame(point(1).px + kPairedReach), footY});
    // More resonance makes the band narrower. With the centre at 50, a peak 30 pixels above the
    // pass band gives 2 * 20 = 40. It does not shrink to nothing, as the highest peak is still
    // kMargin short of m_centre.
    const int halfWidth = 2 * (m_centre - (passBand() - point(1).py));
    curves::drawShaded(painter, curves::sineBump(point(2).px - halfWidth, footY, 2 * halfWidth, m_centre),
                       m_bottom);
}

// No filter: only the gain.

void FilterShape::placeThruPoints()
{
    place(0, kMargin, gainLevel(m_centre, kFullScale));
}

void FilterShape::drawThruCurve(QPainter& painter) const
{
    curves::drawShaded(painter, QPolygon{QPoint{kMargin, passBand()}, {m_right, passBand()}}, m_bottom);
}

// A drum key. The points are the high pass's cutoff and the low pass's cutoff with resonance.

void FilterShape::placeDrumKeyFilterPoints()
{
    const int travel = m_right + kMargin - 2 * kPairedReach;
    // There is no gain handle, so this point's y also serves as the pass band that drawLowPass
    // reads; it has to stay on the centre line.
    place(0, kPairedReach + point(0).xOffset(travel), m_centre);
    place(1, kPairedReach + point(1).xOffset(travel), m_centre + point(1).yOffset(kMargin - m_centre));
}

void FilterShape::drawDrumKeyFilterCurve(QPainter& painter) const
{
    // The high pass has no resonance and is drawn as a straight flank, one slope wide, with its
    // handle at the corner.
    curves::drawShaded(
        painter, QPolygon{QPoint{point(0).px - m_slope, m_bottom}, point(0).position(), {m_right, m_centre}},
        m_bottom);
    drawLowPass(painter, point(1).px, kPairedBump, {inFrame(point(1).px + kPairedReach), m_bottom});
}
