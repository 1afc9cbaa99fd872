#pragma once

#include "platform/export.h"

#include <QMainWindow>

#include <atomic>
#include <functional>

/// A main window, with its own menu bar and tool bars, that lives inside a widget of the host.
/// GUI thread, unless an operation says otherwise.
class VANTO_EXPORT CForeignWindowWrapper : public QMainWindow {
    Q_OBJECT

public:
    /// Told when the host's window becomes the active one, or stops being it.
    using FocusCallback = std::function<void(CForeignWindowWrapper* wrapper, bool activated)>;

    /// The wrapper starts hidden.
    CForeignWindowWrapper(QWidget* hostWindow, const QPoint& position, const QSize& size,
                          FocusCallback focusCallback);

    /// Any thread.
    bool isAttached() const { return m_attached; }
    /// Marks the wrapper as given up by the host, which silences the focus callback. Any thread.
    void myRemoveParent() { m_attached = false; }
    /// Moves the wrapper into another host window; null detaches it.
    void mySetParent(QWidget* hostWindow, const QPoint& position, const QSize& size, bool show);

protected:
    bool event(QEvent* event) override;

private:
    FocusCallback m_focusCallback;
    std::atomic<bool> m_attached{false};
};
