/*
 * Runs a small X11 window manager on its own thread. The constructor claims the redirection of
 * requests on the root window, so that map and configure requests of other programs arrive as
 * events instead of taking effect. run() reads these and hands them to a Manager, which puts the
 * windows in frames and keeps window and frame in step. The Manager lives on that thread alone,
 * while the connection is shared with the thread that calls setWorkArea(), so the destructor joins
 * before it disconnects.
 */
#include "tests/host/framing_window_manager.h"

#include <xcb/xcb.h>

#include <QRect>

#include <map>
#include <poll.h>
#include <stdexcept>

namespace {

// Kept under the number of the program's window. `place` leaves the borders out: a window at
// 100,50 of 400x300 has its frame at 99,30 of 402x325.
struct Framed {
    xcb_window_t frame;
    QRect place; ///< the window's own, on the screen
};

// Answers X events. Frames are not keys in m_framed, so the unmap and destroy notices that the
// Manager causes for its own frames find no entry and change nothing.
class Manager {
public:
    explicit Manager(xcb_connection_t* connection)
        : m_connection(connection), m_screen(xcb_setup_roots_iterator(xcb_get_setup(connection)).data)
    {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, sizeof name - 1, name), nullptr);
        m_frameExtents = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(atom);
    }

    void handle(const xcb_generic_event_t& event)
    {
        // The top bit only marks an event sent by another client. Errors of unchecked requests
        // arrive here too, as type 0, and fall to the default.
        switch (event.response_type & ~0x80) {
        case XCB_MAP_REQUEST:
            frame(reinterpret_cast<const xcb_map_request_event_t&>(event).window);
            break;
        case XCB_CONFIGURE_REQUEST:
            configure(reinterpret_cast<const xcb_configure_request_event_t&>(event));
            break;
        case XCB_UNMAP_NOTIFY:
            // The entry stays, so that frame() can show the same pair again at the next map
            // request.
            if (const auto found =
                    m_framed.find(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window);
                found != m_framed.end())
                xcb_unmap_window(m_connection, found->second.frame);
            break;
        case XCB_DESTROY_NOTIFY:
            if (const auto found =
                    m_framed.find(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
                found != m_framed.end()) {
                xcb_destroy_window(m_connection, found->second.frame);
                m_framed.erase(found);
            }
            break;
        default:
            break;
        }
        // Requests are only buffered until here; without the flush they could wait while run()
        // sleeps in poll().
        xcb_flush(m_connection);
    }

private:
    static constexpr QMargins kBorders = FramingWindowManager::kBorders;

    void frame(xcb_window_t window)
    {
        if (const auto found = m_framed.find(window); found != m_framed.end()) {
            // The program may have given the number of a window that is gone to a new one.
            if (parentOf(window) == found->second.frame) {
                xcb_map_window(m_connection, found->second.frame);
                xcb_map_window(m_connection, window);
                return;
            }
            xcb_destroy_window(m_connection, found->second.frame);
            m_framed.erase(found);
        }
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!geometry)
            return;
        // Asked before the reparenting, while the position still counts from the root. Inside the
        // frame it would be 1,20 wherever the window stands.
        const QRect place(geometry->x, geometry->y, geometry->width, geometry->height);
        free(geometry);

        const xcb_window_t frame = xcb_generate_id(m_connection);
        const QRect outer = place.marginsAdded(kBorders);
        // The frame takes the same event mask as the root: once the window is the frame's child,
        // its requests and notices are reported through the frame's mask.
        const uint32_t values[] = {m_screen->black_pixel,
                                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, frame, m_screen->root, int16_t(outer.x()),
                          int16_t(outer.y()), uint16_t(outer.width()), uint16_t(outer.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_reparent_window(m_connection, window, frame, int16_t(kBorders.left()), int16_t(kBorders.top()));
        xcb_map_window(m_connection, frame);
        xcb_map_window(m_connection, window);
        // Told once the frame is there, so that a program that looks at once finds it.
        const uint32_t extents[] = {uint32_t(kBorders.left()), uint32_t(kBorders.right()),
                                    uint32_t(kBorders.top()), uint32_t(kBorders.bottom())};
        // The property's order is left, right, top, bottom, so the values are 1, 1, 20, 5.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_frameExtents, XCB_ATOM_CARDINAL,
                            32, 4, extents);
        m_framed[window] = {frame, place};
        tell(window, place);
    }

    xcb_window_t parentOf(xcb_window_t window)
    {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        const xcb_window_t parent = tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
        free(tree);
        return parent;
    }

    // For a framed window, x and y mean the window's own place on the screen, so a request for y =
    // 0 puts the frame at y = -20. Changes of stacking order and border width are not applied to
    // it.
    void configure(const xcb_configure_request_event_t& request)
    {
        const auto found = m_framed.find(request.window);
        if (found == m_framed.end()) {
            passOn(request);
            return;
        }
        QRect& place = found->second.place;
        // Fields outside the mask must be skipped: the server fills them from the current
        // geometry, whose x and y count from the frame, and 1,20 would overwrite the true place.
        if (request.value_mask & XCB_CONFIG_WINDOW_X)
            place.moveLeft(request.x);
        if (request.value_mask & XCB_CONFIG_WINDOW_Y)
            place.moveTop(request.y);
        if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH)
            place.setWidth(request.width);
        if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
            place.setHeight(request.height);

        const QRect outer = place.marginsAdded(kBorders);
        const uint32_t frameValues[] = {uint32_t(outer.x()), uint32_t(outer.y()), uint32_t(outer.width()),
                                        uint32_t(outer.height())};
        xcb_configure_window(m_connection, found->second.frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             frameValues);
        // Size only: the window keeps its offset in the frame and moves along with it.
        const uint32_t windowValues[] = {uint32_t(place.width()), uint32_t(place.height())};
        xcb_configure_window(m_connection, request.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             windowValues);
        tell(request.window, place);
    }

    /// A window that is not framed gets what it asks for.
    void passOn(const xcb_configure_request_event_t& request)
    {
        // The server reads the values packed in the order of the mask bits, so the calls of add()
        // must keep that order. A mask of x and width gives x in values[0] and width in values[1].
        uint32_t values[7];
        int count = 0;
        const auto add = [&](uint16_t bit, uint32_t value) {
            if (request.value_mask & bit)
                values[count++] = value;
        };
        add(XCB_CONFIG_WINDOW_X, uint32_t(request.x));
        add(XCB_CONFIG_WINDOW_Y, uint32_t(request.y));
        add(XCB_CONFIG_WINDOW_WIDTH, request.width);
        add(XCB_CONFIG_WINDOW_HEIGHT, request.height);
        add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width);
        add(XCB_CONFIG_WINDOW_SIBLING, request.sibling);
        add(XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode);
        xcb_configure_window(m_connection, request.window, request.value_mask, values);
    }

    /// As window managers do, the window hears where it now stands on the screen.
    void tell(xcb_window_t window, const QRect& place)
    {
        xcb_configure_notify_event_t notice{};
        notice.response_type = XCB_CONFIGURE_NOTIFY;
        notice.event = window;
        notice.window = window;
        // Screen coordinates; a notice from the server itself would count from the frame.
        notice.x = int16_t(place.x());
        notice.y = int16_t(place.y());
        notice.width = uint16_t(place.width());
        notice.height = uint16_t(place.height());
        xcb_send_event(m_connection, false, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&notice));
    }

    xcb_connection_t* m_connection;
    xcb_screen_t* m_screen;
    xcb_atom_t m_frameExtents;
    std::map<xcb_window_t, Framed> m_framed;
};

} // namespace

