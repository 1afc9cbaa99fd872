#pragma once

#include <QPoint>
#include <QTimer>

class QAbstractScrollArea;

/// Scrolls a view while a drag rests near one of its two ends. The view owns it. GUI thread.
class DragScroller {
public:
    DragScroller(QAbstractScrollArea& view, Qt::Orientation orientation);

    /// `position` is the drag's, in the viewport's coordinates.
    void updateAutoScroll(const QPoint& position);
    void stop() { m_timer.stop(); }

private:
    void scrollTimerDone();

    QAbstractScrollArea& m_view;
    const bool m_vertical;
    QTimer m_timer;
    int m_step = 0;
};
