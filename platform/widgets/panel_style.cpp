/*
 * Redraws the Fusion style in the theme's colours and shapes. Qt calls the overrides of PanelStyle
 * with an element and its option; a switch picks the free helper or private method that paints it
 * through theme's paintBox(), paintText() and the like, and what no case names goes on to Fusion.
 * Metrics, hints and part rectangles are changed in the same way, and the painting asks
 * subControlRect() for its parts, so drawing and layout agree. Between calls the style keeps only
 * the icons in m_icons.
 */
#include "platform/widgets/panel_style.h"

#include "platform/widgets/images.h"
#include "platform/widgets/theme.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

using namespace theme;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTitleBarHeight = 22;
constexpr int kScrollBarExtent = 12;
// Moves a group box's title and its check box alike, 8 to the right and 4 down, so that their
// distance from each other stays.
constexpr QPoint kGroupTitleOffset(8, 4);

bool has(const QStyleOption& option, QStyle::StateFlag flag)
{
    return option.state.testFlag(flag);
}

// The points are offsets from `origin`, and the line stays open unless its last point repeats the
// first. Saving and restoring keeps the pen and the antialiasing from reaching what the caller
// draws next.
void stroke(QPainter& painter, const QPolygonF& points, QPointF origin, const QColor& colour,
            qreal width = 1.3)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points.translated(origin));
    painter.restore();
}

// QRect::center() works in whole pixels and would land half a pixel off in an even size: for 10
// pixels from 0 it gives 4, where this gives 5.0.
QPointF centre(const QRect& rect)
{
    return QRectF(rect).center();
}

void drawPushButton(const QStyleOption& option, QPainter& painter)
{
    const bool enabled = has(option, QStyle::State_Enabled);
    paintButton(painter, option.rect,
                {.lit = has(option, QStyle::State_On),
                 .pressed = has(option, QStyle::State_Sunken),
                 .hovered = has(option, QStyle::State_MouseOver),
                 .enabled = enabled,
                 .accent = kSelection});
    // Fusion draws no focus frame on a button or a list box, only their face, so the face shows where the
    // keys go. In a dialog the button with the keys is also the default one, which has its frame already.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    // The default button's darker frame goes before the focus frame, so a default button that has
    // the keys shows only the former. The cast gives null for an option of another kind, which
    // leaves only the focus test.
    if (enabled && button && button->features.testFlag(QStyleOptionButton::DefaultButton))
        paintFocus(painter, option.rect, kAccent.darker(130));
    else if (enabled && has(option, QStyle::State_HasFocus))
        paintFocus(painter, option.rect, kAccent);
}

// The first state that holds wins, so a checked button looks the same while it is pressed. An
// auto-raised button at rest paints nothing and lets the bar beneath show through.
void drawToolButton(const QStyleOption& option, QPainter& painter)
{
    if (has(option, QStyle::State_On))
        paintBox(painter, option.rect, kSelection.darker(125), kAccent, 4);
    else if (has(option, QStyle::State_Sunken))
        paintBox(painter, option.rect, kWell, kOutline, 4);
    else if (has(option, QStyle::State_MouseOver) || !has(option, QStyle::State_AutoRaise))
        paintBox(painter, option.rect, kRaised.darker(115), kOutline, 4);
}

void drawIndicator(const QStyleOption& option, QPainter& painter, bool round)
{
    const bool on = has(option, QStyle::State_On);
    const QColor accent = has(option, QStyle::State_Enabled) ? kAccent : kDisabled;
    // A disabled box under the mouse takes the disabled colour here, since `accent` has been
    // swapped already.
    const QColor edge = on || has(option, QStyle::State_MouseOver) ? accent : kWire;
    const QRectF box = option.rect;
    if (round) {
        // A radius of the whole height is more than half the side; the rounding is capped at half,
        // which makes a circle of a square box. The dot inside is 7 smaller each way, so 14 pixels
        // leave a dot of 7.
        paintBox(painter, box, kWell, edge, box.height());
        if (on)
            paintBox(painter, box.adjusted(3.5, 3.5, -3.5, -3.5), accent, accent, box.height());
        return;
    }
    paintBox(painter, box, on ? accent : kWell, edge);
    if (on)
        stroke(painter, {{{-3.2, 0.2}, {-1, 2.6}, {3.4, -2.6}}}, box.center(), kTextOnAccent, 1.8);
}

