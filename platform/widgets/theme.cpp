#include "platform/widgets/theme.h"

#include "platform/widgets/panel_style.h"

#include <QApplication>
#include <QCache>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace theme {
namespace {

constexpr int kSmallestPixelSize = 8;
constexpr qreal kGroupRadius = 4;
constexpr qreal kTitleIndent = 6;

QFont sans(int pixelSize, QFont::Weight weight = QFont::Normal, qreal letterSpacing = 0)
{
    QFont result(QStringLiteral("Liberation Sans"));
    result.setPixelSize(pixelSize);
    result.setWeight(weight);
    // Full hinting would change the widths of small texts from one pixel ratio to the next.
    result.setHintingPreference(QFont::PreferVerticalHinting);
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    if (letterSpacing > 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

/// How paintText() sets a text in a font and a width. Working it out shapes the text several times, which
/// cost more than drawing it; the same texts come back at every paint, so the last few are kept.
struct TextSetting {
    QFont font; ///< shrunk to fit
    qreal capHeight = 0;
    QStringList lines; ///< elided where even the smallest size is too wide
    QList<qreal> advances;
    QList<QList<QGlyphRun>>
        glyphs; ///< each line's, placed from its start on the baseline; set at a second paint
    bool painted = false;
    bool complete = true;
};

struct TextSettingKey {
    QString text;
    QFont font;
    qreal width = 0;
    bool operator==(const TextSettingKey&) const = default;
};

size_t qHash(const TextSettingKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width);
}

/// Enough for the texts of every open window; a setting takes well under a kilobyte.
constexpr int kKeptTextSettings = 4096;

qreal widestLine(const QStringList& lines, const QFontMetricsF& metrics)
{
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QList<QGlyphRun> glyphRunsOf(const QString& line, const QFont& font)
{
    QTextLayout layout(line, font);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    layout.endLayout();
    if (!laid.isValid())
        return {};
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() -= laid.ascent();
        run.setPositions(positions);
    }
    return runs;
}

TextSetting settingOf(const QString& text, QFont font, qreal width)
{
    TextSetting setting;
    setting.lines = text.split(u'\n');
    while (font.pixelSize() > kSmallestPixelSize && widestLine(setting.lines, QFontMetricsF(font)) > width)
        font.setPixelSize(font.pixelSize() - 1);
    const QFontMetricsF metrics(font);
    setting.font = font;
    setting.capHeight = metrics.capHeight();
    for (QString& line : setting.lines) {
        qreal advance = metrics.horizontalAdvance(line);
        if (advance > width) {
            line = metrics.elidedText(line, Qt::ElideRight, width);
            advance = metrics.horizontalAdvance(line);
            setting.complete = false;
        }
        setting.advances.append(advance);
    }
    return setting;
}

TextSetting& textSetting(const QString& text, const QFont& font, qreal width)
{
    static QCache<TextSettingKey, TextSetting> kept = [] {
        // The fonts go before the application that made them.
        qAddPostRoutine([] { kept.clear(); });
        return QCache<TextSettingKey, TextSetting>(kKeptTextSettings);
    }();
    TextSettingKey key{text, font, width};
    if (TextSetting* setting = kept.object(key))
        return *setting;
    auto* setting = new TextSetting(settingOf(text, font, width));
    kept.insert(std::move(key), setting);
    return *setting;
}

/// A box's outline as a picture, for a size in device pixels, a colour, a corner and a pixel ratio. Drawing
/// the antialiased outline costs many times what filling the box does, and the same few sizes come back. At a
/// pixel ratio of one the outline is drawn as thin lines that blend some corner pixels twice, which a picture
/// cannot repeat to the last shade, so there the box is always drawn.
struct OutlineKey {
    QSize size;
    QRgb colour = 0;
    qreal radius = 0;
    qreal ratio = 1;
    bool operator==(const OutlineKey&) const = default;
};

size_t qHash(const OutlineKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.colour, key.radius, key.ratio);
}

/// Larger boxes, such as groups, are few and would take much room.
constexpr int kLargestKeptOutline = 128 * 64;
/// In bytes: the most the pictures take.
constexpr int kKeptOutlineBytes = 1 << 20;

void drawBox(QPainter& painter, const QRectF& rect, const QBrush& fill, const QPen& pen, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

/// Whether the painter draws `rect` onto whole device pixels of a raster, at a whole scale and without
/// blending in anything but the plain way; then a picture drawn there gives the very pixels that drawing
/// would.
bool onWholePixels(QPainter& painter, const QRectF& rect, qreal& ratio)
{
    const QTransform& transform = painter.deviceTransform();
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster ||
        painter.worldTransform().type() > QTransform::TxTranslate || transform.type() > QTransform::TxScale ||
        transform.m11() != transform.m22() || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    ratio = transform.m11();
    const QRectF device = transform.mapRect(rect);
    const auto whole = [](qreal value) { return value == std::floor(value); };
    return ratio >= 2 && whole(ratio) && whole(device.left()) && whole(device.top()) &&
           whole(device.width()) && whole(device.height()) &&
           device.width() * device.height() <= kLargestKeptOutline;
}

/// How far a quarter circle's control points lie along its tangents, as QPainter rounds a rectangle's
/// corners.
constexpr qreal kKappa = 0.5522847498;
/// Smaller corners and boxes are drawn whole: the parts were not found to match there.
constexpr qreal kLeastPartedRadius = 2;
constexpr int kLeastStraightRun = 5;

/// The side of the square at each corner of a box that holds all of the corner's rounding.
int cornerSide(qreal radius)
{
    return int(std::ceil(radius)) + 2;
}

/// Whether paintBoxInParts() gives the pixels of drawing the box whole: at a pixel ratio of one, on whole
/// pixels, with corners and straight runs large enough.
bool onWholeOne(QPainter& painter, const QRectF& rect, qreal radius)
{
    const QTransform& transform = painter.deviceTransform();
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster ||
        transform.type() > QTransform::TxTranslate || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.hasClipping())
        return false;
    const QRectF device = transform.mapRect(rect);
    const auto whole = [](qreal value) { return value == std::floor(value); };
    const int corner = cornerSide(radius);
    return radius >= kLeastPartedRadius && whole(device.left()) && whole(device.top()) &&
           whole(device.width()) && whole(device.height()) &&
           device.width() >= 2 * corner + kLeastStraightRun &&
           device.height() >= 2 * corner + kLeastStraightRun;
}

void strokeClipped(QPainter& painter, const QPainterPath& path, const QPen& pen, const QRect& clip)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(clip);
    painter.strokePath(path, pen);
    painter.restore();
}

