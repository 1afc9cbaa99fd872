#pragma once

#include <QTimer>

#include <functional>

/// Runs an action that shows a modal dialog, once the user's gesture is over. Started in the middle of a
/// click or a drag, the dialog would swallow the mouse release. GUI thread.
class DeferredAction {
public:
    DeferredAction();

    /// Replaces the action that is waiting. It runs after the delay, as soon as no mouse button is down
    /// and no menu or dialog is open. It may delete this object.
    void start(std::function<void()> action, int delayMs = 0);
    void cancel() { m_timer.stop(); }

private:
    void runOrWait();

    QTimer m_timer;
    std::function<void()> m_action;
};
