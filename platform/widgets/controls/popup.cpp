/*
 * Two widgets that choose from a list, sharing their painting and wheel handling and leaving the
 * list itself to a Choices member. The callback handed to that member runs pick(), which turns an
 * item into a parameter value by adding the parameter's minimum and writes it through edit().
 * While bound, the item shown follows the parameter; while unbound, pick() selects it itself. The
 * mouse, key and wheel handlers just ask the list to open or step.
 */
#include "platform/widgets/controls/popup.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int kTextMargin = 3;
constexpr int kArrowWidth = 9;

struct TextPlace {
    QRect rect;
    Qt::Alignment alignment;
};

/// Paints the well with its arrow and says where the text goes. When the text needs the arrow's room, the
/// arrow shrinks to a mark in the corner.
TextPlace paintChoiceWell(QPainter& painter, const QWidget& widget, const QString& text, const QColor& ink)
{
    const QRectF well = widget.rect();
    theme::paintWell(painter, well);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::withAlpha(ink, widget.underMouse() ? 255 : 140));

    // A widget 100 pixels wide leaves 100 - 3 - 9 = 88 for the text: a text of 88 still fits
    // beside the arrow, one of 89 gets the corner mark instead.
    const QRect besideArrow = widget.rect().adjusted(kTextMargin, 0, -kArrowWidth, 0);
    if (widget.fontMetrics().horizontalAdvance(text) <= besideArrow.width()) {
        const QPointF tip(well.right() - 5.5, well.center().y() + 2);
        painter.drawPolygon(QPolygonF({tip, tip + QPointF(-2.5, -3.3), tip + QPointF(2.5, -3.3)}));
        return {besideArrow, Qt::AlignLeft};
    }
    const QPointF corner = well.bottomRight() - QPointF(1, 1);
    painter.drawPolygon(QPolygonF({corner, corner - QPointF(3.5, 0), corner - QPointF(0, 3.5)}));
    return {widget.rect().adjusted(1, 0, -1, 0), Qt::AlignCenter};
}

/// Turning the wheel up goes up the list; turning it to the right goes on to the next item, as the Right key
/// does.
int rowsTurned(ControlLook::WheelTurn turn)
{
    // A positive upright notch has to lower the row, so 1 becomes -1, while 1 sideways stays 1.
    return turn.sideways ? turn.notches : -turn.notches;
}

} // namespace

CPopup::CPopup(QWidget* parent, const QString& name)
    : COnOffButton(parent, name, theme::Font::Value),
      m_choices(*this, *this, [this](int item) { pick(item); })
{
    // A checkable button would flip its checked state at each click, but here a click just opens
    // the list.
    setCheckable(false);
    connect(this, &QPushButton::clicked, this, [this] { m_choices.open(); });
}

void CPopup::pick(int item)
{
    // With a minimum of -64, item 3 is written as -61. After a refused write neither the selection
    // nor the signal follows.
    if (!edit(parameterMinimum() + item))
        return;
    // While bound, edit() has already shown what the parameter holds, which need not be the item
    // asked for.
    if (!isConnected())
        m_choices.select(item);
    emit selectionChanged(item);
}

void CPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ink = valueColour(isLocked());
    const TextPlace place = paintChoiceWell(painter, *this, currentText(), ink);
    paintValue(painter, place.rect, currentText(), ink, place.alignment);
    paintFocusFrame(painter);
}

void CPopup::keyPressEvent(QKeyEvent* event)
{
    if (!m_choices.stepByKey(*event))
        COnOffButton::keyPressEvent(event);
}

void CPopup::wheelEvent(QWheelEvent* event)
{
    m_choices.step(rowsTurned(wheelTurn(*event)));
}

// The order matters: QLabel must exist before ParameterControl is given it as its widget, and
// m_choices comes last because it is handed this object.
CPullDownMenu::CPullDownMenu(QWidget* parent, const QString& name)
    : QLabel(parent), ParameterControl(*this, name), m_choices(*this, *this, [this](int item) { pick(item); })
{}

void CPullDownMenu::pick(int item)
{
    // The write comes first, so a refused one leaves the selection alone.
    if (edit(parameterMinimum() + item) && !isConnected())
        m_choices.select(item);
}

void CPullDownMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ink = valueColour(isLocked());
    const TextPlace place = paintChoiceWell(painter, *this, m_choices.currentText(), ink);
    paintValue(painter, place.rect, m_choices.currentText(), ink, place.alignment);
    paintFocusFrame(painter);
}

void CPullDownMenu::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_choices.open();
}

void CPullDownMenu::keyPressEvent(QKeyEvent* event)
{
    // A label has no click of its own for the keyboard, so Space opens the list here.
    if (event->key() == Qt::Key_Space)
        m_choices.open();
    else if (!m_choices.stepByKey(*event))
        QLabel::keyPressEvent(event);
}

void CPullDownMenu::wheelEvent(QWheelEvent* event)
{
    m_choices.step(rowsTurned(wheelTurn(*event)));
}