FramingWindowManager::FramingWindowManager() : m_connection(xcb_connect(nullptr, nullptr))
{
    // xcb_connect() returns an object even on failure, which must be released. The destructor does
    // not run after a throw here, so both failing paths disconnect themselves.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        throw std::runtime_error("No display for the window manager");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The server lets one client at a time select redirection on the root. Waiting for its verdict
    // also means that a window shown after the constructor returns is already redirected.
    xcb_generic_error_t* error = xcb_request_check(
        m_connection, xcb_change_window_attributes_checked(m_connection, root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        free(error);
        xcb_disconnect(m_connection);
        throw std::runtime_error("Another window manager runs on the display");
    }
    m_thread = std::thread([this] { run(); });
}

FramingWindowManager::~FramingWindowManager()
{
    m_stopping = true;
    m_thread.join();
    if (m_workAreaSet) {
        // A property on the root outlives the client that set it. The flush is needed since
        // xcb_disconnect() does not send buffered requests.
        xcb_delete_property(m_connection, xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root,
                            workAreaAtom());
        xcb_flush(m_connection);
    }
    xcb_disconnect(m_connection);
}

void FramingWindowManager::run()
{
    Manager manager(m_connection);
    pollfd connection{.fd = xcb_get_file_descriptor(m_connection), .events = POLLIN, .revents = 0};
    constexpr int kLookEveryMilliseconds = 10;
    while (!m_stopping && !xcb_connection_has_error(m_connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            manager.handle(*event);
            free(event);
        }
        // The time limit lets the loop see m_stopping. It also catches events that a wait for a
        // reply on another thread, as in workAreaAtom(), has moved from the socket to the queue,
        // for which the descriptor no longer becomes ready.
        poll(&connection, 1, kLookEveryMilliseconds);
    }
}

unsigned FramingWindowManager::workAreaAtom()
{
    const char name[] = "_NET_WORKAREA";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, false, sizeof name - 1, name), nullptr);
    const xcb_atom_t found = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(atom);
    return found;
}

// Runs on the caller's thread beside run(), which XCB permits on one connection; run() does not
// touch m_workAreaSet.
void FramingWindowManager::setWorkArea(const QRect& area)
{
    const uint32_t values[] = {uint32_t(area.x()), uint32_t(area.y()), uint32_t(area.width()),
                               uint32_t(area.height())};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE,
                        xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root, workAreaAtom(),
                        XCB_ATOM_CARDINAL, 32, 4, values);
    xcb_flush(m_connection);
    m_workAreaSet = true;
}
