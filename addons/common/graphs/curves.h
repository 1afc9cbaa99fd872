#pragma once

#include "platform/widgets/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

// What the graphs' curves are made of. The sine shapes have a point for every pixel of their width.
namespace curves {

inline constexpr double kHalfTurn = 3.1415279;

/// Rises from `baseY` by `height` and returns to it; a negative height makes a notch.
inline QPolygonF sineBump(int left, int baseY, int width, int height)
{
    QPolygonF curve({QPointF(left, baseY)});
    for (int k = 1; k <= width; ++k)
        curve << QPointF(left + k, baseY - height * std::sin(kHalfTurn * k / width));
    return curve;
}

/// An S-shaped step from `startY` up by `height`.
inline QPolygonF shelfTransition(int left, int startY, int width, int height)
{
    QPolygonF curve({QPointF(left, startY)});
    for (int k = 1; k <= width; ++k)
        curve << QPointF(left + k,
                         startY - height * (1 + std::sin(kHalfTurn * (double(k) / width - 0.5))) / 2);
    return curve;
}

/// Draws a curve with the painter's pen, and tints the area between it and the level `baseY`.
inline void drawShaded(QPainter& painter, const QPolygonF& curve, int baseY)
{
    constexpr int kTintAlpha = 36;
    QPainterPath area;
    area.addPolygon(QPolygonF(curve) << QPointF(curve.last().x(), baseY)
                                     << QPointF(curve.first().x(), baseY));
    painter.fillPath(area, theme::withAlpha(painter.pen().color(), kTintAlpha));
    painter.drawPolyline(curve);
}

} // namespace curves