/// At a pixel ratio of one a box's outline is drawn as thin lines: the straight runs come out as whole pixels
/// in the outline's colour, and only the corners need the antialiased line, which costs for every pixel it
/// passes. So the runs are filled and each corner is drawn alone, clipped to its square.
void paintBoxInParts(QPainter& painter, const QRectF& rect, const QBrush& fill, const QColor& outline,
                     qreal radius)
{
    if (fill.style() != Qt::NoBrush)
        drawBox(painter, rect, fill, Qt::NoPen, radius);
    const int corner = cornerSide(radius);
    const QRect r = rect.toRect();
    painter.fillRect(QRect(r.left() + corner, r.top(), r.width() - 2 * corner, 1), outline);
    painter.fillRect(QRect(r.left() + corner, r.bottom(), r.width() - 2 * corner, 1), outline);
    painter.fillRect(QRect(r.left(), r.top() + corner, 1, r.height() - 2 * corner), outline);
    painter.fillRect(QRect(r.right(), r.top() + corner, 1, r.height() - 2 * corner), outline);

    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal x1 = box.left(), x2 = box.right(), y1 = box.top(), y2 = box.bottom();
    // Each corner's line runs on past its square, so that the line's ends fall outside the clip.
    const qreal stub = corner + 2;
    const qreal k = (1 - kKappa) * radius;
    const QPen pen(outline, 1);
    // The top right corner.
    QPainterPath path;
    path.moveTo(x2 - radius - stub, y1);
    path.lineTo(x2 - radius, y1);
    path.cubicTo(x2 - k, y1, x2, y1 + k, x2, y1 + radius);
    path.lineTo(x2, y1 + radius + stub);
    strokeClipped(painter, path, pen, QRect(QPoint(r.right() - corner + 1, r.top()), QSize(corner, corner)));
    // The bottom right.
    path.clear();
    path.moveTo(x2, y2 - radius - stub);
    path.lineTo(x2, y2 - radius);
    path.cubicTo(x2, y2 - k, x2 - k, y2, x2 - radius, y2);
    path.lineTo(x2 - radius - stub, y2);
    strokeClipped(painter, path, pen,
                  QRect(QPoint(r.right() - corner + 1, r.bottom() - corner + 1), QSize(corner, corner)));
    // The bottom left.
    path.clear();
    path.moveTo(x1 + radius + stub, y2);
    path.lineTo(x1 + radius, y2);
    path.cubicTo(x1 + k, y2, x1, y2 - k, x1, y2 - radius);
    path.lineTo(x1, y2 - radius - stub);
    strokeClipped(painter, path, pen,
                  QRect(QPoint(r.left(), r.bottom() - corner + 1), QSize(corner, corner)));
    // The top left.
    path.clear();
    path.moveTo(x1, y1 + radius + stub);
    path.lineTo(x1, y1 + radius);
    path.cubicTo(x1, y1 + k, x1 + k, y1, x1 + radius, y1);
    path.lineTo(x1 + radius + stub, y1);
    strokeClipped(painter, path, pen, QRect(r.topLeft(), QSize(corner, corner)));
}

