#pragma once

#include <QMargins>

#include <atomic>
#include <thread>

struct xcb_connection_t;

/// The least of a window manager, on the display of $DISPLAY: it puts a frame around each window as the
/// window is shown, with a title bar above it, and keeps the window where its program asked for it, so that
/// the frame's title bar sticks out above a window placed at the screen's top. The frame's borders become
/// known to the program only then. Another window manager must not be running.
class FramingWindowManager {
public:
    /// The frame's borders, as a common window manager draws them.
    static constexpr QMargins kBorders{1, 20, 1, 5};

    FramingWindowManager();
    ~FramingWindowManager();

    FramingWindowManager(const FramingWindowManager&) = delete;
    FramingWindowManager& operator=(const FramingWindowManager&) = delete;

private:
    void run();

    xcb_connection_t* m_connection;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
