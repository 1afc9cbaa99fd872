#include "host/keyboard_return.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <xcb/xcb.h>

#include <memory>

namespace {

xcb_connection_t* displayConnection()
{
    auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

/// Whether the keys go to no window: to nothing, or to a screen's root, as X leaves them when the window
/// that had them is unmapped. Only there may anyone be in want of them. Pointer-root mode, which sends them
/// to the window under the pointer, is the display's own choice: the toolkit does not take keys that come
/// to its windows so, but the programs beside it may rely on it, so it is left alone.
bool keysReachNoWindow(xcb_connection_t* connection)
{
    const ReplyOf<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus)
        return false;
    if (focus->focus == XCB_NONE)
        return true;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen)) {
        if (focus->focus == screen.data->root)
            return true;
    }
    return false;
}

/// A window manager is the one client that redirects the map requests of the root's children.
bool windowManagerRuns(xcb_connection_t* connection)
{
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen)) {
        const ReplyOf<xcb_get_window_attributes_reply_t> root(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, screen.data->root), nullptr),
            &std::free);
        if (!root || (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0)
            return true;
    }
    return false;
}

bool mayHaveKeys(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool) &&
           !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

bool takesKeys(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized() && mayHaveKeys(*window);
}

} // namespace

KeyboardReturn::KeyboardReturn(QObject* parent) : QObject(parent)
{
    if (displayConnection())
        qApp->installEventFilter(this);
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::WindowActivate && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto* const widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow())
        return false;
    if (type == QEvent::WindowActivate) {
        m_activated.removeAll(widget);
        m_activated.removeAll(nullptr);
        m_activated.append(widget);
    } else if (mayHaveKeys(*widget)) {
        m_ownerOfGone = widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
        if (!m_pending) {
            m_pending = true;
            // Once the window is unmapped, which is when X takes the keys from it.
            QTimer::singleShot(0, this, &KeyboardReturn::handOn);
        }
    }
    return false;
}

void KeyboardReturn::handOn()
{
    m_pending = false;
    xcb_connection_t* const connection = displayConnection();
    if (!connection || !keysReachNoWindow(connection) || windowManagerRuns(connection))
        return;
    QWidget* next = QApplication::activeModalWidget();
    if (!takesKeys(next))
        next = m_ownerOfGone;
    for (auto last = m_activated.crbegin(); !takesKeys(next) && last != m_activated.crend(); ++last)
        next = *last;
    if (takesKeys(next))
        next->activateWindow();
}
