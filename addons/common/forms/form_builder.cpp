/*
 * Turns tables of Control records into the child widgets of one panel. Builder::add() makes the
 * widget that the kind asks for, applies the options, then adds the caption and links the widget
 * into the tab order. From call to call the builder remembers the first control, under which later
 * backdrops are stacked, and the last widget of the tab chain, so the order of the calls decides
 * both. A container has to be added before the controls that name it as their parent. Caption
 * sizes and wire palettes are kept in statics that all builders share, so the code must stay on
 * one thread.
 */
#include "addons/common/forms/form_builder.h"

#include "platform/widgets/widgets.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace form {
namespace {

constexpr int kCaptionLineHeight = 10;
constexpr int kCaptionGap = 3;

QWidget* createDial(QWidget* parent, const Options& options)
{
    auto* dial = new CDial(parent);
    dial->setNumberToolTip(options.numberToolTip);
    return dial;
}

QWidget* createPopup(QWidget* parent, const Options& options)
{
    auto* popup = new CPopup(parent);
    popup->setColumnsCount(options.columns);
    popup->setSorted(options.sorted);
    return popup;
}

QWidget* createButton(QWidget* parent)
{
    auto* button = new COnOffButton(parent);
    button->setCheckable(false);
    return button;
}

QWidget* createRadio(QWidget* parent, const Options& options)
{
    auto* radio = new CRadioButton(parent);
    radio->setOnValue(options.onValue);
    // An invalid accent, which Options has by default, leaves the radio button's own colour alone.
    if (options.accent.isValid())
        radio->setAccent(options.accent);
    return radio;
}

QWidget* createHotspot(QWidget* parent, const Options& options)
{
    auto* label = new CHotspotLabel(parent);
    label->setHotSpot(options.hotSpot);
    label->setHotButtons(Qt::LeftButton | Qt::RightButton);
    return label;
}

QWidget* create(Kind kind, QWidget* parent, const Options& options)
{
    switch (kind) {
    case Kind::Dial:
        return createDial(parent, options);
    case Kind::TextSlider:
        return new CTextSlider(parent);
    case Kind::Fader:
        return new CFader(parent);
    case Kind::Popup:
        return createPopup(parent, options);
    case Kind::Switch:
        return new COnOffButton(parent);
    case Kind::Button:
        return createButton(parent);
    case Kind::Radio:
        return createRadio(parent, options);
    case Kind::Hotspot:
        return createHotspot(parent, options);
    case Kind::Display:
        return new CLabelDisplay(parent);
    case Kind::NameEditor:
        return new CNameEditor(parent);
    case Kind::Picture:
        return new CPixmapSwitcher(parent);
    case Kind::Container:
        break;
    }
    return new QWidget(parent);
}

// The widest line gives the width and each line counts a fixed 10 pixels whatever the font, plus
// small margins: two lines, the wider of 38 pixels, make 40 by 21. An empty text still counts as
// one line.
QSize measuredCaption(const CCaption& caption)
{
    const QStringList lines = caption.text().split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, caption.fontMetrics().horizontalAdvance(line));
    return {width + 2, int(lines.size()) * kCaptionLineHeight + 1};
}

// What a kept size is looked up by. Anything else that comes to influence measuredCaption() has to
// join these members, or captions of different sizes would share one entry.
struct CaptionKey {
    QFont font;
    QString text;
    bool operator==(const CaptionKey&) const = default;
};

size_t qHash(const CaptionKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text);
}

/// Measuring a text shapes it, which costs more than making its caption; the same captions come back on every
/// page of a kind and in many windows, so their sizes are kept.
QSize captionSize(const CCaption& caption)
{
    constexpr qsizetype kKeptSizes = 4096;
    static QHash<CaptionKey, QSize> kept = [] {
        // The fonts go before the application that made them.
        qAddPostRoutine([] { kept.clear(); });
        return QHash<CaptionKey, QSize>();
    }();
    CaptionKey key{caption.font(), caption.text()};
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    const QSize size = measuredCaption(caption);
    // A full table is emptied whole instead of trimmed, which bounds it at 4096 entries; captions
    // that come back are measured once more.
    if (kept.size() >= kKeptSizes)
        kept.clear();
    kept.insert(std::move(key), size);
    return size;
}

