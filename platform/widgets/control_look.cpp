#include "platform/widgets/control_look.h"

#include <QAbstractButton>
#include <QCache>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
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

bool ControlLook::paintValue(QPainter& painter, const QRectF& rect, const QString& text, const QColor& colour,
                             Qt::Alignment alignment)
{
    const bool complete = theme::paintText(painter, rect, text, m_widget.font(), colour, alignment);
    notePaintedValue(text, complete);
    return complete;
}

void ControlLook::notePaintedValue(const QString& text, bool complete)
{
    const QString elided = complete ? QString() : text;
    if (elided != m_elidedText && m_widget.toolTip() == m_elidedText)
        m_widget.setToolTip(elided);
    m_elidedText = elided;
}

namespace {

/// What a button face's paint gives besides the pixels beneath it.
struct FacePaintKey {
    QString legend;
    QFont font;
    QColor accent;
    QColor focus; ///< invalid without a focus frame
    QRect device;
    QImage::Format format = QImage::Format_Invalid;
    qreal ratio = 1;
    bool lit = false;
    bool pressed = false;
    bool hovered = false;
    bool enabled = true;
    bool operator==(const FacePaintKey&) const = default;
};

size_t qHash(const FacePaintKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.legend, key.device.x(), key.device.y(), key.device.width(), key.lit);
}

/// The pixels a face's paint found and left.
struct FacePaint {
    QImage beneath;
    QImage painted;
    bool complete = true;
};

/// In bytes: the most the kept paints take, about the buttons of one window at a pixel ratio of one.
constexpr qsizetype kKeptFaceBytes = 256 * 1024;

QCache<FacePaintKey, FacePaint>& keptFacePaints()
{
    static QCache<FacePaintKey, FacePaint> kept = [] {
        // The fonts go before the application that made them.
        qAddPostRoutine([] { kept.clear(); });
        return QCache<FacePaintKey, FacePaint>(kKeptFaceBytes);
    }();
    return kept;
}

} // namespace

void ControlLook::paintButtonFace(QAbstractButton& button, const QString& legend, const QColor& accent,
                                  bool locked, const QPaintEvent& event)
{
    QPainter painter(&button);
    const theme::ButtonState state{.lit = button.isChecked(),
                                   .pressed = button.isDown(),
                                   .hovered = button.underMouse(),
                                   .enabled = !locked && !looksDisabled(),
                                   .accent = accent};
    if (!m_image.isNull()) {
        const int wanted = (state.lit ? kImageOn : 0) + (state.enabled ? 0 : kImageDisabled);
        m_image.paint(painter, button.rect(), std::min(wanted, m_image.states() - 1));
        paintFocusFrame(painter);
        return;
    }
    const auto paint = [&] {
        theme::paintButton(painter, button.rect(), state);
        const bool complete =
            paintValue(painter, button.rect().adjusted(1, 0, -1, 0), legend, theme::legendColour(state));
        paintFocusFrame(painter);
        return complete;
    };
    const std::optional<QRect> device = wholePaintOnImage(painter, button, event);
    if (!device) {
        paint();
        return;
    }
    const auto& target = *static_cast<const QImage*>(painter.paintEngine()->paintDevice());
    const qreal ratio = painter.deviceTransform().m11();
    FacePaintKey key{.legend = legend,
                     .font = m_widget.font(),
                     .accent = accent,
                     .focus = m_focusRect && m_widget.hasFocus() ? m_focusColour : QColor(),
                     .device = *device,
                     .format = target.format(),
                     .ratio = ratio,
                     .lit = state.lit,
                     .pressed = state.pressed,
                     .hovered = state.hovered,
                     .enabled = state.enabled};
    QImage beneath = target.copy(*device);
    auto& kept = keptFacePaints();
    if (const FacePaint* face = kept.object(key); face && face->beneath == beneath) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(), face->painted);
        notePaintedValue(legend, face->complete);
        return;
    }
    const bool complete = paint();
    QImage painted = target.copy(*device);
    painted.setDevicePixelRatio(ratio);
    const qsizetype bytes = beneath.sizeInBytes() + painted.sizeInBytes();
    kept.insert(std::move(key), new FacePaint{std::move(beneath), std::move(painted), complete}, bytes);
}

int ControlLook::wheelSteps(const QWheelEvent& event)
{
    m_wheelAngle += event.angleDelta().y();
    const int steps = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
    m_wheelAngle %= QWheelEvent::DefaultDeltasPerStep;
    return steps;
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

std::optional<QRect> wholePaintOnImage(QPainter& painter, const QWidget& widget, const QPaintEvent& event)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image || painter.hasClipping() ||
        event.region() != QRegion(widget.rect()))
        return std::nullopt;
    const QTransform& transform = painter.deviceTransform();
    const auto whole = [](qreal value) { return value == std::floor(value); };
    const qreal ratio = transform.m11();
    const QRect device = transform.mapRect(QRectF(widget.rect())).toRect();
    if (painter.worldTransform().type() > QTransform::TxTranslate || transform.type() > QTransform::TxScale ||
        transform.m22() != ratio || ratio < 1 || !whole(ratio) || !whole(transform.dx()) ||
        !whole(transform.dy()) || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || device.isEmpty() ||
        !static_cast<const QImage*>(engine->paintDevice())->rect().contains(device))
        return std::nullopt;
    return device;
}
