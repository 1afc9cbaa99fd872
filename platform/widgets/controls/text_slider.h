#pragma once

#include "platform/widgets/controls/parameter_control.h"

#include <QAbstractSlider>

/// A value as text in a dark well, changed by dragging up and down. The text has the palette's foreground.
class VANTO_EXPORT CTextSlider : public QAbstractSlider, public RangeControl {
    Q_OBJECT

public:
    explicit CTextSlider(QWidget* parent = nullptr, const QString& name = {});

    /// Whether a click on the right half steps up and one on the left half down. On by default.
    void setClickStepping(bool step) { m_clickStepping = step; }

protected:
    /// The value shows as text alone.
    bool drawsOrigin() const override { return false; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointF m_pointer;
    bool m_moved = false;
    bool m_clickStepping = true;
};
