#pragma once

#include <QPoint>
#include <QTimer>

class QAbstractScrollArea;

/// Scrolls a view while a drag rests near one of its two ends: within the viewport's last pixels, and within
/// its first ones or, for a view with a header there, over the header's lowest pixels. The view owns it.
/// GUI thread.
class DragScroller {
public:
    enum class StartBand { Inside, OverHeader };

    DragScroller(QAbstractScrollArea& view, Qt::Orientation orientation,
                 StartBand startBand = StartBand::Inside);

    /// `position` is the drag's, in the viewport's coordinates; above the viewport it is negative.
    void updateAutoScroll(const QPoint& position);
    void stop() { m_timer.stop(); }

private:
    void scrollTimerDone();

    QAbstractScrollArea& m_view;
    const bool m_vertical;
    const StartBand m_startBand;
    QTimer m_timer;
    int m_step = 0;
};
