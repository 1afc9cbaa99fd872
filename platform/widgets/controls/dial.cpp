#include "platform/widgets/controls/dial.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <atomic>
#include <cmath>

namespace {

// Degrees, counter-clockwise from three o'clock.
constexpr qreal kStartAngle = 225;
constexpr qreal kSweep = 270;
constexpr int kArcUnitsPerDegree = 16;

constexpr qreal kPixelsForWholeRange = 160;
/// Closer to the centre than this, the pointer's angle is mostly noise.
constexpr qreal kDeadRadius = 3;

// The knob is drawn on a square of this side, around the origin.
constexpr qreal kSide = 26;
constexpr qreal kArcRadius = 11.4;
constexpr qreal kCapRadius = 8;

std::atomic<bool> verticalDials = false;

qreal angleAt(qreal position)
{
    return kStartAngle - kSweep * position;
}

void paintArc(QPainter& painter, qreal from, qreal to, const QColor& colour, qreal width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(-kArcRadius, -kArcRadius, 2 * kArcRadius, 2 * kArcRadius),
                    qRound(angleAt(from) * kArcUnitsPerDegree),
                    std::max(1, qRound((to - from) * kSweep * kArcUnitsPerDegree)) * -1);
}

} // namespace

CDial::CDial(QWidget* parent, const QString& name)
    : QDial(parent), RangeControl(static_cast<QDial&>(*this), name)
{}

void CDial::setVerticalMode(bool vertical)
{
    verticalDials = vertical;
}

bool CDial::verticalMode()
{
    return verticalDials;
}

bool CDial::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !m_numberToolTip)
        return QDial::event(event);
    showValueTip();
    return true;
}

void CDial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (const Image& image = combinedImage(); image.isNull()) {
        paintKnob(painter);
    } else {
        image.paint(painter, rect(), qRound(position() * (image.states() - 1)));
        paintFocusFrame(painter);
    }
}

void CDial::paintKnob(QPainter& painter) const
{
    const qreal scale = std::min(width(), height()) / kSide;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    painter.scale(scale, scale);

    paintArc(painter, 0, 1, theme::kWell, 2.8);
    paintArc(painter, std::min(origin(), position()), std::max(origin(), position()), barColour(), 2.1);

    const QColor face = theme::kRaised.lighter(isEnabled() && underMouse() ? 125 : 100);
    QLinearGradient shading(0, -kCapRadius, 0, kCapRadius);
    shading.setColorAt(0, face.lighter(145));
    shading.setColorAt(1, face.darker(125));
    painter.setBrush(shading);
    painter.setPen(QPen(hasFocus() ? focusColor() : theme::kShadow, 1));
    painter.drawEllipse(QPointF(), kCapRadius, kCapRadius);

    const QColor pointer = isLocked() || looksDisabled() ? theme::kDisabled.lighter(120) : theme::kText;
    const QPointF direction = QLineF::fromPolar(1, angleAt(position())).p2();
    painter.setPen(QPen(pointer, 1.7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(direction * 2.5, direction * (kCapRadius - 1.6));
}

void CDial::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    m_pointer = event->position();
    beginDrag();
    showValueTip();
}

void CDial::mouseMoveEvent(QMouseEvent* event)
{
    if (!isDragging())
        return;
    dragBy(turnBetween(m_pointer, event->position()) * span());
    m_pointer = event->position();
    showValueTip();
}

void CDial::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        endDrag();
}

void CDial::wheelEvent(QWheelEvent* event)
{
    stepByWheel(*event);
    showValueTip();
}

void CDial::keyPressEvent(QKeyEvent* event)
{
    QDial::keyPressEvent(event);
    if (event->isAccepted())
        showValueTip();
}

qreal CDial::turnBetween(QPointF from, QPointF to) const
{
    if (verticalMode())
        return ((to - from).x() - (to - from).y()) / kPixelsForWholeRange;
    const QPointF centre = QRectF(rect()).center();
    const QLineF before(centre, from);
    const QLineF after(centre, to);
    if (before.length() < kDeadRadius || after.length() < kDeadRadius)
        return 0;
    return std::remainder(before.angle() - after.angle(), 360) / kSweep;
}

void CDial::showValueTip()
{
    if (!m_numberToolTip || !isVisible())
        return;
    const QString text = accessibleName().isEmpty() ? valueText() : accessibleName() + ": " + valueText();
    QToolTip::showText(mapToGlobal(QPoint(width(), 0)), text, this);
}