void drawTab(const QStyleOption& option, QPainter& painter)
{
    const bool selected = has(option, QStyle::State_Selected);
    // The last column stays unpainted, as a gap to the next tab.
    const QRect tab = option.rect.adjusted(0, 0, -1, 0);
    if (selected || has(option, QStyle::State_MouseOver))
        painter.fillRect(tab, selected ? kGroup : kPanel.lighter(118));
    // QRect::bottom() is the last row inside the rectangle, so two rows from bottom() - 1 end
    // flush with it: a tab of 24 rows from 0 gets its line in rows 22 and 23.
    if (selected)
        painter.fillRect(QRect(tab.left(), tab.bottom() - 1, tab.width(), 2), kAccent);
    // Fusion draws no focus frame on a tab either, and the arrow keys of a focused bar change the page.
    if (selected && has(option, QStyle::State_HasFocus))
        paintFocus(painter, tab, kAccent);
}

void drawProgress(const QStyleOptionProgressBar& bar, QPainter& painter)
{
    // A busy bar has equal limits; it shows no filling, and the division below never meets a zero
    // range.
    if (bar.progress <= bar.minimum || bar.maximum <= bar.minimum)
        return;
    QRectF filled = QRectF(bar.rect).adjusted(2, 2, -2, -2);
    // The filling takes its share of the inset width: with limits 0 and 200, a progress of 50 and
    // a bar 104 wide, 100 * 50 / 200 gives 25. The limits are subtracted as qreal because the
    // difference of two far apart ints could overflow.
    filled.setWidth(filled.width() * (qreal(bar.progress) - bar.minimum) /
                    (qreal(bar.maximum) - bar.minimum));
    paintBox(painter, filled, kSelection.lighter(115), kSelection.lighter(115), 1.5);
}

void drawBar(const QRect& rect, QPainter& painter, const QColor& fill)
{
    painter.fillRect(rect, fill);
    // The shadow covers the lowest row of the fill, so the bar grows no taller by it.
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), kShadow);
}

/// The strokes of a title-bar button, around its centre.
QList<QPolygonF> titleBarGlyph(QStyle::SubControl button)
{
    switch (button) {
    case QStyle::SC_TitleBarCloseButton:
        // Two separate lines, since stroke() joins all the points of one polygon and would link
        // the ends of the cross.
        return {QList<QPointF>{{-3.5, -3.5}, {3.5, 3.5}}, QList<QPointF>{{3.5, -3.5}, {-3.5, 3.5}}};
    case QStyle::SC_TitleBarMinButton:
        return {QList<QPointF>{{-3.5, 3}, {3.5, 3}}};
    case QStyle::SC_TitleBarMaxButton:
        // A polygon made from a rectangle repeats its first corner at the end, which is what
        // closes the fourth side when drawn as a polyline.
        return {QPolygonF(QRectF(-3.5, -3.5, 7, 7))};
    default:
        // The restore sign: a whole box at the lower left, and of the one behind it only the top
        // and right edges that stand out, from (-1.5, -3.5) by way of (3.5, -3.5) to (3.5, 1.5).
        return {QPolygonF(QRectF(-3.5, -1.5, 5, 5)), {{{-1.5, -3.5}, {3.5, -3.5}, {3.5, 1.5}}}};
    }
}

/// A message box's sign: one character in a ring.
QIcon messageIcon(QChar mark, const QColor& colour)
{
    const auto paint = [=](QPainter& painter, int) {
        // The ring runs from 2 to 30, and a pen 2 wide adds 1 on either side, so it stays within
        // the 32 pixels of the picture.
        const QRectF ring(2, 2, 28, 28);
        painter.setPen(QPen(colour, 2));
        painter.drawEllipse(ring);
        paintText(painter, ring, mark, font(Font::Heading), colour);
    };
    return Image({32, 32}, 1, paint).icon();
}

