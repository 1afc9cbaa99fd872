#pragma once

#include "platform/memapi/mem_proxy.h"
#include "platform/widgets/control_look.h"

#include <optional>

class QAbstractSlider;

/// The proxy half of a parameter widget, a base class beside its Qt base. A bound widget shows its
/// parameter, writes what the user chooses, hides while the parameter is unusable and refuses input while it
/// is not editable. An unbound one is an ordinary control. GUI thread only.
class VANTO_EXPORT ParameterControl : public TMemProxy, public ControlLook {
public:
    void process(const quint8* data, int length, quint32 flags) final;
    /// Reads the parameter again and redraws.
    void forceUpdate();

protected:
    ParameterControl(QWidget& widget, const QString& name, theme::Font font = theme::Font::Value);

    /// Takes over the bound parameter's value, range and text. Qt repaints the widget when its value, range
    /// or check mark changes; anything else that changes the look calls lookChanged().
    virtual void showParameter() = 0;
    /// Has the widget repainted at the end of the refresh.
    void lookChanged() { m_lookChanged = true; }
    /// Writes the user's choice and shows what the parameter holds afterwards; false when it was refused.
    bool edit(int value);
    /// Whether the parameter was not editable at the last refresh.
    bool isLocked() const { return m_locked; }

private:
    QWidget& m_control;
    bool m_locked = false;
    bool m_wasConnected = false;
    bool m_lookChanged = false;
};

/// A parameter widget with a range: every change of the slider's value is an edit.
class VANTO_EXPORT RangeControl : public ParameterControl {
public:
    /// The core's text for the value, or the number while unbound.
    QString valueText() const;

    /// The kind of the core's text that shows a value (IMemAPI::TextKind), while the table is in use.
    void setTableId(int table);
    /// Without the table a value shows as its number, divided by the range divisor. In use by default.
    void setUseTableId(bool use);
    /// What a value is divided by where it shows as a number; 1 by default.
    void setRangeDiv(int divisor);
    /// Keeps the control below the parameter's own maximum, should that be higher.
    void setMaxValue(int maximum);

protected:
    RangeControl(QAbstractSlider& slider, const QString& name);

    void showParameter() override;
    /// Where the value lies in the range, from 0 to 1.
    qreal position() const;
    /// Where a value bar starts: at the zero of a signed or left-right range, else at 0.
    qreal origin() const { return m_origin; }
    /// Whether the control draws anything from origin(). One that does not is spared reading the texts of
    /// its range's ends at every refresh, and origin() stays 0.
    virtual bool drawsOrigin() const { return true; }
    QColor barColour() const;
    void stepByWheel(QWheelEvent& event);

    /// A drag moves the value from where it was, so a mere click never makes it jump.
    void beginDrag();
    void dragBy(qreal steps);
    void endDrag();
    bool isDragging() const { return m_dragValue.has_value(); }
    int span() const;

private:
    QString textOf(int value) const;

    QAbstractSlider& m_slider;
    QString m_text;
    /// The texts of the range's ends that m_origin was read from.
    QString m_lowestText;
    QString m_highestText;
    std::optional<int> m_maxValue;
    int m_tableId = IMemAPI::kValueText;
    int m_rangeDiv = 1;
    bool m_useTableId = true;
    qreal m_origin = 0;
    std::optional<qreal> m_dragValue;
};
