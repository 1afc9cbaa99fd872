#pragma once

#include "platform/widgets/control_look.h"

#include <QLabel>

/// A text in a dark well. A line break in the text starts a second line.
class VANTO_EXPORT CLabelDisplay : public QLabel, public ControlLook {
    Q_OBJECT

public:
    explicit CLabelDisplay(QWidget* parent = nullptr, const QString& name = {});

    /// Dark text on the focus colour while the label has the focus, in place of the focus frame.
    void setInverseColorOnFocus(bool inverse);

protected:
    void paintEvent(QPaintEvent* event) override;
    /// Paints the label with `reserved` pixels kept free at the left; returns the colour of the text.
    QColor paintDisplay(QPainter& painter, int reserved);

private:
    bool m_inverseOnFocus = false;
};

/// A display that opens something when it is clicked, or when Space or Return is pressed on it.
class VANTO_EXPORT CHotspotLabel : public CLabelDisplay {
    Q_OBJECT

public:
    explicit CHotspotLabel(QWidget* parent = nullptr, const QString& name = {});

    /// The area that answers clicks; the whole label by default.
    void setHotSpot(const QRect& area) { m_hotSpot = area; }
    /// The left button by default.
    void setHotButtons(Qt::MouseButtons buttons) { m_hotButtons = buttons; }

signals:
    void hotspotClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isHot(const QMouseEvent& event) const;

    QRect m_hotSpot;
    Qt::MouseButtons m_hotButtons = Qt::LeftButton;
    bool m_pressed = false;
};
