#pragma once

#include <QFrame>
#include <QStringList>

class QListWidget;

/// The pop-up window that offers a control's items, in columns. It deletes itself when it closes.
class ChoiceList : public QFrame {
    Q_OBJECT

public:
    /// `cell` is the least size of an item; a longer text widens all of them.
    ChoiceList(QWidget& owner, const QStringList& items, int currentRow, int columns, QSize cell);

signals:
    void rowPicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange(const QWidget& owner, int columns, QSize cell);
    void pick(int row);

    QListWidget* m_list;
};
