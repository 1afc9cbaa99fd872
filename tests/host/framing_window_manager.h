#pragma once

#include <QMargins>
#include <QRect>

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

    /// Tells the programs on the display the part of the screen that windows may take, as a window manager
    /// does when a panel comes or the screen's resolution is lowered. Forgotten as the manager ends.
    void setWorkArea(const QRect& area);

    FramingWindowManager(const FramingWindowManager&) = delete;
    FramingWindowManager& operator=(const FramingWindowManager&) = delete;

private:
    void run();

    unsigned workAreaAtom();

    xcb_connection_t* m_connection;
    bool m_workAreaSet = false;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
