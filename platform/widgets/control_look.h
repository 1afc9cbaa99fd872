#pragma once

#include "platform/export.h"
#include "platform/widgets/images.h"
#include "platform/widgets/theme.h"

#include <QColor>
#include <QString>

class QAbstractButton;
class QPainter;
class QWheelEvent;
class QWidget;

/// What every panel widget shares: its focus frame, its disabled look, an optional picture in place of the
/// painted face, and wheel counting. A base class beside the widget's Qt base.
class VANTO_EXPORT ControlLook {
public:
    struct WheelTurn {
        int notches = 0;
        bool sideways = false;
    };

    void setFocusColor(const QColor& colour);
    void setEnableFocusRect(bool enable);
    void setGreyOnDisable(bool grey);
    /// The picture a knob, button or switcher shows. A knob spreads the states over its range; a button's
    /// are off, on, disabled and, if it has a fourth, disabled while on.
    void setCombinedImage(const Image& image);

protected:
    /// Gives the widget its font and text colour; the widget's own constructor need not set them again.
    explicit ControlLook(QWidget* widget, theme::Font font = theme::Font::Value,
                         const QColor& textColour = theme::kValue);
    ~ControlLook() = default;

    const Image& combinedImage() const { return m_image; }
    QColor focusColor() const { return m_focusColour; }
    bool looksDisabled() const;
    /// The palette's foreground, or grey while the widget is disabled or `locked`.
    QColor valueColour(bool locked = false) const;

    void paintFocusFrame(QPainter& painter) const;
    /// Paints a text in the widget's font; what does not fit becomes the tool tip, unless the form set one.
    void paintValue(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour,
                    Qt::Alignment alignment = Qt::AlignCenter);
    /// Paints a whole button: the combined image when there is one, else a key with the legend.
    void paintButtonFace(QAbstractButton& button, const QString& legend, const QColor& accent, bool locked);

    /// What a wheel event turned: whole notches, positive away from the user or to the right, whichever way
    /// it turned more. Wheels that turn in parts of a notch and touch pads add up to notches; a part that was
    /// turned the other way is dropped, so that turning back steps at once. Natural scrolling counts as the
    /// wheel turns.
    WheelTurn wheelTurn(const QWheelEvent& event);
    int wheelSteps(const QWheelEvent& event) { return wheelTurn(event).notches; }

private:
    QWidget& m_widget;
    Image m_image;
    QColor m_focusColour = theme::kFocus;
    QString m_elidedText;
    /// The part of a notch turned up or down, and sideways; less than a notch, so they take no more room.
    qint16 m_wheelAngle = 0;
    qint16 m_sidewaysAngle = 0;
    bool m_focusRect = true;
    bool m_greyOnDisable = true;
};

/// Gives the widget its object name, if there is one: naming costs a widget memory even when the name is
/// empty, and most captions and frames have none.
VANTO_EXPORT void nameUnlessEmpty(QWidget& widget, const QString& name);

/// Sets the colour of a widget's text (the palette's foreground) in every colour group.
VANTO_EXPORT void setTextColor(QWidget& widget, const QColor& colour);
