/*
 * Draws a knob and turns pointer movements into changes of its value. A press starts a drag, each
 * move passes on the part of the range it stands for, and the release ends the drag; RangeControl
 * holds the value meanwhile. Painting takes a frame of the combined image if there is one, or else
 * draws track, value arc, cap and pointer in the coordinates that placeKnob() sets up. The track
 * comes from a cache shared by the knobs when the painter's pixels allow it. The drag mode is
 * shared by them too.
 */
#include "platform/widgets/controls/dial.h"

#include <QCache>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QToolTip>

#include <atomic>
#include <cmath>

namespace {

// Degrees, counter-clockwise from three o'clock.
constexpr qreal kStartAngle = 225;
constexpr qreal kSweep = 270;
// QPainter::drawArc() takes its angles in sixteenths of a degree.
constexpr int kArcUnitsPerDegree = 16;

constexpr qreal kPixelsForWholeRange = 160;
/// Closer to the centre than this, the pointer's angle is mostly noise.
constexpr qreal kDeadRadius = 3;

// The knob is drawn on a square of this side, around the origin.
constexpr qreal kSide = 26;
// With half of the track's pen width, 11.4 + 1.4 = 12.8, the arc stays within the 13 units from
// the centre to the edge.
constexpr qreal kArcRadius = 11.4;
constexpr qreal kCapRadius = 8;

// Read at every pointer move, so a change takes effect even during a drag.
std::atomic<bool> verticalDials = false;

// Position 0 is at 225 degrees, lower left; 0.5 is at 90, straight up; 1 is at -45, lower right.
qreal angleAt(qreal position)
{
    return kStartAngle - kSweep * position;
}

// Expects from <= to. The negative span runs clockwise, and at least one unit is drawn, so an arc
// of no length still shows as a dot.
void paintArc(QPainter& painter, qreal from, qreal to, const QColor& colour, qreal width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(-kArcRadius, -kArcRadius, 2 * kArcRadius, 2 * kArcRadius),
                    qRound(angleAt(from) * kArcUnitsPerDegree),
                    std::max(1, qRound((to - from) * kSweep * kArcUnitsPerDegree)) * -1);
}

/// The track of a knob, drawn once for each size of widget and pixel ratio. Its thick line is filled in one
/// pass, so that a picture of it, placed on whole device pixels, gives the very pixels that drawing it gives.
struct TrackKey {
    QSize size;
    qreal ratio = 1;
    bool operator==(const TrackKey&) const = default;
};

// QCache finds this by argument-dependent lookup. It must use nothing that operator== leaves out,
// or equal keys could hash differently.
size_t qHash(const TrackKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.ratio);
}

/// In bytes: the most the pictures take. Knobs come in a few sizes.
constexpr int kKeptTrackBytes = 256 * 1024;

// Moves the origin to the widget's centre before scaling, since the centre is in widget pixels. A
// widget of 52 by 60 is scaled by 52 / 26 = 2.
void placeKnob(QPainter& painter, QSizeF size)
{
    const qreal scale = std::min(size.width(), size.height()) / kSide;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(QPointF(), size).center());
    painter.scale(scale, scale);
}

void drawTrack(QPainter& painter)
{
    paintArc(painter, 0, 1, theme::kWell, 2.8);
}

/// The device's pixel ratio, when the painter only moves the widget by whole device pixels and scales it by a
/// whole ratio; otherwise 0.
qreal wholePixelRatio(QPainter& painter)
{
    const QTransform& transform = painter.deviceTransform();
    const qreal ratio = transform.m11();
    const auto whole = [](qreal value) { return value == std::floor(value); };
    // A ratio of 2 at the offset (10, 4) passes. A ratio of 1.5 or an offset of 10.5 does not, as
    // the picture would then be resampled and its edges would blur.
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster ||
        painter.worldTransform().type() > QTransform::TxTranslate || transform.type() > QTransform::TxScale ||
        transform.m22() != ratio || ratio < 1 || !whole(ratio) || !whole(transform.dx()) ||
        !whole(transform.dy()) || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    return ratio;
}

const QImage& trackOf(const TrackKey& key)
{
    // The cost of a picture is its size in bytes: a knob of 40 by 40 at ratio 2 takes 80 * 80 * 4
    // = 25600, so ten of them fit.
    static QCache<TrackKey, QImage> kept(kKeptTrackBytes);
    if (const QImage* image = kept.object(key))
        return *image;
    auto* image = new QImage(key.size * key.ratio, QImage::Format_ARGB32_Premultiplied);
    // From here on the painter works in widget coordinates, so placeKnob() gets the same size as
    // on the widget itself.
    image->setDevicePixelRatio(key.ratio);
    image->fill(Qt::transparent);
    QPainter painter(image);
    placeKnob(painter, key.size);
    drawTrack(painter);
    painter.end();
    kept.insert(key, image, int(image->sizeInBytes()));
    return *image;
}

} // namespace

