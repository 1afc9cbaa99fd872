#include "addons/common/graphs/note_velo_limit.h"

#include "addons/common/forms/keyboard.h"

#include <QPainter>

namespace {

constexpr int kOctave = 12;
constexpr int kLowestOctave = -2;

/// A stretch of one axis, in pixels.
struct Span {
    int from;
    int to;
};

/// What sounds on one axis. `start` and `end` are the limits in the order of the pixels; `extent` is how far
/// the high limit's value lies above the low one's.
std::vector<Span> soundingSpans(int extent, int start, int end, Span frame)
{
    if (extent > 0)
        return {{start, end}};
    if (extent < 0)
        return {{frame.from, end}, {start, frame.to}};
    return {};
}

} // namespace

CNoteVeloLimit::CNoteVeloLimit(QWidget* parent, const QString& name) : CGraphEdit(parent, name)
{
    const QString element = "FEkNormalElement/kNrmElm";
    for (const char* corner : {"Low", "High"})
        addPoint({element + "NoteLimit" + corner, element + "VeloLimit" + corner});
}

QString CNoteVeloLimit::labelText(int index) const
{
    if (index != dragIndex())
        return CGraphEdit::labelText(index);
    const GraphPoint& corner = points().at(index);
    return QStringLiteral("%1  %2, %3")
        .arg(CKeyboard::pitchName(corner.xValue))
        .arg(corner.xValue / kOctave + kLowestOctave)
        .arg(corner.yValue);
}

void CNoteVeloLimit::UpdatePoints(PointList& points)
{
    for (GraphPoint& corner : points) {
        corner.px = kMargin + corner.xOffset(frameRight() - kMargin);
        corner.py = levelY(corner);
    }
}

void CNoteVeloLimit::DrawLines(QPainter& painter, PointList& points)
{
    for (const GraphPoint& corner : points) {
        painter.drawLine(corner.px, kMargin, corner.px, frameBottom());
        painter.drawLine(kMargin, corner.py, frameRight(), corner.py);
    }
    fillLimitZones(painter, points.front(), points.back());
}

void CNoteVeloLimit::fillLimitZones(QPainter& painter, const GraphPoint& low, const GraphPoint& high) const
{
    const auto notes = soundingSpans(high.xValue - low.xValue, low.px, high.px, {kMargin, frameRight()});
    const auto velocities =
        soundingSpans(high.yValue - low.yValue, high.py, low.py, {kMargin, frameBottom()});
    for (const Span& x : notes) {
        for (const Span& y : velocities) {
            // The fill stays inside the lines that bound it.
            const QRectF zone(QPointF(x.from + 0.5, y.from + 0.5), QPointF(x.to - 0.5, y.to - 0.5));
            if (zone.width() > 1 && zone.height() > 1)
                painter.fillRect(zone, fillColour());
        }
    }
}
