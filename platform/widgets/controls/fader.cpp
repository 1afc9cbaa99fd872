/*
 * Draws a thumb in a groove and lets the pointer drag it. All geometry is worked out for a
 * horizontal slider: lyingSize() and along() convert the size and the pointer, and paintEvent()
 * turns the painter to match. Painting and mouse handling share travel() and thumbCentre(), which
 * keeps the thumb under the pointer. The drag itself, with its fractions of a step, is kept by
 * RangeControl.
 */
#include "platform/widgets/controls/fader.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kThumbWidth = 7;
constexpr qreal kThumbHeight = 14;
constexpr qreal kGrooveHeight = 6;

} // namespace

CSlider::CSlider(QWidget* parent, const QString& name)
    : QAbstractSlider(parent), RangeControl(static_cast<QAbstractSlider&>(*this), name)
{
    setHorDir(false);
}

QSizeF CSlider::lyingSize() const
{
    return orientation() == Qt::Horizontal ? size() : size().transposed();
}

// Counted from the lower end when vertical, so upwards is more: y = 150 in a height of 200 gives
// 50.
qreal CSlider::along(QPointF point) const
{
    return orientation() == Qt::Horizontal ? point.x() : height() - point.y();
}

// At least 1, because the mouse handlers divide by it. A slider 107 long has a travel of 100.
qreal CSlider::travel() const
{
    return std::max<qreal>(1, lyingSize().width() - kThumbWidth);
}

// With a travel of 100, position 0.25 gives 3.5 + 25 = 28.5. The rounding puts the thumb's edges
// on whole pixels, here 25 and 32.
qreal CSlider::thumbCentre(qreal position) const
{
    return kThumbWidth / 2 + std::round(position * travel());
}

void CSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (orientation() == Qt::Vertical) {
        // Puts the origin at the lower left corner with x running up, the direction that along()
        // measures in.
        painter.translate(0, height());
        painter.rotate(-90);
    }
    const qreal middle = std::floor(lyingSize().height() / 2);
    const qreal centre = thumbCentre(position());
    const qreal start = origin() > 0 ? thumbCentre(origin()) : 2;
    theme::paintWell(painter, {0, middle - kGrooveHeight / 2, lyingSize().width(), kGrooveHeight});
    // A value below the origin puts the centre left of the start; normalized() turns that into a
    // rectangle of positive width.
    painter.fillRect(QRectF(QPointF(start, middle - 1), QPointF(centre, middle + 1)).normalized(),
                     barColour());

    const qreal thumbHeight = std::min(kThumbHeight, 2 * middle);
    const QRectF thumb(centre - kThumbWidth / 2, middle - thumbHeight / 2, kThumbWidth, thumbHeight);
    theme::paintButton(painter, thumb,
                       {.lit = true,
                        .hovered = underMouse(),
                        .enabled = !isLocked() && !looksDisabled(),
                        .accent = hasFocus() ? focusColor() : theme::kCaption});
    painter.fillRect(QRectF(centre - 0.5, thumb.top() + 4, 1, thumbHeight - 8), theme::kGroup);
}

void CSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    // Comes before dragBy(), which does nothing unless a drag has begun.
    beginDrag();
    m_pointer = along(event->position());
    // A press on the thumb itself does not shift it, even off its centre. One 20 pixels away, with
    // a travel of 100 and a span of 127, moves the value by 25.4 steps.
    if (const qreal offset = m_pointer - thumbCentre(position()); std::abs(offset) > kThumbWidth / 2)
        dragBy(offset / travel() * span());
}

void CSlider::mouseMoveEvent(QMouseEvent* event)
{
    // Beyond the ends the pointer moves nothing, so the thumb is under it again when it returns.
    const qreal pointer =
        std::clamp(along(event->position()), -kThumbWidth, lyingSize().width() + kThumbWidth);
    // Needs no check for a drag, as dragBy() returns at once without one.
    dragBy((pointer - m_pointer) / travel() * span());
    m_pointer = pointer;
}

void CSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        endDrag();
}

void CSlider::wheelEvent(QWheelEvent* event)
{
    stepByWheel(*event);
}

CFader::CFader(QWidget* parent, const QString& name) : CSlider(parent, name)
{
    // Overrides the vertical direction that the base constructor has just set.
    setHorDir(true);
}
