#include "platform/widgets/control_look.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Added to the state of a button's image.
constexpr int kImageOn = 1;
constexpr int kImageDisabled = 2;
/// What setTextColor() sets: both text roles, in every group.
constexpr std::array kColourGroups{QPalette::Active, QPalette::Inactive, QPalette::Disabled};
constexpr std::array kTextRoles{QPalette::WindowText, QPalette::Text};

} // namespace

ControlLook::ControlLook(QWidget* widget, theme::Font font, const QColor& textColour) : m_widget(*widget)
{
    m_widget.setFont(theme::font(font));
    m_widget.setAttribute(Qt::WA_Hover);
    setTextColor(m_widget, textColour);
}

void ControlLook::setFocusColor(const QColor& colour)
{
    m_focusColour = colour;
    m_widget.update();
}

void ControlLook::setEnableFocusRect(bool enable)
{
    m_focusRect = enable;
    m_widget.update();
}

void ControlLook::setGreyOnDisable(bool grey)
{
    m_greyOnDisable = grey;
    m_widget.update();
}

void ControlLook::setCombinedImage(const Image& image)
{
    m_image = image;
    m_widget.update();
}

bool ControlLook::looksDisabled() const
{
    return m_greyOnDisable && !m_widget.isEnabled();
}

QColor ControlLook::valueColour(bool locked) const
{
    return locked || looksDisabled() ? theme::kDisabled : m_widget.palette().color(QPalette::WindowText);
}

void ControlLook::paintFocusFrame(QPainter& painter) const
{
    if (m_focusRect && m_widget.hasFocus())
        theme::paintFocus(painter, m_widget.rect(), m_focusColour);
}

void ControlLook::paintValue(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour,
                             Qt::Alignment alignment)
{
    const bool complete = theme::paintText(painter, rect, text, m_widget.font(), colour, alignment);
    const QString elided = complete ? QString() : text;
    if (elided != m_elidedText && m_widget.toolTip() == m_elidedText)
        m_widget.setToolTip(elided);
    m_elidedText = elided;
}

void ControlLook::paintButtonFace(QAbstractButton& button, const QString& legend, const QColor& accent,
                                  bool locked)
{
    QPainter painter(&button);
    const theme::ButtonState state{.lit = button.isChecked(),
                                   .pressed = button.isDown(),
                                   .hovered = button.underMouse(),
                                   .enabled = !locked && !looksDisabled(),
                                   .accent = accent};
    if (m_image.isNull()) {
        theme::paintButton(painter, button.rect(), state);
        paintValue(painter, button.rect().adjusted(1, 0, -1, 0), legend, theme::legendColour(state));
    } else {
        const int wanted = (state.lit ? kImageOn : 0) + (state.enabled ? 0 : kImageDisabled);
        m_image.paint(painter, button.rect(), std::min(wanted, m_image.states() - 1));
    }
    paintFocusFrame(painter);
}

ControlLook::WheelTurn ControlLook::wheelTurn(const QWheelEvent& event)
{
    QPoint angle = event.angleDelta();
    // On X11 the toolkit turns the wheel sideways while Alt is held, which here would turn a control down as
    // the wheel turns up; Alt changes nothing here.
    static const bool altTurnsSideways = QGuiApplication::platformName() == u"xcb";
    if (altTurnsSideways && event.modifiers().testFlag(Qt::AltModifier))
        angle = angle.transposed();
    const bool sideways = std::abs(qint64(angle.x())) > std::abs(qint64(angle.y()));
    // The toolkit counts a turn to the right as negative.
    qint64 delta = sideways ? -qint64(angle.x()) : angle.y();
    if (event.inverted())
        delta = -delta;
    qint16& kept = sideways ? m_sidewaysAngle : m_wheelAngle;
    const bool turnedBack = (kept < 0 && delta > 0) || (kept > 0 && delta < 0);
    const qint64 total = (turnedBack ? 0 : kept) + delta;
    kept = qint16(total % QWheelEvent::DefaultDeltasPerStep);
    // Less than a notch is kept, so the notches of one event fit the event's own angle.
    return {int(total / QWheelEvent::DefaultDeltasPerStep), sideways};
}

void nameUnlessEmpty(QWidget& widget, const QString& name)
{
    if (!name.isEmpty())
        widget.setObjectName(name);
}

namespace {

/// One brush a colour for every text colour set: thousands of controls share a handful of colours, and a
/// brush of its own for each role of each control would be a copy of the same few bytes.
const QBrush& sharedBrush(const QColor& colour)
{
    static std::vector<QBrush> brushes;
    const auto found =
        std::ranges::find_if(brushes, [&](const QBrush& brush) { return brush.color() == colour; });
    return found != brushes.end() ? *found : brushes.emplace_back(colour);
}

/// A palette that setTextColor() made, and the palette it was made from.
struct KeptPalette {
    QPalette from;
    QColor colour;
    QPalette made;
};

/// The palette that giving `shown` the text colour `brush` makes. The controls of a page share a few parent
/// palettes and colours, so the last few are kept: setting the brushes copies and compares a whole palette
/// each time. A kept one is taken only for a palette with the very same brushes and the same roles set, so
/// it is the palette the setting would make; the widget still resolves it against its parent.
const QPalette& madePalette(const QPalette& shown, const QBrush& brush)
{
    constexpr std::size_t kKept = 8;
    static std::vector<KeptPalette> kept = [] {
        // Palettes go before the application that made them.
        qAddPostRoutine([] { kept.clear(); });
        return std::vector<KeptPalette>();
    }();
    const QColor& colour = brush.color();
    const auto found = std::ranges::find_if(kept, [&](const KeptPalette& entry) {
        return entry.colour == colour && entry.from.resolveMask() == shown.resolveMask() &&
               entry.from == shown;
    });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().made;
    }
    QPalette made = shown;
    for (const QPalette::ColorRole role : kTextRoles)
        made.setBrush(role, brush);
    if (kept.size() >= kKept)
        kept.pop_back();
    kept.insert(kept.begin(), {shown, colour, std::move(made)});
    return kept.front().made;
}

} // namespace

void setTextColor(QWidget& widget, const QColor& colour)
{
    // Each voice load sets the colours again: a palette that has them already in every group stays as it is.
    const QPalette& shown = widget.palette();
    const QBrush& brush = sharedBrush(colour);
    const bool set = std::ranges::all_of(kColourGroups, [&](QPalette::ColorGroup group) {
        return std::ranges::all_of(kTextRoles, [&](QPalette::ColorRole role) {
            return shown.isBrushSet(group, role) && shown.brush(group, role) == brush;
        });
    });
    if (set)
        return;
    QPalette palette = madePalette(shown, brush);
    palette.setCurrentColorGroup(shown.currentColorGroup());
    widget.setPalette(palette);
}