const QImage& outlineOf(const OutlineKey& key)
{
    static QCache<OutlineKey, QImage> kept(kKeptOutlineBytes);
    if (const QImage* image = kept.object(key))
        return *image;
    auto* image = new QImage(key.size, QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(key.ratio);
    image->fill(Qt::transparent);
    QPainter painter(image);
    drawBox(painter, QRectF(QPointF(), key.size / key.ratio), Qt::NoBrush,
            QPen(QColor::fromRgba(key.colour), 1), key.radius);
    painter.end();
    kept.insert(key, image, int(image->sizeInBytes()));
    return *image;
}

/// Draws a box at a pixel ratio of one the way paintBox() does there.
void drawBoxAtOne(QPainter& painter, const QRectF& rect, const QBrush& fill, const QColor& outline,
                  qreal radius)
{
    if (onWholeOne(painter, rect, radius))
        return paintBoxInParts(painter, rect, fill, outline, radius);
    drawBox(painter, rect, fill, QPen(outline, 1), radius);
}

/// A small box as it comes out drawn on a plain opaque ground, with a pixel of that ground around it. The
/// pixels of a plain fill and outline depend on where the box lies in the painter's coordinates, not on where
/// those lie on the device. A gradient's shades also follow where it lies on the device, by a step here and
/// there, so a gradient is always drawn.
struct PlainBoxKey {
    QRectF rect;
    qreal radius = 0;
    QBrush fill;
    QRgb outline = 0;
    uint ground = 0;
    QPointF brushOrigin;
    QImage::Format format = QImage::Format_Invalid;
    bool operator==(const PlainBoxKey&) const = default;
};

size_t qHash(const PlainBoxKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.rect.top(), key.rect.width(), key.rect.height(), key.radius,
                      key.fill.color().rgba(), int(key.fill.style()), key.outline, key.ground,
                      int(key.format));
}

/// In device pixels: wells, grooves and focus frames, not groups.
constexpr int kLargestPlainBox = 80 * 40;
/// In bytes: the most the pictures take, a few of them. The many controls of a window that repeat a box are
/// mostly of a few kinds, such as the text sliders and faders of a detail dialog.
constexpr int kKeptPlainBoxBytes = 32 * 1024;
/// The boxes last seen, of which a second one gets a picture: most boxes of a window come once, and a picture
/// for each would only push out the pictures of those that repeat.
constexpr int kSeenPlainBoxes = 64;

