#pragma once

#include "platform/widgets/controls/parameter_control.h"

#include <QAbstractSlider>

/// A thumb in a groove; vertical unless told otherwise. A press beside the thumb moves it there.
class VANTO_EXPORT CSlider : public QAbstractSlider, public RangeControl {
    Q_OBJECT

public:
    explicit CSlider(QWidget* parent = nullptr, const QString& name = {});

    void setHorDir(bool horizontal) { setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// The widget's size and a point in it as if it were horizontal.
    QSizeF lyingSize() const;
    qreal along(QPointF point) const;
    qreal travel() const;
    qreal thumbCentre(qreal position) const;

    qreal m_pointer = 0;
};

/// The horizontal slider of the detail dialogs.
class VANTO_EXPORT CFader : public CSlider {
    Q_OBJECT

public:
    explicit CFader(QWidget* parent = nullptr, const QString& name = {});
};
