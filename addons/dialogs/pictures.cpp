/*
 * Draws the toolbar icons and the emblems as strokes in the theme's colours. Most functions pass
 * one or two drawings to icon() or emblem(), which wrap them in an Image whose callback sets the
 * pen and then calls them; moduleEmblem() builds its Image itself to enlarge an icon's drawing.
 * The shared helpers take their colour from the painter's current pen, so setInk() must come
 * before them, and the same helper can serve for outline and detail.
 */
#include "addons/dialogs/pictures.h"

#include "platform/widgets/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

// The icon drawings use coordinates in this 24 by 24 grid, so another size would need them redrawn
// or scaled.
constexpr QSize kIconSize(24, 24);
constexpr QSize kEmblemSize(64, 37);
constexpr qreal kStroke = 1.5;
constexpr qreal kRadius = 1.5;

using Drawing = void (*)(QPainter&);

// Without a brush, rectangles and ellipses stay outlines; drawDot() does its own filling.
void setInk(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

/// An icon is an outline in the text colour with one detail in the accent colour.
Image icon(Drawing outline, Drawing detail)
{
    return Image(kIconSize, 1, [=](QPainter& painter, int) {
        setInk(painter, theme::kText);
        outline(painter);
        // The detail is painted second and covers the outline where they meet: in setup() the
        // accent ring lies over the socket's own ring.
        setInk(painter, theme::kAccent);
        detail(painter);
    });
}

/// An emblem is a drawing around (0, 0), in a well.
Image emblem(Drawing drawing)
{
    return Image(kEmblemSize, 1, [=](QPainter& painter, int) {
        const QRectF well({}, kEmblemSize);
        theme::paintWell(painter, well);
        // The well is painted from the corner, so the origin moves to its centre, (32, 18.5), only
        // afterwards.
        painter.translate(well.center());
        setInk(painter, theme::kAccent);
        drawing(painter);
    });
}

// The line is left open; a closed shape repeats its first point at the end.
void drawLines(QPainter& painter, std::initializer_list<QPointF> points)
{
    painter.drawPolyline(points.begin(), int(points.size()));
}

// The two ends must differ, since their distance is a divisor. `back` points 3.2 units from the
// tip towards the tail and `side` is as long at a right angle, so the barbs stand at 45 degrees.
// From (12, 2.5) to (12, 11.5) they end at (15.2, 8.3) and (8.8, 8.3).
void drawArrow(QPainter& painter, QPointF from, QPointF to)
{
    const QPointF back = (from - to) * 3.2 / QLineF(from, to).length();
    const QPointF side(-back.y(), back.x());
    painter.drawLine(from, to);
    drawLines(painter, {to + back + side, to, to + back - side});
}

void drawDot(QPainter& painter, QPointF centre, qreal radius)
{
    QPainterPath dot;
    dot.addEllipse(centre, radius, radius);
    // Filling the path leaves out the pen's stroke, which would make the dot larger than its
    // radius.
    painter.fillPath(dot, painter.pen().color());
}

// Angles start at three o'clock and grow counterclockwise, and QPainter takes them in sixteenths
// of a degree. In edit(), 225 with a span of -180 runs clockwise from the lower left over the top
// to the upper right.
void drawArc(QPainter& painter, QPointF centre, qreal radius, int startDegrees, int spanDegrees)
{
    const QPointF corner(radius, radius);
    painter.drawArc(QRectF(centre - corner, centre + corner), startDegrees * 16, spanDegrees * 16);
}

void drawMidiSocket(QPainter& painter, QPointF centre, qreal radius)
{
    constexpr int kPins = 5;
    painter.drawEllipse(centre, radius, radius);
    painter.drawLine(centre + QPointF(0, radius), centre + QPointF(0, radius * 0.65));
    for (int pin = 0; pin < kPins; ++pin) {
        // Five pins over four gaps stand at 0, 45, 90, 135 and 180 degrees. The sine is negated
        // because y grows downwards, which puts them in the upper half, opposite the notch.
        const qreal angle = std::numbers::pi * pin / (kPins - 1);
        drawDot(painter, centre + QPointF(std::cos(angle), -std::sin(angle)) * radius * 0.58, radius * 0.13);
    }
}

// The box fills only the lower part of the grid, from y 14.5 to 21.5, which leaves room above it
// for the arrows of transmit() and receive().
void drawModule(QPainter& painter)
{
    painter.drawRoundedRect(QRectF(2.5, 14.5, 19, 7), kRadius, kRadius);
    painter.drawLine(QPointF(6, 18), QPointF(12, 18));
    drawDot(painter, {17.5, 18}, 1.3);
}

} // namespace

Image pictures::open()
{
    return icon(
        [](QPainter& p) {
            drawLines(p, {{3, 19.5}, {3, 4.5}, {9, 4.5}, {11, 7}, {19, 7}, {19, 9}});
        },
        [](QPainter& p) {
            drawLines(p, {{3, 19.5}, {6.5, 11}, {22, 11}, {18.5, 19.5}, {3, 19.5}});
        });
}

