#pragma once

#include "platform/widgets/controls/parameter_control.h"

#include <QDial>

/// A knob with a value arc.
class VANTO_EXPORT CDial : public QDial, public RangeControl {
    Q_OBJECT

public:
    explicit CDial(QWidget* parent = nullptr, const QString& name = {});

    /// For all knobs: follow up-down and left-right movement (true) or circular movement (false).
    static void setVerticalMode(bool vertical);
    static bool verticalMode();

    /// Whether the value shows in a tool tip while the knob is pointed at or turned. On by default.
    void setNumberToolTip(bool show) { m_numberToolTip = show; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// The part of the whole range that a pointer movement stands for.
    qreal turnBetween(QPointF from, QPointF to) const;
    void paintKnob(QPainter& painter) const;
    void showValueTip();

    QPointF m_pointer;
    bool m_numberToolTip = true;
};