/// Whether every pixel of `area` is `ground`.
bool allOf(const QImage& image, const QRect& area, uint ground)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const uint*>(image.constScanLine(y)) + area.left();
        if (!std::all_of(line, line + area.width(), [ground](uint pixel) { return pixel == ground; }))
            return false;
    }
    return true;
}

/// A raster image on which every pixel that the painter may change within an area is one opaque colour, while
/// the painter places whole pixels plainly: what is drawn there then comes out as on a picture filled with
/// that colour, since a pixel comes out of its colour before and what covers it alone. The area is in device
/// pixels.
struct PlainGround {
    uint colour = 0;
    QImage::Format format = QImage::Format_Invalid;
    QRect area;
};

std::optional<PlainGround> plainGroundOf(QPainter& painter, const QRectF& around)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return std::nullopt;
    const auto& target = *static_cast<const QImage*>(engine->paintDevice());
    const QTransform& transform = painter.deviceTransform();
    const auto whole = [](qreal value) { return value == std::floor(value); };
    if ((target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied) ||
        transform.type() > QTransform::TxTranslate || !whole(transform.dx()) || !whole(transform.dy()) ||
        painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.hasClipping())
        return std::nullopt;
    const QRect area = transform.mapRect(around).toRect();
    QRect checked = area & target.rect();
    if (const QRegion clip = engine->systemClip(); !clip.isEmpty())
        checked &= clip.boundingRect();
    if (checked.isEmpty())
        return std::nullopt;
    const uint ground = reinterpret_cast<const uint*>(target.constScanLine(checked.top()))[checked.left()];
    if (qAlpha(ground) != 255 || !allOf(target, checked, ground))
        return std::nullopt;
    return PlainGround{ground, target.format(), area};
}

/// What `draw` paints within `around`, on the ground.
QImage* pictureOn(const PlainGround& ground, const QRectF& around, const std::function<void(QPainter&)>& draw)
{
    auto* made = new QImage(ground.area.size(), ground.format);
    made->fill(ground.colour);
    QPainter drawing(made);
    drawing.translate(-around.topLeft());
    draw(drawing);
    drawing.end();
    return made;
}

/// Has `clear` run once the current round of painting is over: what a window's paint shares is shared within
/// it, and no memory stays taken once it is done. Asked again within the round, it does nothing more.
void clearAfterRound(bool& pending, void (*clear)())
{
    if (!std::exchange(pending, true)) {
        QTimer::singleShot(0, [&pending, clear] {
            clear();
            pending = false;
        });
    }
}

/// Paints a box at a pixel ratio of one from a picture, when everything that drawing it could change is one
/// plain colour (PlainGround). The wells, grooves and frames of a window's controls start at their widgets'
/// left edges and share a few sizes and colours, so one picture serves many of them; drawing a small rounded
/// box costs many times what placing its picture does. A box further inside its widget, such as a key, lies
/// at a place of its own and is always drawn. False when the box was not painted.
bool paintPlainBox(QPainter& painter, const QRectF& rect, const QBrush& fill, const QColor& outline,
                   qreal radius)
{
    const auto whole = [](qreal value) { return value == std::floor(value); };
    if (rect.left() != 0 || !whole(rect.top()) || !whole(rect.width()) || !whole(rect.height()) ||
        rect.width() * rect.height() > kLargestPlainBox ||
        (fill.style() != Qt::NoBrush && fill.style() != Qt::SolidPattern))
        return false;
    // All that drawing could change, and where it may change anything.
    const QRectF around = rect.adjusted(-1, -1, 1, 1);
    const std::optional<PlainGround> ground = plainGroundOf(painter, around);
    if (!ground)
        return false;

    static QCache<PlainBoxKey, QImage> kept(kKeptPlainBoxBytes);
    static QCache<PlainBoxKey, bool> seen(kSeenPlainBoxes);
    static bool forgetting = false;
    const auto forget = [] {
        kept.clear();
        seen.clear();
    };
    // Brushes go before the application that made them.
    [[maybe_unused]] static const bool cleared = (qAddPostRoutine(forget), true);
    clearAfterRound(forgetting, forget);
    PlainBoxKey key{rect,          radius, fill, outline.rgba(), ground->colour, painter.brushOrigin(),
                    ground->format};
    if (const QImage* picture = kept.object(key)) {
        painter.drawImage(around.topLeft(), *picture);
        return true;
    }
    if (!seen.remove(key)) {
        seen.insert(std::move(key), new bool(true));
        return false;
    }
    QImage* made = pictureOn(*ground, around, [&](QPainter& drawing) {
        drawing.setBrushOrigin(key.brushOrigin);
        drawBoxAtOne(drawing, rect, fill, outline, radius);
    });
    painter.drawImage(around.topLeft(), *made);
    kept.insert(std::move(key), made, int(made->sizeInBytes()));
    return true;
}

