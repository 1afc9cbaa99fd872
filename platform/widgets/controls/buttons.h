#pragma once

#include "platform/widgets/controls/parameter_control.h"

#include <QPushButton>
#include <QRadioButton>

/// A switch that is lit while its parameter is above the minimum; with setCheckable(false), a plain panel
/// button. Its legend is its text, or else "ON" and "OFF". A click writes; setOn() only shows.
class VANTO_EXPORT COnOffButton : public QPushButton, public ParameterControl {
    Q_OBJECT

public:
    explicit COnOffButton(QWidget* parent = nullptr, const QString& name = {});

    bool isOn() const { return isChecked(); }
    /// Lit while the parameter is at its minimum.
    void setInvertedLogic(bool inverted) { m_inverted = inverted; }

public slots:
    void setOn(bool on) { setChecked(on); }

signals:
    /// Whenever the switch goes on or off, for whatever reason; carries a Qt::CheckState.
    void stateChanged(int state);

protected:
    /// For a button whose legend is set in another font.
    COnOffButton(QWidget* parent, const QString& name, theme::Font font);

    void showParameter() override;
    void nextCheckState() override;
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_inverted = false;
};

/// A key that is lit while its parameter holds one value, and writes that value when clicked. The buttons of
/// a parameter are not exclusive: the parameter drives them, and all may be off.
class VANTO_EXPORT CRadioButton : public QRadioButton, public ParameterControl {
    Q_OBJECT

public:
    explicit CRadioButton(QWidget* parent = nullptr, const QString& name = {});

    int onValue() const { return m_onValue; }
    void setOnValue(int value);
    /// The colour it is lit in.
    void setAccent(const QColor& accent);

protected:
    void showParameter() override;
    void nextCheckState() override;
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_onValue = 0;
    QColor m_accent = theme::kAccent;
};
