#pragma once

#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

/// The list of every picker. Its current row changes only by the user's doing or through setRows().
class YListBox : public QListWidget {
    Q_OBJECT

public:
    explicit YListBox(QWidget* parent) : QListWidget(parent) { setUniformItemSizes(true); }

    /// Replaces the rows without a signal. No row is current when there is no row `current`.
    void setRows(const QStringList& texts, int current)
    {
        const QSignalBlocker blocker(this);
        clear();
        addItems(texts);
        setCurrentRow(current);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // These two belong to the dialog's default button.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->ignore();
        else
            QListWidget::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // The base would make the first row current, which a picker takes for a choice.
        if (currentRow() >= 0)
            QListWidget::focusInEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QListWidget::showEvent(event);
        scrollToItem(currentItem(), PositionAtCenter);
    }
};