Image pictures::save()
{
    return icon(
        [](QPainter& p) {
            drawLines(p, {{3.5, 3.5}, {17, 3.5}, {20.5, 7}, {20.5, 20.5}, {3.5, 20.5}, {3.5, 3.5}});
            drawLines(p, {{7.5, 3.5}, {7.5, 8.5}, {14.5, 8.5}, {14.5, 3.5}});
        },
        [](QPainter& p) { p.drawRect(QRectF(7.5, 12.5, 9, 5)); });
}

Image pictures::setup()
{
    return icon(
        [](QPainter& p) {
            drawMidiSocket(p, {12, 12}, 9);
        },
        [](QPainter& p) { p.drawEllipse(QPointF(12, 12), 9, 9); });
}

Image pictures::transmit()
{
    return icon(drawModule, [](QPainter& p) { drawArrow(p, {12, 2.5}, {12, 11.5}); });
}

Image pictures::receive()
{
    return icon(drawModule, [](QPainter& p) { drawArrow(p, {12, 11.5}, {12, 2.5}); });
}

Image pictures::library()
{
    // Static, so that both lambdas can read it without a capture; a lambda with captures would not
    // convert to Drawing.
    static constexpr qreal kRows[] = {8, 12, 16};
    return icon(
        [](QPainter& p) {
            p.drawRoundedRect(QRectF(2.5, 3.5, 19, 17), kRadius, kRadius);
            for (const qreal y : kRows)
                p.drawLine(QPointF(10.5, y), QPointF(17.5, y));
        },
        [](QPainter& p) {
            for (const qreal y : kRows)
                drawDot(p, {6.8, y}, 1.3);
        });
}

Image pictures::importVoices()
{
    return icon(
        [](QPainter& p) {
            drawLines(p, {{8.5, 7.5}, {8.5, 3.5}, {20.5, 3.5}, {20.5, 20.5}, {8.5, 20.5}, {8.5, 16.5}});
        },
        [](QPainter& p) {
            drawArrow(p, {2.5, 12}, {16, 12});
        });
}

Image pictures::monitor()
{
    return icon(
        [](QPainter& p) {
            drawLines(p, {{3, 9}, {7, 9}, {12, 4.5}, {12, 19.5}, {7, 15}, {3, 15}, {3, 9}});
        },
        [](QPainter& p) {
            for (const qreal radius : {4.5, 9.0})
                drawArc(p, {12, 12}, radius, -45, 90);
        });
}

Image pictures::edit()
{
    return icon(
        [](QPainter& p) {
            p.drawEllipse(QPointF(12, 13), 5.5, 5.5);
            p.drawLine(QPointF(12, 13), QPointF(15, 10));
        },
        [](QPainter& p) {
            drawArc(p, {12, 13}, 9.5, 225, -180);
        });
}

Image pictures::store()
{
    return icon(
        [](QPainter& p) {
            drawLines(p, {{3.5, 12.5}, {3.5, 20.5}, {20.5, 20.5}, {20.5, 12.5}});
        },
        [](QPainter& p) {
            drawArrow(p, {12, 3.5}, {12, 16});
        });
}

Image pictures::compare()
{
    return icon(
        [](QPainter& p) {
            drawArrow(p, {20, 7.5}, {4, 7.5});
        },
        [](QPainter& p) {
            drawArrow(p, {4, 16.5}, {20, 16.5});
        });
}

Image pictures::addOnsEmblem()
{
    return emblem([](QPainter& p) {
        // The fourth square sits 2 units right of and above its place in the grid, (2, -11), and
        // so stands apart from the others.
        for (const QPointF corner : {QPointF(-11, -11), QPointF(-11, 2), QPointF(2, 2), QPointF(4, -13)})
            p.drawRoundedRect(QRectF(corner, QSizeF(9, 9)), kRadius, kRadius);
    });
}

Image pictures::midiEmblem()
{
    return emblem([](QPainter& p) { drawMidiSocket(p, {}, 12); });
}

Image pictures::recallEmblem()
{
    return emblem([](QPainter& p) {
        p.drawRoundedRect(QRectF(-26, -9, 13, 18), kRadius, kRadius);
        p.drawRoundedRect(QRectF(13, -9, 13, 18), kRadius, kRadius);
        drawArrow(p, {-8, -5}, {8, -5});
        drawArrow(p, {8, 5}, {-8, 5});
    });
}

Image pictures::moduleEmblem()
{
    return Image(QSize(32, 32), 1, [](QPainter& painter, int) {
        setInk(painter, theme::kText);
        // The shift applies to the points first and the scale after it: the module's middle goes
        // from y 18 to 12 and then, times 4/3, to 16, the centre of the picture. The stroke grows
        // likewise, from 1.5 to 2.
        painter.scale(32.0 / kIconSize.width(), 32.0 / kIconSize.height());
        painter.translate(0, -6);
        drawModule(painter);
    });
}
