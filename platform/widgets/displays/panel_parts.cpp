/*
 * Parts that label and group the controls of a panel. CCaption and CGroupFrame paint themselves,
 * and the frame keeps its title as its accessible name. A caption can also watch a control through
 * an event filter and copy its visibility.
 */
#include "platform/widgets/displays/panel_parts.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

CCaption::CCaption(const QString& text, QWidget* parent, const QString& name, theme::Font font,
                   const QColor& colour)
    : QLabel(parent), ControlLook(this, font, colour)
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

void CCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintValue(painter, contentsRect(), text(), valueColour(), alignment());
}

bool CCaption::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends these two when the control itself is shown or hidden, not when a window around it
    // is, so the caption keeps its own state then. The event is not consumed.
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

// Defined here because an inline constructor would leave callers no symbol to link against.
CDummy::CDummy() = default;
