/*
 * A line edit that paints its own well and reports the end of an edit by one of two signals. Qt's
 * modified flag links the handlers: typing sets it, and it is cleared before either signal, so
 * losing the focus afterwards does not accept again.
 */
#include "platform/widgets/displays/name_editor.h"

#include <QKeyEvent>
#include <QPainter>

CNameEditor::CNameEditor(QWidget* parent, const QString& name) : QLineEdit(parent), ControlLook(this)
{
    nameUnlessEmpty(*this, name);
    setFrame(false);
    setTextMargins(2, 0, 2, 2);

    QFont bold = theme::font(theme::Font::Dialog);
    bold.setBold(true);
    setFont(bold);

    QPalette colours = palette();
    // The well painted beforehand shows through the transparent base.
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
}

void CNameEditor::paintEvent(QPaintEvent* event)
{
    {
        // This painter must end before QLineEdit opens its own on the same widget, hence the
        // block.
        QPainter painter(this);
        theme::paintWell(painter, rect());
        paintFocusFrame(painter);
    }
    QLineEdit::paintEvent(event);
}

void CNameEditor::keyPressEvent(QKeyEvent* event)
{
    const bool accept = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReadOnly() || !(accept || event->key() == Qt::Key_Escape))
        return QLineEdit::keyPressEvent(event);
    setModified(false);
    if (accept)
        emit acceptEdit();
    else
        emit abortEdit();
}

void CNameEditor::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup, such as the context menu, borrows the focus, so the edit goes on.
    if (isReadOnly() || !isModified() || event->reason() == Qt::PopupFocusReason)
        return;
    setModified(false);
    emit acceptEdit();
}
