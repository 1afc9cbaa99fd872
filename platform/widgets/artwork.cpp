/*
 * Builds pictures as Image values, each with a size, a count of states and a function that paints
 * one state with vectors. Symbols are strings of drawing commands that pathOf() turns into a path
 * at each painting, while the routing pictures are put together from paintArrow() and
 * paintEffectBlock(). The painting functions capture by value, so they hold no reference to a
 * builder's arguments after it returns.
 */
#include "platform/widgets/artwork.h"

#include "platform/widgets/theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <array>

using namespace theme;

namespace artwork {
namespace {

// The coordinates of the category symbols and of the product icon are written for this side, so
// changing the number alone would not move the drawings with it.
constexpr int kSymbolSide = 32;

/// Line drawings on a 32 x 32 grid, in the order of the main categories. Commands: M x y (move),
/// L x y (line), Q cx cy x y (curve), R x y w h (rectangle), O cx cy rx ry (ellipse).
constexpr std::array kCategorySymbols = {
    // none
    "M 10 16 L 14 16 M 18 16 L 22 16",
    // piano
    "M 8 25 L 8 11 Q 8 6 13 6 Q 17 6 18 11 Q 19 15 22 15 Q 24 15 24 18 L 24 25 L 8 25 M 8 20 L 24 20 "
    "M 12 20 L 12 25 M 16 20 L 16 25 M 20 20 L 20 25",
    // keyboard
    "R 6 10 20 13 M 11 10 L 11 23 M 16 10 L 16 23 M 21 10 L 21 23 R 10.5 10 1 7 R 15.5 10 1 7 R 20.5 10 1 7",
    // organ
    "R 7 13 4 10 R 14 6 4 17 R 21 13 4 10 M 9 23 L 9 26 M 16 23 L 16 26 M 23 23 L 23 26 M 6 26 L 26 26",
    // guitar
    "M 18 14 Q 15 11 13 15 Q 12.5 16.5 10 17 Q 4.5 19 8.7 23.3 Q 13 27.5 15 22 Q 15.5 19.5 17 19 "
    "Q 21 17 18 14 L 24 8 M 23 7 L 25 9 O 13.5 18.5 1 1",
    // bass
    "O 10 13 1.2 1.2 M 9 13 Q 9 8 14 8 Q 20 8 19.5 14 Q 19 21 9 25 O 24 11.5 0.6 0.6 O 24 16.5 0.6 0.6",
    // strings
    "M 14 12 Q 9 12 11 16 Q 13 18 11 20 Q 8 26 14 26 Q 20 26 17 20 Q 15 18 17 16 Q 19 12 14 12 "
    "M 14 5 L 14 21 M 22 7 L 24 26",
    // brass
    "M 5 15 L 18 15 Q 24 15 26 10 L 26 21 Q 24 17 18 17 M 11 15 Q 8 15 8 18 Q 8 21 11 21 L 17 21 "
    "Q 20 21 20 17.5 M 11 11 L 11 15 M 14 11 L 14 15 M 17 11 L 17 15",
    // reed and pipe
    "M 16 5 L 13.5 9 L 13.5 21 L 11 26 L 21 26 L 18.5 21 L 18.5 9 L 16 5 O 16 12 0.3 0.3 O 16 15.5 0.3 0.3 "
    "O 16 19 0.3 0.3",
    // synth lead
    "M 6 22 L 16 10 L 16 22 L 26 10 L 26 22",
    // pad and choir
    "M 6 11 Q 11 6 16 11 Q 21 16 26 11 M 6 16 Q 11 11 16 16 Q 21 21 26 16 M 6 21 Q 11 16 16 21 Q 21 26 26 21",
    // synth comping
    "M 5 22 L 8 22 L 8 10 L 13 10 L 13 22 L 19 22 L 19 10 L 24 10 L 24 22 L 27 22",
    // chromatic percussion
    "R 6 7 3 18 R 11.7 9 3 14 R 17.3 11 3 10 R 23 13 3 6",
    // drums
    "O 16 15 9 3 M 7 15 L 7 22 Q 16 28 25 22 L 25 15 M 8 6 L 14 13 M 24 6 L 18 13",
    // sound effect
    "M 18 5 L 9 18 L 15 18 L 13 27 L 23 14 L 17 14 L 18 5",
    // musical effect
    "O 11 22 3 2.3 M 14 22 L 14 8 Q 15 11 18 12 M 23 12 L 23 20 M 19 16 L 27 16",
    // combination
    "M 16 7 L 26 12 L 16 17 L 6 12 L 16 7 M 6 16.5 L 16 21.5 L 26 16.5 M 6 21 L 16 26 L 26 21",
};

// Reads a command letter and then its numbers, all set off by blanks. Where a string is split over
// source lines, the blank that ends a piece keeps it apart from the next. QTextStream reads
// numbers in the C locale by default, so 12.5 parses alike whatever the user's language.
QPainterPath pathOf(const char* commands)
{
    QString text = QString::fromLatin1(commands);
    QTextStream in(&text);
    const auto point = [&in] {
        QPointF result;
        in >> result.rx() >> result.ry();
        return result;
    };
    QPainterPath path;
    // The last number brings the stream to its end, so the read after it finds no command and the
    // loop stops. A letter without numbers at the end of a string would be dropped too.
    for (QString command; !(in >> command).atEnd();) {
        const QPointF first = point();
        if (command == u"M") {
            path.moveTo(first);
        } else if (command == u"L") {
            path.lineTo(first);
        } else if (command == u"Q") {
            path.quadTo(first, point());
        } else if (command == u"R") {
            // The second pair is a size, so the opposite corner is the sum: R 6 10 20 13 spans 6
            // to 26 across and 10 to 23 down.
            path.addRect(QRectF(first, first + point()));
        } else {
            const QPointF radii = point();
            path.addEllipse(first, radii.x(), radii.y());
        }
    }
    return path;
}

QPen roundPen(const QColor& colour, qreal width)
{
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

void paintArrow(QPainter& painter, const QPolygonF& points, const QColor& colour)
{
    painter.setPen(roundPen(colour, 1));
    painter.drawPolyline(points);
    // Points from the tip back along the last stretch, which gives the head its direction. It
    // takes at least two points, and the last two must differ.
    const QLineF back(points.last(), points.at(points.size() - 2));
    // For the arrow from (1, 10.5) to (24, 10.5) the way back is at 180 degrees, which puts the
    // barbs near (20.5, 8.6) and (20.5, 12.4).
    const auto barb = [&back](qreal angle) {
        return back.p1() + QLineF::fromPolar(4, back.angle() + angle).p2();
    };
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({back.p1(), barb(28), barb(-28)}));
}

void paintEffectBlock(QPainter& painter, QPointF centre, const QString& letter, const QColor& colour)
{
    const QRectF block(centre - QPointF(6.5, 6.5), QSizeF(13, 13));
    paintBox(painter, block, kWell, colour);
    paintText(painter, block, letter, font(Font::Legend), colour);
}

} // namespace

Image productIcon(int side)
{
    return {{side, side}, 1, [side](QPainter& painter, int) {
                // The cast keeps the fraction: a side of 16 scales by 0.5, where whole numbers
                // would give 0.
                painter.scale(qreal(side) / kSymbolSide, qreal(side) / kSymbolSide);
                QLinearGradient face(0, 0, 0, kSymbolSide);
                face.setColorAt(0, kGroup);
                face.setColorAt(1, kWell);
                paintBox(painter, QRectF(1, 1, 30, 30), face, kSelection, 7);
                painter.strokePath(pathOf("M 6 14 L 10 14 L 15 24 L 20 8 L 23 17 L 26 17"),
                                   roundPen(kValue, 2.4));
            }};
}

Image voiceCategories()
{
    // One state for each entry of the table, so a new symbol adds a state, and its place in the
    // table is its category number.
    return {{kSymbolSide, kSymbolSide}, int(kCategorySymbols.size()), [](QPainter& painter, int category) {
                paintWell(painter, QRectF(0, 0, kSymbolSide, kSymbolSide));
                painter.strokePath(pathOf(kCategorySymbols.at(category)), roundPen(kAccent, 1.3));
            }};
}

Image insertionRouting(int width, int height, bool withParallel)
{
    enum Connection { Parallel, AToB, BToA };
    return {{width, height}, withParallel ? 3 : 2, [=](QPainter& painter, int state) {
                // Without the parallel picture the states begin at AToB: state 0 is then
                // connection 1.
                const int connection = withParallel ? state : state + 1;
                const QPointF a(7.5, 20.5);
                const QPointF b(7.5, 63.5);
                // Only this end follows `width`; the blocks stay in place, and `height` moves
                // nothing.
                const QPointF out(width - 1, 41.5);
                const auto leave = [&](QPointF block) {
                    paintArrow(painter, {{block, {21.5, block.y()}, {21.5, out.y()}, out}}, kCaption);
                };
                // A block that feeds the other one has no way out of its own. In parallel both
                // leave, and their lines meet at (21.5, 41.5).
                if (connection != AToB)
                    leave(a);
                if (connection != BToA)
                    leave(b);
                // The tip stops 8 short of the centre of b, at 55.5, which is 1.5 above the
                // block's upper edge at 57.
                if (connection == AToB)
                    paintArrow(painter, {{a, b - QPointF(0, 8)}}, kAccent);
                if (connection == BToA)
                    paintArrow(painter, {{b, a + QPointF(0, 8)}}, kSecondAccent);
                // The arrows start at the centres of the blocks, so the blocks are painted after
                // them, over those starts.
                paintEffectBlock(painter, a, QStringLiteral("A"), kAccent);
                paintEffectBlock(painter, b, QStringLiteral("B"), kSecondAccent);
            }};
}

Image drumKeyRouting()
{
    return {{26, 39}, 2, [](QPainter& painter, int throughEffects) {
                if (throughEffects)
                    return paintArrow(painter, QList<QPointF>{{1, 10.5}, {24, 10.5}}, kAccent);
                paintArrow(painter, {{{1, 10.5}, {12.5, 10.5}, {12.5, 25}}}, kAccent);
                // strokePath() ignores the brush that paintArrow() left behind, so both circles
                // stay hollow. The outer one begins at 27.5, just below the arrow's tip at 25.
                painter.strokePath(pathOf("O 12.5 32 4.5 4.5 O 12.5 32 1 1"), roundPen(kCaption, 1));
            }};
}

Image lamp(const QColor& colour)
{
    constexpr int kOn = 1;
    return {{10, 10}, 4, [colour](QPainter& painter, int state) {
                const QPointF centre(5, 5);
                painter.setPen(Qt::NoPen);
                painter.setBrush(state == kOn ? withAlpha(colour, 70) : kShadow);
                painter.drawEllipse(centre, 4.6, 4.6);
                // States 0 and 1 are the lamp dark and lit; 2 and 3 do not depend on `colour`.
                // darker(380) divides the brightness by 3.8, and at() throws for a state outside 0
                // to 3.
                painter.setBrush(std::array{colour.darker(380), colour, kGroup, kDisabled}.at(state));
                painter.drawEllipse(centre, 3, 3);
            }};
}

} // namespace artwork