CDial::CDial(QWidget* parent, const QString& name)
    : QDial(parent), RangeControl(static_cast<QDial&>(*this), name)
{}

void CDial::setVerticalMode(bool vertical)
{
    verticalDials = vertical;
}

bool CDial::verticalMode()
{
    return verticalDials;
}

bool CDial::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !m_numberToolTip)
        return QDial::event(event);
    showValueTip();
    return true;
}

void CDial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (const Image& image = combinedImage(); image.isNull()) {
        paintKnob(painter);
    } else {
        // With 101 states, position 0.5 shows frame 50 and position 1 the last one, frame 100.
        image.paint(painter, rect(), qRound(position() * (image.states() - 1)));
        paintFocusFrame(painter);
    }
}

void CDial::paintKnob(QPainter& painter) const
{
    if (const qreal ratio = wholePixelRatio(painter); ratio > 0) {
        // Drawn before placeKnob(), because the picture covers the widget in its own coordinates.
        // Both branches leave the painter in knob coordinates for what follows.
        painter.drawImage(QPointF(), trackOf({size(), ratio}));
        placeKnob(painter, size());
    } else {
        placeKnob(painter, size());
        drawTrack(painter);
    }
    // The arc grows from the origin in either direction: with an origin of 0.5, position 0.25
    // fills from 0.25 to 0.5.
    paintArc(painter, std::min(origin(), position()), std::max(origin(), position()), barColour(), 2.1);

    const QColor face = theme::kRaised.lighter(isEnabled() && underMouse() ? 125 : 100);
    QLinearGradient shading(0, -kCapRadius, 0, kCapRadius);
    shading.setColorAt(0, face.lighter(145));
    shading.setColorAt(1, face.darker(125));
    painter.setBrush(shading);
    painter.setPen(QPen(hasFocus() ? focusColor() : theme::kShadow, 1));
    painter.drawEllipse(QPointF(), kCapRadius, kCapRadius);

    const QColor pointer = isLocked() || looksDisabled() ? theme::kDisabled.lighter(120) : theme::kText;
    // A unit vector with y pointing down, as on the screen: 90 degrees gives (0, -1).
    const QPointF direction = QLineF::fromPolar(1, angleAt(position())).p2();
    painter.setPen(QPen(pointer, 1.7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(direction * 2.5, direction * (kCapRadius - 1.6));
}

void CDial::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    // The press only notes where the turn starts; the value stays until the pointer moves.
    m_pointer = event->position();
    beginDrag();
    showValueTip();
}

void CDial::mouseMoveEvent(QMouseEvent* event)
{
    if (!isDragging())
        return;
    // Over a span of 127, one pixel in vertical mode is 127 / 160 = 0.79 of a step. dragBy() adds
    // up such fractions, so a slow drag is not lost to rounding.
    dragBy(turnBetween(m_pointer, event->position()) * span());
    m_pointer = event->position();
    showValueTip();
}

void CDial::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        endDrag();
}

void CDial::wheelEvent(QWheelEvent* event)
{
    stepByWheel(*event);
    showValueTip();
}

void CDial::keyPressEvent(QKeyEvent* event)
{
    QDial::keyPressEvent(event);
    if (event->isAccepted())
        showValueTip();
}

qreal CDial::turnBetween(QPointF from, QPointF to) const
{
    // Right and up both raise the value, y growing downwards: 10 pixels right and 30 up give (10 +
    // 30) / 160 = 0.25 of the range.
    if (verticalMode())
        return ((to - from).x() - (to - from).y()) / kPixelsForWholeRange;
    const QPointF centre = QRectF(rect()).center();
    const QLineF before(centre, from);
    const QLineF after(centre, to);
    if (before.length() < kDeadRadius || after.length() < kDeadRadius)
        return 0;
    // Clockwise is positive. remainder() takes the short way across three o'clock: from 10 to 350
    // degrees is -340 before the angles are subtracted the other way round, and comes out as a
    // turn of 20, not a jump back.
    return std::remainder(before.angle() - after.angle(), 360) / kSweep;
}

void CDial::showValueTip()
{
    if (!m_numberToolTip || !isVisible())
        return;
    // Called after the value has been changed, so that valueText() already gives the new text.
    const QString text = accessibleName().isEmpty() ? valueText() : accessibleName() + ": " + valueText();
    QToolTip::showText(mapToGlobal(QPoint(width(), 0)), text, this);
}
