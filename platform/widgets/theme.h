#pragma once

#include "platform/export.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

/// The editor's look: every colour and font, and the few shapes that all artwork is made of.
/// Painting functions leave the painter's state as they found it. GUI thread only.
namespace theme {

// Surfaces, from the back to the front.
inline constexpr QColor kWorkspace{15, 17, 21};
inline constexpr QColor kPanel{27, 31, 37};
inline constexpr QColor kGroup{39, 44, 53};
inline constexpr QColor kRaised{62, 70, 83};
inline constexpr QColor kWell{9, 11, 14};

// Lines.
inline constexpr QColor kOutline{55, 62, 74};
inline constexpr QColor kShadow{12, 14, 17};
inline constexpr QColor kGrid{32, 42, 50};    ///< guide lines inside a well
inline constexpr QColor kWire{112, 124, 141}; ///< signal paths drawn on a panel

// Texts.
inline constexpr QColor kText{226, 231, 238};
inline constexpr QColor kCaption{180, 189, 202};
inline constexpr QColor kTitle{122, 208, 220};
inline constexpr QColor kTextOnAccent{6, 26, 30};

// States.
inline constexpr QColor kValue{0, 255, 255};
inline constexpr QColor kFocus{155, 255, 255};
inline constexpr QColor kDisabled{128, 128, 128};
inline constexpr QColor kAccent{38, 208, 222};       ///< value arcs and lit switches
inline constexpr QColor kSecondAccent{255, 182, 77}; ///< the other of a pair, such as insertion effect B
inline constexpr QColor kSelection{20, 106, 120};

inline constexpr qreal kCornerRadius = 2.5;
/// The height of the strip at the top of a group that holds its title.
inline constexpr int kGroupTitleHeight = 13;

enum class Font {
    Dialog,  ///< ordinary widgets, menus and lists
    Value,   ///< a value in a well
    Caption, ///< the name of a control
    Legend,  ///< the text on a panel button
    Title,   ///< the title of a group
    Heading, ///< the name of a window or of the product
};

VANTO_EXPORT QFont font(Font role);
VANTO_EXPORT QPalette palette();

/// Gives the whole application the editor's style, palette and font. Call it once the QApplication exists.
VANTO_EXPORT void apply();

VANTO_EXPORT QColor withAlpha(QColor colour, int alpha);

struct ButtonState {
    bool lit = false;
    bool pressed = false;
    bool hovered = false;
    bool enabled = true;
    QColor accent = kAccent;
};

/// A filled rounded rectangle with a one-pixel outline inside `rect`.
VANTO_EXPORT void paintBox(QPainter& painter, const QRectF& rect, const QBrush& fill, const QColor& outline,
                           qreal radius = kCornerRadius);
/// Whether painting inside `rect` may still change any pixel. A repaint of a few controls paints the groups
/// and the window beneath them as well, clipped to those controls.
VANTO_EXPORT bool reaches(const QPainter& painter, const QRectF& rect);
/// Paints what `draw` paints within `rect` from a picture kept under `name` for one round of painting, when
/// all that it may change is one plain opaque colour and the painter places whole pixels: the picture then
/// holds the very pixels that drawing there gives. What many widgets of one size paint alike, such as the
/// frames of graphs, costs little more than placing it. False when nothing was painted.
VANTO_EXPORT bool paintFromPicture(QPainter& painter, const QRect& rect, const QString& name,
                                   const std::function<void(QPainter&)>& draw);
VANTO_EXPORT void paintPanel(QPainter& painter, const QRectF& rect);
VANTO_EXPORT void paintGroup(QPainter& painter, const QRectF& rect, const QString& title = {});
/// The inside of a group that paintGroup() fills with the plain group colour: no edge and no title.
VANTO_EXPORT QRect groupInterior(const QRect& rect);
VANTO_EXPORT void paintWell(QPainter& painter, const QRectF& rect, const QColor& fill = kWell);
VANTO_EXPORT void paintButton(QPainter& painter, const QRectF& rect, const ButtonState& state);
VANTO_EXPORT QColor legendColour(const ButtonState& state);
VANTO_EXPORT void paintFocus(QPainter& painter, const QRectF& rect, const QColor& colour = kFocus);

/// Draws the lines of `text` inside `rect`. A line that is too wide is set smaller, and elided when even
/// that is not enough; the result is false then, so that the caller can offer the text as a tool tip.
VANTO_EXPORT bool paintText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                            const QColor& colour, Qt::Alignment alignment = Qt::AlignCenter);
/// Whether paintText() shows all of `text` in that width.
VANTO_EXPORT bool textFits(const QString& text, const QFont& font, qreal width);

} // namespace theme
