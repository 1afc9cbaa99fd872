#pragma once

#include "platform/export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

/// Hands the activation back when a modal dialog hides while it is the active window: to the window that
/// was active before the dialog and its focused control, or else to the window the dialog belongs to. A
/// window manager does this by itself; without one, the system's input focus falls to no window at all and
/// keys reach nobody until a click. Asking again for the window that a window manager activates changes
/// nothing, and a window that the user chose while the dialog was up keeps the activation. Make it before
/// the dialog shows. GUI thread.
class VANTO_EXPORT TActivationKeeper : public QObject {
public:
    explicit TActivationKeeper(QWidget& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handBack();

    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    /// Whether the dialog was the active window when it started to hide.
    bool m_dialogActive = false;
};