/// The arrows of the button that shows what a tool bar or a menu bar has no room for: towards the end of the
/// bar, so leftwards in a right-to-left bar and downwards in an upright one.
QIcon extensionIcon(bool upright, Qt::LayoutDirection direction)
{
    const auto paint = [=](QPainter& painter, int) {
        // The arrows are turned around their own origin, before stroke() moves them to the
        // picture's middle at (8, 8). A quarter turn takes a tip at (4, 0) to (0, 4), which is
        // downwards; an upright bar ignores the layout direction.
        QTransform turn;
        if (upright)
            turn.rotate(90);
        else if (direction == Qt::RightToLeft)
            turn.scale(-1, 1);
        for (const qreal along : {-2.5, 2.5})
            stroke(painter, turn.map(QPolygonF{{{along - 1.5, -3}, {along + 1.5, 0}, {along - 1.5, 3}}}),
                   {8, 8}, kText, 1.5);
    };
    return Image({16, 16}, 1, paint).icon();
}

} // namespace

// The proxy makes and owns a Fusion style, which the QProxyStyle calls below end in. Fusion asks
// for its own parts through the proxy again, so they too reach these overrides.
PanelStyle::PanelStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

QPalette PanelStyle::standardPalette() const
{
    return theme::palette();
}

// The comparison below counts on the order of StandardPixmap, which begins with the title bar
// icons and ends them at SP_TitleBarContextHelpButton. A later icon, or a call with an option, is
// made anew and not kept.
QIcon PanelStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Only the title bars' icons, which every frame asks for: an icon of another size than its pictures can
    // look different by what was asked of it before, and a shared one would hand that on.
    if (option || icon > SP_TitleBarContextHelpButton)
        return makeIcon(icon, option, widget);
    // The direction and the theme name are in the key because either can change which icon is
    // right; after a change the next call makes a new entry. The widget is not, so the icon made
    // for the first asker serves the others.
    const auto key = std::tuple(icon, QGuiApplication::layoutDirection(), QIcon::themeName());
    auto found = m_icons.find(key);
    if (found == m_icons.end())
        found = m_icons.emplace(key, makeIcon(icon, option, widget)).first;
    return found->second;
}

QIcon PanelStyle::makeIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_MessageBoxQuestion || icon == SP_MessageBoxInformation)
        return messageIcon(icon == SP_MessageBoxQuestion ? '?' : 'i', kAccent);
    if (icon == SP_MessageBoxWarning || icon == SP_MessageBoxCritical)
        return messageIcon('!', kSecondAccent);
    if (icon == SP_TitleBarMenuButton)
        return images::find(images::kProductIcon).icon();
    // The toolkit's own arrows are dark, for light bars.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return extensionIcon(icon == SP_ToolBarVerticalExtensionButton,
                             option ? option->direction : QGuiApplication::layoutDirection());
    return QProxyStyle::standardIcon(icon, option, widget);
}

int PanelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_TitleBarHeight:
        return kTitleBarHeight;
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    // Both are added to the size of a tab's contents as a whole, not to each side: 16 leaves about
    // 8 to the left and 8 to the right.
    case PM_TabBarTabHSpace:
        return 16;
    case PM_TabBarTabVSpace:
        return 10;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int PanelStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* result) const
{
    switch (hint) {
    // Zero turns each of these off: no second, offset copy of disabled text, no icons on dialog
    // buttons, and no mask that would round the corners of a window whose frame is painted square.
    case SH_EtchDisabledText:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_WindowFrame_Mask:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

QRect PanelStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                 const QWidget* widget) const
{
    // Fusion's rectangle is moved, not worked out anew, so the frame and the contents of a group
    // box keep their places.
    const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    const bool groupTitle =
        control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox);
    return groupTitle ? rect.translated(kGroupTitleOffset) : rect;
}