/// A palette all in one colour. Making one works out every role from the colour, and the wires of a page come
/// in a few colours, so each is made once.
const QPalette& wirePalette(const QColor& colour)
{
    // The reference returned points into this vector, and a new colour may move its elements, so
    // it holds only until the next call; addWire() is done with it before that.
    static std::vector<std::pair<QColor, QPalette>> kept;
    const auto found = std::ranges::find_if(kept, [&](const auto& entry) { return entry.first == colour; });
    return found != kept.end() ? found->second : kept.emplace_back(colour, QPalette(colour, colour)).second;
}

// With a 26 by 26 anchor at (100, 50) and a caption of 40 by 11, Below gives x = 100 + (26 - 40) /
// 2 = 93 and y = 76, and Left gives (57, 57). The default case is Below; None does not come here,
// since addCaption() returns first.
QPoint captionPosition(const QRect& anchor, QSize size, Side side)
{
    const int centredX = anchor.x() + (anchor.width() - size.width()) / 2;
    const int centredY = anchor.y() + (anchor.height() - size.height()) / 2;
    switch (side) {
    case Side::Above:
        return {centredX, anchor.y() - size.height()};
    case Side::AboveLeft:
        return {anchor.x(), anchor.y() - size.height()};
    case Side::Left:
        return {anchor.x() - size.width() - kCaptionGap, centredY};
    case Side::Right:
        return {anchor.x() + anchor.width() + kCaptionGap, centredY};
    default:
        return {centredX, anchor.y() + anchor.height()};
    }
}

// Beside a control the text leans towards it, so it stays close even in a captionRect wider than
// the text.
Qt::Alignment captionAlignment(Side side)
{
    if (side == Side::Left)
        return Qt::AlignRight | Qt::AlignVCenter;
    return side == Side::AboveLeft || side == Side::Right ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignCenter;
}

} // namespace

Control knob(const QString& name, const QString& address, QPoint position, const QString& caption,
             const QString& group, Side side)
{
    // Trimming drops the joining space when there is no group: "Filter" and "Cutoff" give "Filter
    // Cutoff", an empty group just "Cutoff". add() looks the joined text up as one string to
    // translate.
    return {Kind::Dial,
            name,
            address,
            {position, kKnobSize},
            caption,
            side,
            {.accessibleName = (group + ' ' + caption).trimmed()}};
}

Control detailButton(const QString& name, QPoint position, const QString& subject)
{
    const QString purpose = "Open " + subject + " Detail";
    return {Kind::Button,
            name,
            {},
            {position, QSize(40, 11)},
            purpose,
            Side::None,
            {.legend = "DETAIL", .toolTip = purpose}};
}

// The parent is held by reference and the context as a bare pointer, so both must outlast the
// builder; a string literal does.
Builder::Builder(QWidget& parent, const char* context) : m_parent(parent), m_context(context)
{
    parent.setPalette(theme::palette());
    // A child widget paints no background of its own by default, so without this the palette's
    // background would not show in a panel placed inside another widget.
    parent.setAutoFillBackground(true);
}

QWidget* Builder::add(const Control& control)
{
    const Options& options = control.options;
    QWidget* parent = options.parent.isEmpty() ? &m_parent : child(m_parent, options.parent);
    QWidget* widget = create(control.kind, parent, options);
    widget->setObjectName(control.name);
    widget->setGeometry(control.rect);
    if (!options.toolTip.isEmpty())
        widget->setToolTip(translated(options.toolTip));
    // simplified() turns the line break of a two-line caption into a space, so the name reads as
    // one phrase.
    widget->setAccessibleName(
        translated(options.accessibleName.isEmpty() ? control.caption : options.accessibleName).simplified());

    if (auto* proxy = dynamic_cast<TMemProxy*>(widget))
        proxy->setNamedAddress(control.address);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(translated(options.legend));
    if (auto* look = dynamic_cast<ControlLook*>(widget))
        look->setCombinedImage(images::find(options.image));
    // Has to come before chain(), which leaves out a widget that takes no focus.
    if (!options.focusable)
        widget->setFocusPolicy(Qt::NoFocus);

    // Set before addCaption(), so that even the first control's own caption goes beneath it.
    if (!m_firstControl)
        m_firstControl = widget;
    addCaption(*widget, control);
    chain(widget);
    return widget;
}

