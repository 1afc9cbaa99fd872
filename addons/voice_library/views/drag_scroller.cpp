/*
 * Each drag position sets a signed step, and a repeating timer applies it until the drag leaves
 * the band or stop() is called.
 */
#include "addons/voice_library/views/drag_scroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {

constexpr int kBandPixels = 15;
constexpr int kStepPixels = 40;
constexpr int kIntervalMs = 100;

} // namespace

DragScroller::DragScroller(QAbstractScrollArea& view, Qt::Orientation orientation, StartBand startBand)
    : m_view(view), m_vertical(orientation == Qt::Vertical), m_startBand(startBand)
{
    m_timer.setInterval(kIntervalMs);
    m_timer.callOnTimeout([this] { scrollTimerDone(); });
}

void DragScroller::updateAutoScroll(const QPoint& position)
{
    const QRect area = m_view.viewport()->rect();
    const int along = m_vertical ? position.y() : position.x();
    const int across = m_vertical ? position.x() : position.y();
    const bool alongside = across > 0 && across < (m_vertical ? area.right() : area.bottom());
    const int fromStart = m_startBand == StartBand::OverHeader ? -along : along;
    const int fromEnd = (m_vertical ? area.bottom() : area.right()) - along;
    const auto inBand = [](int distance) { return distance > 0 && distance < kBandPixels; };

    // In a viewport 200 pixels high, y = 190 is 9 from the bottom and scrolls forward; with
    // OverHeader, y = -5 scrolls back.
    m_step = !alongside ? 0 : inBand(fromStart) ? -kStepPixels : inBand(fromEnd) ? kStepPixels : 0;
    // A running timer is not restarted, as frequent moves would keep putting off its next tick.
    if (m_step == 0)
        stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void DragScroller::scrollTimerDone()
{
    QScrollBar* bar = m_vertical ? m_view.verticalScrollBar() : m_view.horizontalScrollBar();
    // The scroll bar limits the value to its range.
    bar->setValue(bar->value() + m_step);
}