// The elements named here read the option without a test, so it must not be null for them. Each
// case returns, and so Fusion draws nothing over or under it.
void PanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
        return drawPushButton(*option, *painter);
    case PE_PanelButtonTool:
        return drawToolButton(*option, *painter);
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        return drawIndicator(*option, *painter, element == PE_IndicatorRadioButton);
    case PE_FrameLineEdit:
        return paintFocus(*painter, option->rect, has(*option, State_HasFocus) ? kAccent : kOutline);
    case PE_FrameFocusRect:
        // Also after a click, since the keys then go there too.
        return paintFocus(*painter, option->rect, withAlpha(kFocus, 150));
    case PE_FrameGroupBox:
        return paintGroup(*painter, option->rect);
    case PE_Frame:
    case PE_FrameMenu:
    case PE_FrameTabWidget:
        // No brush, so only the edge is drawn and what already lies inside the frame stays
        // visible.
        return paintBox(*painter, option->rect, Qt::NoBrush, kOutline, 0);
    case PE_PanelMenu:
        return paintBox(*painter, option->rect, kGroup, kOutline, 0);
    case PE_PanelTipLabel:
        return paintBox(*painter, option->rect, kWell, kWire, 0);
    case PE_FrameWindow:
        return paintBox(*painter, option->rect, kPanel, has(*option, State_Active) ? kRaised : kGroup, 0);
    // Painting nothing is the purpose: passing these on would bring back Fusion's line under the
    // tabs and its frames around status bar items.
    case PE_FrameTabBarBase:
    case PE_FrameStatusBarItem:
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void PanelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    // Null when the option is of another kind; only the progress bar cases use it, and those that
    // need its values test it first.
    const auto* progress = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    switch (element) {
    case CE_TabBarTabShape:
        return drawTab(*option, *painter);
    case CE_ToolBar:
        return drawBar(option->rect, *painter, kPanel);
    case CE_HeaderSection:
        // The shadow fills the whole section and the bar then leaves out the last column, which
        // stays as the divider: of 80 columns, 79 are covered.
        painter->fillRect(option->rect, kShadow);
        return drawBar(option->rect.adjusted(0, 0, -1, 0), *painter, kGroup);
    case CE_HeaderEmptyArea:
        return drawBar(option->rect, *painter, kGroup);
    case CE_ProgressBarGroove:
        return paintWell(*painter, option->rect);
    case CE_ProgressBarContents:
        if (progress)
            drawProgress(*progress, *painter);
        return;
    case CE_ProgressBarLabel:
        if (progress)
            paintText(*painter, option->rect, progress->text, font(Font::Dialog), kText);
        return;
    case CE_ComboBoxLabel:
        if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option))
            return drawComboBoxLabel(*box, *painter, widget);
        // An option that is not a combo box's goes to Fusion as it came.
        [[fallthrough]];
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void PanelStyle::drawComboBoxLabel(const QStyleOptionComboBox& box, QPainter& painter,
                                   const QWidget* widget) const
{
    // A choice from outside, such as a port name of the system, may be far longer than the field: it loses
    // its middle as in the open list, rather than being cut through a letter at the field's edge.
    int room = subControlRect(CC_ComboBox, &box, SC_ComboBoxEditField, widget).width() - 2;
    // The icon takes its width and a gap of 4 from the text: a field of 120 leaves 118, and with
    // an icon 16 wide 98.
    if (!box.currentIcon.isNull())
        room -= box.iconSize.width() + 4;
    const QFontMetrics metrics = widget ? widget->fontMetrics() : painter.fontMetrics();
    // An editable box shows its text in a line edit, so there is nothing to shorten. The call
    // names QProxyStyle because the style's own drawControl() would lead back here without end.
    if (box.editable || metrics.horizontalAdvance(box.currentText) <= room)
        return QProxyStyle::drawControl(CE_ComboBoxLabel, &box, &painter, widget);
    // The caller's option is const and keeps the full text; only this copy is shortened.
    QStyleOptionComboBox shortened(box);
    shortened.currentText = metrics.elidedText(box.currentText, Qt::ElideMiddle, room);
    QProxyStyle::drawControl(CE_ComboBoxLabel, &shortened, &painter, widget);
}

void PanelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    const auto* titleBar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    // Both tests are needed: a title bar that comes with another kind of option has none of the
    // fields that drawTitleBar() reads, and is left to Fusion.
    if (control == CC_TitleBar && titleBar)
        drawTitleBar(*titleBar, *painter, widget);
    else if (control == CC_ScrollBar)
        drawScrollBar(*option, *painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void PanelStyle::drawScrollBar(const QStyleOptionComplex& option, QPainter& painter,
                               const QWidget* widget) const
{
    const auto part = [&](SubControl which) { return subControlRect(CC_ScrollBar, &option, which, widget); };
    painter.fillRect(option.rect, kWorkspace);

    const bool active = option.activeSubControls.testFlag(SC_ScrollBarSlider);
    const QColor thumb = active ? kWire : kRaised.lighter(110);
    // Inset by 2 on every side, the thumb is 8 wide in a bar of 12, and a radius of 3.5 nearly
    // rounds its ends off.
    paintBox(painter, part(SC_ScrollBarSlider).adjusted(2, 2, -2, -2), thumb, thumb, 3.5);

    // Points down, as y grows downwards. For a horizontal bar the turn by -90 takes the tip from
    // (0, 1.3) to (1.3, 0), to the right; the half turn further down gives the opposite arrow for
    // the other end.
    QPolygonF arrow{{{-2.5, -1.2}, {0, 1.3}, {2.5, -1.2}}};
    if (has(option, State_Horizontal))
        arrow = QTransform().rotate(-90).map(arrow);
    stroke(painter, arrow, centre(part(SC_ScrollBarAddLine)), kWire);
    stroke(painter, QTransform().rotate(180).map(arrow), centre(part(SC_ScrollBarSubLine)), kWire);
}

void PanelStyle::drawTitleBar(const QStyleOptionTitleBar& option, QPainter& painter,
                              const QWidget* widget) const
{
    // A window's frame repaints beneath its controls, and the title bar mostly lies elsewhere.
    if (!reaches(painter, option.rect))
        return;
    // A part that the window does not have comes back as a null rectangle, which the isValid()
    // tests below skip.
    const auto part = [&](SubControl which) {
        return option.subControls.testFlag(which) ? subControlRect(CC_TitleBar, &option, which, widget)
                                                  : QRect();
    };
    const bool active = option.titleBarState & State_Active;
    const QColor ink = active ? kText : kDisabled;
    // The ground goes first: paintFromPicture() serves the icon from a picture only where one
    // plain opaque colour lies beneath it.
    painter.fillRect(option.rect, active ? kRaised.darker(112) : kGroup);

    QFont bold = font(Font::Dialog);
    bold.setBold(true);
    paintText(painter, part(SC_TitleBarLabel).adjusted(7, 0, 0, 0), option.text, bold, ink, Qt::AlignLeft);
    // The icon is alike in every window's title bar, and costs more to draw than to place.
    if (const QRect menu = part(SC_TitleBarSysMenu); menu.isValid()) {
        const QIcon icon =
            option.icon.isNull() ? standardIcon(SP_TitleBarMenuButton, &option, widget) : option.icon;
        // Takes its painter as an argument because it may draw on the title bar or into a picture;
        // the coordinates are the same in both. The icon's cache key in the name gives each
        // different icon a picture of its own.
        const auto draw = [&](QPainter& on) { icon.paint(&on, menu); };
        // False on the first sight of this name and place in a round of painting, or where the
        // ground is not plain; nothing has been painted then, so the icon is drawn directly.
        if (!paintFromPicture(painter, menu, u"title bar icon %1"_s.arg(icon.cacheKey()), draw))
            draw(painter);
    }

    for (const auto button :
         {SC_TitleBarMinButton, SC_TitleBarNormalButton, SC_TitleBarMaxButton, SC_TitleBarCloseButton}) {
        const QRect rect = part(button);
        if (!rect.isValid())
            continue;
        // Painted before the strokes, which would otherwise vanish under the highlight.
        if (option.activeSubControls.testFlag(button))
            paintBox(painter, rect, kSelection, kSelection);
        for (const QPolygonF& line : titleBarGlyph(button))
            stroke(painter, line, centre(rect), ink);
    }
}
