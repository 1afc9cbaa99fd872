/*
 * A stored action waits on a single-shot timer, which re-arms itself every 20 ms while a button is
 * held or a popup or modal widget is open.
 */
#include "addons/voice_library/deferred_action.h"

#include <QApplication>

#include <utility>

namespace {

constexpr int kPollIntervalMs = 20;

bool userIsBusy()
{
    return QApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget() ||
           QApplication::activeModalWidget();
}

} // namespace

DeferredAction::DeferredAction()
{
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { runOrWait(); });
}

void DeferredAction::start(std::function<void()> action, int delayMs)
{
    m_action = std::move(action);
    m_timer.start(delayMs);
}

void DeferredAction::runOrWait()
{
    // The action leaves the member before it is called, because it may delete this object.
    if (userIsBusy())
        m_timer.start(kPollIntervalMs);
    else
        std::exchange(m_action, {})();
}
