#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

/// Without a window manager nobody hands the keyboard on when the window that has it goes: X gives it to the
/// screen's root, where keys reach no window until one is clicked. As a window of ours goes, this hands the
/// keyboard to the window that should have it next: a modal dialog still open, else the window that the one
/// gone belonged to, else the window active last. Under a window manager, or on another platform than X, it
/// does nothing.
class KeyboardReturn : public QObject {
public:
    explicit KeyboardReturn(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handOn();

    QList<QPointer<QWidget>> m_activated; ///< Most recent last.
    QPointer<QWidget> m_ownerOfGone;
    bool m_pending = false;
};