void Builder::add(const std::vector<Control>& controls)
{
    for (const Control& control : controls)
        add(control);
}

// raise() lifts the widget above the frames and texts already there. It does not become the mark
// that backdrops are stacked under; that stays the first control made by add().
void Builder::adopt(QWidget* widget, const QRect& rect, const QString& accessibleName)
{
    widget->setGeometry(rect);
    widget->setAccessibleName(translated(accessibleName));
    widget->raise();
    chain(widget);
}

void Builder::chain(QWidget* widget)
{
    if (widget->focusPolicy() == Qt::NoFocus)
        return;
    if (m_lastInChain)
        QWidget::setTabOrder(m_lastInChain, widget);
    m_lastInChain = widget;
}

void Builder::addGroup(const Group& group)
{
    addBackdrop(new CGroupFrame(translated(group.title), &m_parent), group.rect);
}

void Builder::addGroups(const std::vector<Group>& groups)
{
    for (const Group& group : groups)
        addGroup(group);
}

QWidget* Builder::addText(const QString& text, const QRect& rect, Qt::Alignment alignment, theme::Font font)
{
    // A title is translated before it is put in capitals, so the translation is looked up by the
    // text as the form spells it.
    const bool title = font == theme::Font::Title;
    const QColor colour = title                          ? theme::kTitle
                          : font == theme::Font::Heading ? theme::kText
                                                         : theme::kCaption;
    // Made in its font and colour at once: setting them again costs as much as making the label.
    auto* label =
        new CCaption(title ? translated(text).toUpper() : translated(text), &m_parent, {}, font, colour);
    label->setAlignment(alignment);
    addBackdrop(label, rect);
    return label;
}

// Each pair of neighbouring points becomes one filled widget, and fewer than two points draw
// nothing. QRect::span() includes both ends in either order, so (10, 20), (10, 50), (40, 50) gives
// stretches of 1 by 31 and 31 by 1 that share the corner pixel. A slanting pair would fill its
// whole bounding box.
void Builder::addWire(const QPolygon& points, const QColor& colour)
{
    const QPalette& palette = wirePalette(colour);
    for (qsizetype i = 1; i < points.size(); ++i) {
        auto* stretch = new QWidget(&m_parent);
        stretch->setPalette(palette);
        stretch->setAutoFillBackground(true);
        addBackdrop(stretch, QRect::span(points.at(i - 1), points.at(i)));
    }
}

QString Builder::translated(const QString& text) const
{
    return text.isEmpty() ? text : QCoreApplication::translate(m_context, text.toUtf8().constData());
}

void Builder::addCaption(QWidget& widget, const Control& control)
{
    if (control.side == Side::None || control.caption.isEmpty())
        return;
    const QString& name = control.options.captionName;
    auto* caption = new CCaption(translated(control.caption), &m_parent,
                                 name.isEmpty() ? control.name + "Caption" : name);
    const QRect& wanted = control.options.captionAnchor;
    // The caption is a child of the panel even when its control sits in a container, so the
    // control's corner is mapped to the panel's coordinates first.
    const QRect anchor = wanted.isNull() ? QRect(widget.mapTo(&m_parent, QPoint()), widget.size()) : wanted;
    const QSize size = captionSize(*caption);
    caption->setAlignment(captionAlignment(control.side));
    caption->follow(widget);
    const QRect& place = control.options.captionRect;
    addBackdrop(caption, place.isNull() ? QRect(captionPosition(anchor, size, control.side), size) : place);
}

// Each backdrop goes directly under the first control and thus above the earlier ones. Before
// there is a control, the order of creation gives the same result.
void Builder::addBackdrop(QWidget* widget, const QRect& rect)
{
    widget->setGeometry(rect);
    if (m_firstControl)
        widget->stackUnder(m_firstControl);
}

} // namespace form
