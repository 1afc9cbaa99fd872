/*
 * A value field that hands its mouse gestures to RangeControl: the press begins a drag, moves add
 * steps to it and the release ends it. m_pointer is the point from which the next movement is
 * measured, and m_moved tells a drag from a click, which may step the value by one instead.
 */
#include "platform/widgets/controls/text_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kDragThreshold = 3;
constexpr qreal kPixelsForWholeRange = 256;
constexpr qreal kMostPixelsPerStep = 10;
constexpr int kStepMarkWidth = 8;
constexpr int kLeastWidthForStepMarks = 56;

} // namespace

CTextSlider::CTextSlider(QWidget* parent, const QString& name)
    : QAbstractSlider(parent), RangeControl(static_cast<QAbstractSlider&>(*this), name)
{
    setCursor(Qt::SizeVerCursor);
}

void CTextSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    theme::paintWell(painter, rect());
    const QRect inner = rect().adjusted(1, 0, -1, 0);
    const QString text = valueText();
    paintValue(painter, inner, text, valueColour(isLocked()));

    // At a width of 60 the inner rectangle has 58 pixels, so the marks appear only for a text
    // narrower than 58 - 16 = 42.
    const bool roomForMarks = width() >= kLeastWidthForStepMarks &&
                              fontMetrics().horizontalAdvance(text) + 2 * kStepMarkWidth < inner.width();
    if (m_clickStepping && roomForMarks && underMouse() && isEnabled() && !isLocked()) {
        const QRect marks = inner.adjusted(2, 0, -2, 0);
        theme::paintText(painter, marks, QStringLiteral("\u2212"), font(), theme::kCaption, Qt::AlignLeft);
        theme::paintText(painter, marks, QStringLiteral("+"), font(), theme::kCaption, Qt::AlignRight);
    }
    paintFocusFrame(painter);
}

void CTextSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    m_pointer = event->position();
    m_moved = false;
    beginDrag();
}

void CTextSlider::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF movement = event->position() - m_pointer;
    // The threshold applies until the first real move. m_pointer stays at the press until then, so
    // that move includes the whole way travelled.
    if (!isDragging() || (!m_moved && movement.manhattanLength() < kDragThreshold))
        return;
    m_moved = true;
    m_pointer = event->position();
    // Up is negative y, hence the minus. A span of 128 gives half a step per pixel; a span of 10
    // would give 0.04, so the floor of 0.1 applies.
    dragBy(-movement.y() * std::max(span() / kPixelsForWholeRange, 1 / kMostPixelsPerStep));
}

void CTextSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isDragging())
        return;
    // The step uses the drag that the press began, so it comes before endDrag(). At a width of 80,
    // x = 39 steps down and x = 40 up.
    if (m_clickStepping && !m_moved)
        dragBy(m_pointer.x() < width() / 2.0 ? -1 : 1);
    endDrag();
}

void CTextSlider::wheelEvent(QWheelEvent* event)
{
    stepByWheel(*event);
}