/// A picture of paintFromPicture(): what it shows, where and on what.
struct PictureKey {
    QString name;
    QRect rect;
    uint ground = 0;
    QImage::Format format = QImage::Format_Invalid;
    bool operator==(const PictureKey&) const = default;
};

size_t qHash(const PictureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.rect.x(), key.rect.y(), key.rect.width(), key.rect.height(),
                      key.ground, int(key.format));
}

/// In bytes: the most that the pictures of one round take, a few frames of graphs.
constexpr int kKeptPictureBytes = 512 * 1024;
/// The drawings last seen in a round, of which a second one gets a picture.
constexpr int kSeenPictures = 64;

/// Whether painting may still change any pixel of `area`, in device pixels. A repaint of a few controls
/// paints the groups and the window beneath them too, clipped to those controls.
bool reachesDevice(const QPainter& painter, const QRect& area)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine)
        return true;
    if (const QRegion clip = engine->systemClip(); !clip.isEmpty() && !clip.intersects(area))
        return false;
    if (!painter.hasClipping())
        return true;
    const QRect clip = painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    return clip.adjusted(-1, -1, 1, 1).intersects(area);
}

QLinearGradient shading(const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

qreal alignedStart(qreal start, qreal spare, bool atStart, bool atEnd)
{
    return start + (atStart ? 0 : atEnd ? spare : spare / 2);
}

} // namespace

namespace {

QFont makeFont(Font role)
{
    switch (role) {
    case Font::Value:
        return sans(10);
    case Font::Caption:
        return sans(9);
    case Font::Legend:
        return sans(8, QFont::Bold, 0.2);
    case Font::Title:
        return sans(8, QFont::Bold, 0.7);
    case Font::Heading:
        return sans(14, QFont::Bold, 0.6);
    case Font::Dialog:
        break;
    }
    return sans(11);
}

} // namespace

QFont font(Font role)
{
    // Made once a role and copied, so that the thousands of widgets given a font share its family list. Never
    // destroyed: a font that has painted holds engines that must not outlive the application.
    static const auto* const fonts =
        new std::array{makeFont(Font::Dialog), makeFont(Font::Value), makeFont(Font::Caption),
                       makeFont(Font::Legend), makeFont(Font::Title), makeFont(Font::Heading)};
    static_assert(int(Font::Dialog) == 0 && int(Font::Heading) == 5, "the table follows the roles");
    return fonts->at(static_cast<std::size_t>(role));
}

