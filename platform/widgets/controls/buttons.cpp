/*
 * Shows a parameter as an on/off button or as a radio button that stands for one value.
 * showParameter() turns the value into the checked state; nextCheckState() replaces Qt's own
 * toggling, so that a click asks for a value through edit(). The wheel calls click() and takes the
 * same path.
 */
#include "platform/widgets/controls/buttons.h"

#include <QWheelEvent>

COnOffButton::COnOffButton(QWidget* parent, const QString& name)
    : COnOffButton(parent, name, theme::Font::Legend)
{}

COnOffButton::COnOffButton(QWidget* parent, const QString& name, theme::Font font)
    : QPushButton(parent), ParameterControl(*this, name, font)
{
    setCheckable(true);
    setAutoDefault(false);
    connect(this, &QPushButton::toggled, this,
            [this](bool on) { emit stateChanged(on ? Qt::Checked : Qt::Unchecked); });
}

void COnOffButton::showParameter()
{
    setChecked((parameterValue() > parameterMinimum()) != m_inverted);
}

void COnOffButton::nextCheckState()
{
    if (!isCheckable())
        return;
    // With a range of 0 to 127 and no inversion, an unchecked button asks for 127 and a checked
    // one for 0; inversion swaps them.
    if (isConnected())
        edit(isChecked() == m_inverted ? parameterMaximum() : parameterMinimum());
    else if (acceptsInput())
        toggle();
}

void COnOffButton::paintEvent(QPaintEvent*)
{
    const QString legend = !text().isEmpty() ? text() : isChecked() ? tr("ON") : tr("OFF");
    paintButtonFace(*this, legend, theme::kAccent, isLocked());
}

void COnOffButton::wheelEvent(QWheelEvent* event)
{
    if (!isCheckable())
        return event->ignore();
    if (const int steps = wheelSteps(*event); steps != 0 && (steps > 0) != isChecked())
        click();
}

CRadioButton::CRadioButton(QWidget* parent, const QString& name)
    : QRadioButton(parent), ParameterControl(*this, name, theme::Font::Legend)
{
    // In an exclusive group the checked button refuses setChecked(false), so showParameter() could
    // not clear it.
    setAutoExclusive(false);
}

void CRadioButton::setOnValue(int value)
{
    m_onValue = value;
    refresh();
}

void CRadioButton::setAccent(const QColor& accent)
{
    m_accent = accent;
    update();
}

void CRadioButton::showParameter()
{
    setChecked(parameterValue() == m_onValue);
}

void CRadioButton::nextCheckState()
{
    // A click on a checked button asks for the same value again and does not clear it.
    if (edit(m_onValue) && !isConnected())
        setChecked(true);
}

void CRadioButton::paintEvent(QPaintEvent*)
{
    paintButtonFace(*this, text(), m_accent, isLocked());
}

void CRadioButton::wheelEvent(QWheelEvent* event)
{
    if (wheelSteps(*event) > 0)
        click();
}
