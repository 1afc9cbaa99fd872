/*
 * Pictures held as paint functions with a size and a number of states, and the table that finds
 * them by name. Image::paint() maps the picture's coordinates onto a target and calls the
 * function. Both icon() and pixmap() reach it through ImageIconEngine, which fits the picture into
 * the requested size. The engine holds its own copy of the image, so an icon does not depend on
 * the one it came from.
 */
#include "platform/widgets/images.h"

#include "platform/widgets/artwork.h"
#include "platform/widgets/theme.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>

namespace {

constexpr qreal kDisabledOpacity = 0.35;

class ImageIconEngine : public QIconEngine {
public:
    ImageIconEngine(Image image, int state) : m_image(std::move(image)), m_state(state) {}

    QIconEngine* clone() const override { return new ImageIconEngine(m_image, m_state); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // A 32 by 16 image in a 20 by 20 rectangle becomes 20 by 10, with 5 pixels free above and
        // below.
        QRectF target({}, QSizeF(m_image.size()).scaled(rect.size(), Qt::KeepAspectRatio));
        target.moveCenter(QRectF(rect).center());
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(kDisabledOpacity);
        m_image.paint(*painter, target, m_state);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // An empty size gives a null pixmap, on which no painter can begin.
        QPixmap result(size);
        if (result.isNull())
            return result;
        // A new pixmap's contents are undefined until it is filled.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, result.rect(), mode, state);
        return result;
    }

private:
    Image m_image;
    int m_state;
};

} // namespace

Image::Image(QSize size, int states, Painter painter)
    : m_size(size), m_states(states), m_painter(std::move(painter))
{}

void Image::paint(QPainter& painter, const QRectF& target, int state) const
{
    // Calling an empty std::function would throw, and painters may rely on a state within range.
    if (isNull() || state < 0 || state >= m_states)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the offset in target units: at a scale of 2, x = 10 lands 20 to
    // the right of the target's left edge.
    painter.translate(target.topLeft());
    painter.scale(target.width() / m_size.width(), target.height() / m_size.height());
    m_painter(painter, state);
    painter.restore();
}

QPixmap Image::pixmap(int state) const
{
    // At a ratio of 2 a 16 by 16 image is painted on 32 by 32 pixels, then marked so that it still
    // takes up 16 by 16.
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap result = ImageIconEngine(*this, state).pixmap(m_size * ratio, QIcon::Normal, QIcon::Off);
    result.setDevicePixelRatio(ratio);
    return result;
}

QIcon Image::icon(int state) const
{
    // The QIcon takes ownership of the engine.
    return isNull() ? QIcon() : QIcon(new ImageIconEngine(*this, state));
}

Image images::find(const QString& name)
{
    // Filled at the first call; an unknown name yields a default Image, which is null.
    static const QHash<QString, Image> collection = {
        {kProductIcon, artwork::productIcon(32)},
        {kSmallProductIcon, artwork::productIcon(16)},
        {kVoiceCategories, artwork::voiceCategories()},
        {kNormalRouting, artwork::insertionRouting(33, 86, true)},
        {kDrumRouting, artwork::insertionRouting(40, 85, true)},
        {kPluginRouting, artwork::insertionRouting(33, 86, false)},
        {kDrumKeyRouting, artwork::drumKeyRouting()},
        {kLampA, artwork::lamp(theme::kAccent)},
        {kLampB, artwork::lamp(theme::kSecondAccent)},
    };
    return collection.value(name);
}