QPalette palette()
{
    const std::pair<QPalette::ColorRole, QColor> colours[] = {
        {QPalette::Window, kPanel},
        {QPalette::WindowText, kText},
        {QPalette::Base, kWell.lighter(140)},
        {QPalette::AlternateBase, kPanel.darker(125)},
        {QPalette::Text, kText},
        {QPalette::PlaceholderText, kDisabled},
        {QPalette::Button, kRaised},
        {QPalette::ButtonText, kText},
        {QPalette::BrightText, kValue},
        {QPalette::Light, kRaised},
        {QPalette::Midlight, kOutline},
        {QPalette::Mid, kGroup},
        {QPalette::Dark, kWorkspace},
        {QPalette::Shadow, kShadow},
        {QPalette::Highlight, kSelection},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::ToolTipBase, kWell},
        {QPalette::ToolTipText, kText},
        {QPalette::Link, kAccent},
        {QPalette::LinkVisited, kTitle},
    };
    QPalette result;
    for (const auto& [role, colour] : colours)
        result.setColor(role, colour);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        result.setColor(QPalette::Disabled, role, kDisabled);
    result.setColor(QPalette::Disabled, QPalette::Button, kGroup);
    result.setColor(QPalette::Disabled, QPalette::Highlight, kOutline);
    return result;
}

namespace {

/// Gives the application the theme's palette back whenever another one is set while the editor's style is in
/// force. A desktop hands every program its palette again as the user picks another colour scheme, and the
/// style paints its surfaces in the theme's colours: a text in the desktop's ink could then lie dark on dark.
class PaletteKeeper : public QObject {
public:
    explicit PaletteKeeper(QApplication& application) : QObject(&application)
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance() &&
            qobject_cast<PanelStyle*>(QApplication::style())) {
            // Setting the same palette again changes nothing, so this ends after one round.
            if (const QPalette ours = palette(); QApplication::palette() != ours)
                QApplication::setPalette(ours);
        }
        return false;
    }
};

} // namespace

