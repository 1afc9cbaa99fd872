#include "platform/widgets/controls/parameter_control.h"

#include <QAbstractSlider>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int kDefaultMaximum = 127;
constexpr int kPageStep = 10;

/// The number that a text such as "-12.0dB" starts with.
double leadingNumber(const QString& text)
{
    const auto isNumeric = [](QChar c) { return c.isDigit() || QStringView(u"+-. ").contains(c); };
    const auto end = std::find_if_not(text.begin(), text.end(), isNumeric);
    return text.left(end - text.begin()).remove(u' ').toDouble();
}

qreal originOf(const QString& lowestText, const QString& highestText)
{
    if (lowestText.startsWith(u'L') && highestText.startsWith(u'R'))
        return 0.5;
    const double lowest = leadingNumber(lowestText);
    const double highest = leadingNumber(highestText);
    return lowest < 0 && highest > 0 ? -lowest / (highest - lowest) : 0;
}

} // namespace

ParameterControl::ParameterControl(QWidget& widget, const QString& name, theme::Font font)
    : ControlLook(&widget, font), m_control(widget)
{
    nameUnlessEmpty(widget, name);
    widget.setFocusPolicy(Qt::StrongFocus);
    widget.setCursor(Qt::PointingHandCursor);
}

// A refresh that changes nothing paints nothing: a voice load refreshes every control, most of them alike.
void ParameterControl::process(const quint8*, int, quint32 flags)
{
    const UpdateScope scope(*this);
    const bool wasLocked = m_locked;
    const bool wasConnected = m_wasConnected;
    // Asked once for both uses: showing a value changes no parameter's state.
    ParameterState state = parameterState();
    m_locked = isConnected() && !acceptsInput(state);
    m_wasConnected = isConnected();
    m_lookChanged = (flags & kAfterBinding) != 0 || m_locked != wasLocked || m_wasConnected != wasConnected;
    if (isConnected()) {
        const unsigned key = address().key();
        showParameter();
        // Unless something that it told has bound the control elsewhere meanwhile.
        if (!isConnected() || address().key() != key)
            state = parameterState();
    }
    setWidgetShowState(&m_control, state);
    if (m_lookChanged)
        m_control.update();
}

void ParameterControl::forceUpdate()
{
    refresh();
    m_control.update();
}

bool ParameterControl::edit(int value)
{
    if (!isConnected())
        return acceptsInput();
    const bool written = writeParameter(value);
    refresh();
    return written;
}

RangeControl::RangeControl(QAbstractSlider& slider, const QString& name)
    : ParameterControl(slider, name), m_slider(slider)
{
    slider.setRange(0, kDefaultMaximum);
    slider.setPageStep(kPageStep);
    QObject::connect(&slider, &QAbstractSlider::valueChanged, &slider, [this](int value) {
        if (isUpdating())
            return;
        edit(value);
        // A key or the wheel moved the value during a drag, which goes on from there.
        if (m_dragValue && qRound(*m_dragValue) != value)
            m_dragValue = m_slider.value();
    });
}

QString RangeControl::valueText() const
{
    return isConnected() ? m_text : QString::number(m_slider.value());
}

void RangeControl::setTableId(int table)
{
    m_tableId = table;
    refresh();
}

void RangeControl::setUseTableId(bool use)
{
    m_useTableId = use;
    refresh();
}

void RangeControl::setRangeDiv(int divisor)
{
    m_rangeDiv = std::max(divisor, 1);
    refresh();
}

void RangeControl::setMaxValue(int maximum)
{
    m_maxValue = maximum;
    refresh();
}

QString RangeControl::textOf(int value) const
{
    return m_useTableId ? parameterText(value, m_tableId) : QString::number(value / m_rangeDiv);
}

void RangeControl::showParameter()
{
    const int value = parameterValue();
    const int minimum = parameterMinimum();
    m_slider.setRange(minimum, std::max(minimum, std::min(parameterMaximum(), m_maxValue.value_or(INT_MAX))));
    m_slider.setValue(value);
    const QString valueText = textOf(value);
    const QString text = std::exchange(m_text, valueText.trimmed());
    const qreal origin = m_origin;
    if (drawsOrigin()) {
        // Each text is a query to the core, and a value often stands at an end of its range.
        const auto endText = [&](int end) { return end == value ? valueText : textOf(end); };
        QString lowestText = endText(m_slider.minimum());
        QString highestText = endText(m_slider.maximum());
        // Reading a number out of the texts costs more than asking for them; a load asks for every control's.
        if (lowestText != m_lowestText || highestText != m_highestText) {
            m_origin = originOf(lowestText, highestText);
            m_lowestText = std::move(lowestText);
            m_highestText = std::move(highestText);
        }
    }
    // The slider repaints for its value and range, but a text or an origin may change without them.
    if (m_text != text || m_origin != origin)
        lookChanged();
}

int RangeControl::span() const
{
    return m_slider.maximum() - m_slider.minimum();
}

qreal RangeControl::position() const
{
    return span() > 0 ? qreal(m_slider.value() - m_slider.minimum()) / span() : 0;
}

QColor RangeControl::barColour() const
{
    return isLocked() || looksDisabled() ? theme::kDisabled : theme::kAccent;
}

void RangeControl::stepByWheel(QWheelEvent& event)
{
    const int step = event.modifiers().testFlag(Qt::ControlModifier) ? m_slider.pageStep() : 1;
    m_slider.setValue(m_slider.value() + wheelSteps(event) * step);
    event.accept();
}

void RangeControl::beginDrag()
{
    m_dragValue = m_slider.value();
    m_slider.setSliderDown(true);
}

void RangeControl::dragBy(qreal steps)
{
    if (!m_dragValue)
        return;
    m_dragValue = std::clamp<qreal>(*m_dragValue + steps, m_slider.minimum(), m_slider.maximum());
    m_slider.setValue(qRound(*m_dragValue));
}

void RangeControl::endDrag()
{
    m_dragValue.reset();
    m_slider.setSliderDown(false);
}
