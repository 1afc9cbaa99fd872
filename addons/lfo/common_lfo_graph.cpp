/*
 * Draws the envelope of the common LFO from four time points. Each point is placed from the one
 * before it, so a longer delay pushes the rest to the right, and the lower half is derived from
 * the upper while painting.
 */
#include "addons/lfo/common_lfo_graph.h"

#include "addons/common/graphs/curves.h"
#include "addons/lfo/lfo_addresses.h"

namespace {

struct Corner {
    const char* time;
    int level; ///< pixels above the centre line
};

constexpr int kFullLevel = 20;
constexpr Corner kCorners[] = {
    {"DelayTime", 0}, {"FadeInTime", kFullLevel}, {"HoldTime", kFullLevel}, {"FadeOutTime", 0}};

} // namespace

CCommonLFO::CCommonLFO(QWidget* parent) : CGraphEdit(parent)
{
    setCentreLine(true);
    for (const Corner& corner : kCorners)
        addPoint({commonLFOAddress(corner.time), {}});
    setNamedAddress(commonLFOAddress(kCorners[0].time));
}

void CCommonLFO::UpdatePoints(PointList& points)
{
    // A quarter of the width less 2 pixels for each time: a graph 145 wide gives 145 / 4 - 2 = 34.
    const int longest = width() / int(std::size(kCorners)) - 2;
    int x = kMargin;
    const Corner* corner = kCorners;
    // The points are walked in step with kCorners, so both must keep the same order and count.
    for (GraphPoint& point : points) {
        x += point.xOffset(longest);
        point.px = x;
        point.py = centreY() - corner++->level;
    }
}

void CCommonLFO::DrawLines(QPainter& painter, PointList& points)
{
    QPolygon upper{QPoint(kMargin, centreY())};
    // This outline needs no start point: the delay corner has level 0, so its mirror image already
    // lies on the centre line.
    QPolygon lower;
    for (const GraphPoint& point : points) {
        upper << point.position();
        lower << QPoint(point.px, 2 * centreY() - point.py);
    }
    curves::drawShaded(painter, upper, centreY());
    curves::drawShaded(painter, lower, centreY());
}