void apply()
{
    QApplication::setStyle(new PanelStyle);
    QApplication::setPalette(palette());
    // Setting the application's font drops the fonts of single classes, the tool tips' among them, so tool
    // tips take this font too. A font of their own would be the same one, yet every widget, as it is made,
    // given a font or polished, would then look for its class and each class it derives from among those
    // fonts.
    QApplication::setFont(font(Font::Dialog));
    QToolTip::setPalette(palette());
    static QPointer<PaletteKeeper> keeper;
    if (!keeper)
        keeper = new PaletteKeeper(*qApp);
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

void paintBox(QPainter& painter, const QRectF& rect, const QBrush& fill, const QColor& outline, qreal radius)
{
    qreal ratio = 1;
    if (!onWholePixels(painter, rect, ratio)) {
        if (!paintPlainBox(painter, rect, fill, outline, radius))
            drawBoxAtOne(painter, rect, fill, outline, radius);
        return;
    }
    if (fill.style() != Qt::NoBrush)
        drawBox(painter, rect, fill, Qt::NoPen, radius);
    const QSize size = (rect.size() * ratio).toSize();
    painter.drawImage(rect.topLeft(), outlineOf({size, outline.rgba(), radius, ratio}));
}

bool reaches(const QPainter& painter, const QRectF& rect)
{
    // Text and antialiased lines may stray a little beyond the rectangle they are placed in.
    constexpr int kStray = 4;
    const QRect area = painter.deviceTransform().mapRect(rect).toAlignedRect();
    return reachesDevice(painter, area.adjusted(-kStray, -kStray, kStray, kStray));
}

bool paintFromPicture(QPainter& painter, const QRect& rect, const QString& name,
                      const std::function<void(QPainter&)>& draw)
{
    static QCache<PictureKey, QImage> kept(kKeptPictureBytes);
    static QCache<PictureKey, bool> seen(kSeenPictures);
    static bool forgetting = false;
    clearAfterRound(forgetting, [] {
        kept.clear();
        seen.clear();
    });
    // Most drawings come once in a round, and a picture pays only for one that comes again.
    if (PictureKey sight{name, rect}; !seen.contains(sight)) {
        seen.insert(std::move(sight), new bool(true));
        return false;
    }
    const std::optional<PlainGround> ground = plainGroundOf(painter, rect);
    if (!ground || qsizetype(ground->area.width()) * ground->area.height() * 4 > kept.maxCost())
        return false;
    PictureKey key{name, rect, ground->colour, ground->format};
    if (const QImage* picture = kept.object(key)) {
        painter.drawImage(rect.topLeft(), *picture);
        return true;
    }
    QImage* made = pictureOn(*ground, rect, draw);
    painter.drawImage(rect.topLeft(), *made);
    kept.insert(std::move(key), made, int(made->sizeInBytes()));
    return true;
}

void paintPanel(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(rect, kPanel);
}

void paintGroup(QPainter& painter, const QRectF& rect, const QString& title)
{
    paintBox(painter, rect, kGroup, kOutline.darker(108), kGroupRadius);
    const QRectF strip(rect.left() + kTitleIndent, rect.top() + 1, rect.width() - 2 * kTitleIndent,
                       kGroupTitleHeight - 1);
    paintText(painter, strip, title.toUpper(), font(Font::Title), kTitle, Qt::AlignLeft);
}

QRect groupInterior(const QRect& rect)
{
    const int edge = int(kGroupRadius) + 1;
    return rect.adjusted(edge, kGroupTitleHeight + 1, -edge, -edge);
}

void paintWell(QPainter& painter, const QRectF& rect, const QColor& fill)
{
    paintBox(painter, rect, fill, kOutline);
}

void paintButton(QPainter& painter, const QRectF& rect, const ButtonState& state)
{
    QColor face = state.lit ? state.accent : kRaised;
    if (!state.enabled)
        face = state.lit ? kDisabled : kGroup.lighter(112);
    else if (state.pressed)
        face = face.darker(130);
    else if (state.hovered)
        face = face.lighter(118);
    paintBox(painter, rect, shading(rect, face.lighter(110), face.darker(110)), kShadow);
}

QColor legendColour(const ButtonState& state)
{
    if (state.lit)
        return kTextOnAccent;
    return state.enabled ? kText : kDisabled;
}

void paintFocus(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    paintBox(painter, rect, Qt::NoBrush, colour);
}

bool paintText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
               const QColor& colour, Qt::Alignment alignment)
{
    if (text.isEmpty())
        return true;
    TextSetting& setting = textSetting(text, font, rect.width());

    // Centring the capitals, not the font's line, is what looks right in a control 11 pixels high.
    const qreal pitch = std::ceil(setting.capHeight * 1.5);
    const qreal height = setting.capHeight + pitch * qreal(setting.lines.size() - 1);
    const qreal top = alignedStart(rect.top(), rect.height() - height, alignment.testFlag(Qt::AlignTop),
                                   alignment.testFlag(Qt::AlignBottom));
    const qreal ratio = painter.device()->devicePixelRatioF();
    qreal baseline = std::round((top + setting.capHeight) * ratio) / ratio;

    // The kept glyphs land where drawText() would put them only while the painter does not scale. Laying them
    // out costs more than drawing the text once, and many texts are painted only once, at the start.
    const bool unscaled = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                          painter.deviceTransform().type() <= QTransform::TxTranslate;
    if (unscaled && setting.painted && setting.glyphs.isEmpty()) {
        for (const QString& line : std::as_const(setting.lines))
            setting.glyphs.append(glyphRunsOf(line, setting.font));
    }
    setting.painted = true;
    const bool shaped = unscaled && !setting.glyphs.isEmpty();
    painter.save();
    painter.setFont(setting.font);
    painter.setPen(colour);
    for (qsizetype line = 0; line < setting.lines.size(); ++line) {
        const qreal left =
            alignedStart(rect.left(), rect.width() - setting.advances[line],
                         alignment.testFlag(Qt::AlignLeft), alignment.testFlag(Qt::AlignRight));
        if (!shaped) {
            painter.drawText(QPointF(left, baseline), setting.lines[line]);
        } else {
            for (const QGlyphRun& run : setting.glyphs[line])
                painter.drawGlyphRun(QPointF(left, baseline), run);
        }
        baseline += pitch;
    }
    painter.restore();
    return setting.complete;
}

bool textFits(const QString& text, const QFont& font, qreal width)
{
    return textSetting(text, font, width).complete;
}

} // namespace theme
