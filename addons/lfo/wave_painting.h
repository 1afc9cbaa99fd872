#pragma once

#include "platform/widgets/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

/// Draws a curve that runs from left to right with the painter's pen, and shades its swing about `centreY`.
inline void drawWave(QPainter& painter, const QPolygon& curve, int centreY)
{
    constexpr int kShadeAlpha = 36;
    QPolygon outline = curve;
    outline << QPoint(curve.last().x(), centreY) << QPoint(curve.first().x(), centreY);
    QPainterPath swing;
    swing.addPolygon(QPolygonF(outline));
    painter.fillPath(swing, theme::withAlpha(painter.pen().color(), kShadeAlpha));
    painter.drawPolyline(curve);
}
