#include "platform/widgets/displays/panel_parts.h"

#include <QCache>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <optional>

CCaption::CCaption(const QString& text, QWidget* parent, const QString& name)
    : QLabel(parent), ControlLook(this, theme::Font::Caption, theme::kCaption)
{
    nameUnlessEmpty(*this, name);
    setTextFormat(Qt::PlainText);
    setText(text);
    setAttribute(Qt::WA_Hover, false);
}

void CCaption::follow(QWidget& control)
{
    control.installEventFilter(this);
}

namespace {

/// What a caption's paint gives besides the pixels beneath it.
struct CaptionPaintKey {
    QString text;
    QFont font;
    QColor colour;
    int alignment = 0;
    QRect device;
    QImage::Format format = QImage::Format_Invalid;
    qreal ratio = 1;
    bool operator==(const CaptionPaintKey&) const = default;
};

size_t qHash(const CaptionPaintKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.device.x(), key.device.y(), key.device.width(),
                      key.device.height());
}

/// The pixels a caption's paint found and left.
struct CaptionPaint {
    QImage beneath;
    QImage painted;
    bool complete = true;
};

/// In bytes: the most the kept paints take, about the captions of one window at a pixel ratio of one.
constexpr qsizetype kKeptCaptionBytes = 512 * 1024;

QCache<CaptionPaintKey, CaptionPaint>& keptCaptionPaints()
{
    static QCache<CaptionPaintKey, CaptionPaint> kept = [] {
        // The fonts go before the application that made them.
        qAddPostRoutine([] { kept.clear(); });
        return QCache<CaptionPaintKey, CaptionPaint>(kKeptCaptionBytes);
    }();
    return kept;
}

} // namespace

// Windows open again where they were, and a load repaints every caption unchanged: a paint that finds the
// very pixels beneath it that an earlier one with the same text found leaves what that one left.
void CCaption::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor colour = valueColour();
    const std::optional<QRect> device = wholePaintOnImage(painter, *this, *event);
    if (!device) {
        paintValue(painter, rect(), text(), colour, alignment());
        return;
    }
    const auto& target = *static_cast<const QImage*>(painter.paintEngine()->paintDevice());
    const qreal ratio = painter.deviceTransform().m11();
    QImage beneath = target.copy(*device);
    CaptionPaintKey key{text(), font(), colour, int(alignment()), *device, target.format(), ratio};
    auto& kept = keptCaptionPaints();
    if (const CaptionPaint* paint = kept.object(key); paint && paint->beneath == beneath) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(), paint->painted);
        notePaintedValue(key.text, paint->complete);
        return;
    }
    const bool complete = paintValue(painter, rect(), key.text, colour, alignment());
    QImage painted = target.copy(*device);
    painted.setDevicePixelRatio(ratio);
    const qsizetype bytes = beneath.sizeInBytes() + painted.sizeInBytes();
    kept.insert(std::move(key), new CaptionPaint{std::move(beneath), std::move(painted), complete}, bytes);
}

bool CCaption::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        setVisible(event->type() == QEvent::ShowToParent);
    return QLabel::eventFilter(watched, event);
}

CGroupFrame::CGroupFrame(const QString& title, QWidget* parent, const QString& name) : QFrame(parent)
{
    nameUnlessEmpty(*this, name);
    setTitle(title);
}

void CGroupFrame::setTitle(const QString& title)
{
    setAccessibleName(title);
    update();
}

// A control inside that repaints has only the plain colour painted beneath it, not the edge and the title.
void CGroupFrame::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (theme::groupInterior(rect()).contains(event->rect()))
        painter.fillRect(event->rect(), theme::kGroup);
    else
        theme::paintGroup(painter, rect(), title());
}

CTabWidget::CTabWidget(QWidget* parent, const QString& name) : QTabWidget(parent)
{
    nameUnlessEmpty(*this, name);
}

CDummy::CDummy() = default;
