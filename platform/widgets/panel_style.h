#pragma once

#include <QProxyStyle>
#include <QStyleOption>

#include <map>
#include <tuple>

/// Fusion, redrawn with the theme's shapes, so that ordinary widgets match the instrument panels.
/// theme::apply() installs it; the application owns it.
class PanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    PanelStyle();

    QPalette standardPalette() const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    QIcon makeIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const;
    void drawScrollBar(const QStyleOptionComplex& option, QPainter& painter, const QWidget* widget) const;
    void drawTitleBar(const QStyleOptionTitleBar& option, QPainter& painter, const QWidget* widget) const;
    void drawComboBoxLabel(const QStyleOptionComboBox& box, QPainter& painter, const QWidget* widget) const;

    /// The title bar icons asked for without an option, by icon, layout direction and icon theme: each
    /// workspace window asks for the same ones, which would otherwise be read and painted again.
    mutable std::map<std::tuple<StandardPixmap, Qt::LayoutDirection, QString>, QIcon> m_icons;
};
