/*
 * Text displays that paint themselves and use QLabel to hold the text and its alignment.
 * paintDisplay() is the shared painter: the plain label reserves no room, while the hotspot label
 * reserves some for a list mark and draws it in the colour returned. A press and a release, joined
 * by m_pressed, or a key lead to hotspotClicked().
 */
#include "platform/widgets/displays/label_display.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr int kTextMargin = 3;
constexpr int kListMarkWidth = 8;

} // namespace

CLabelDisplay::CLabelDisplay(QWidget* parent, const QString& name) : QLabel(parent), ControlLook(this)
{
    nameUnlessEmpty(*this, name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void CLabelDisplay::setInverseColorOnFocus(bool inverse)
{
    m_inverseOnFocus = inverse;
    update();
}

void CLabelDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDisplay(painter, 0);
}

QColor CLabelDisplay::paintDisplay(QPainter& painter, int reserved)
{
    const bool inverse = m_inverseOnFocus && hasFocus();
    const QColor ink = inverse ? theme::kTextOnAccent : valueColour();
    theme::paintWell(painter, rect(), inverse ? focusColor() : theme::kWell);
    paintValue(painter, rect().adjusted(kTextMargin + reserved, 0, -kTextMargin, 0), text(), ink,
               alignment());
    paintFocusFrame(painter);
    return ink;
}

CHotspotLabel::CHotspotLabel(QWidget* parent, const QString& name) : CLabelDisplay(parent, name)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // This policy delivers the right button to the press and release handlers, so setHotButtons()
    // can include it.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setInverseColorOnFocus(true);
}

void CHotspotLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor mark = theme::withAlpha(paintDisplay(painter, kListMarkWidth), underMouse() ? 255 : 140);
    // Three bars, each 5 pixels wide from x = 3; at a height of 20 they lie at rows 8, 10 and 12.
    // The text area starts at x = 11.
    for (const int row : {-2, 0, 2})
        painter.fillRect(kTextMargin, height() / 2 + row, kListMarkWidth - kTextMargin, 1, mark);
}

bool CHotspotLabel::isHot(const QMouseEvent& event) const
{
    // A null area stands for the whole label. Any other is cut to the label, so a release outside
    // it doesn't count even when the area reaches further.
    const QRect area = m_hotSpot.isNull() ? rect() : m_hotSpot & rect();
    return m_hotButtons.testFlag(event.button()) && area.contains(event.position().toPoint());
}

void CHotspotLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = isHot(*event);
}

void CHotspotLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release clears the press, so one that ended off the hot spot cannot pair with a later
    // release.
    if (std::exchange(m_pressed, false) && isHot(*event))
        emit hotspotClicked();
}

void CHotspotLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit hotspotClicked();
    else
        CLabelDisplay::keyPressEvent(event);
}
