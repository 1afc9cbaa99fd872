#pragma once

#include <QPolygonF>

#include <cmath>

// The sine shapes that the response graphs are made of. Each has a point for every pixel of its width.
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

} // namespace curves
