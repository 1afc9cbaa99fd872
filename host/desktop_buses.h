#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

/// The desktop's message buses, the session bus and the accessibility bus, which the toolkit joins on the GUI
/// thread as the first window is built and waits for without end: a bus that takes the connection and never
/// answers would keep the editor from ever showing a window, and one that answers slowly would hold the start
/// for as long as its greeting takes.
///
/// Before the application object is made, each bus that the environment names is greeted here, all at once
/// and for at most `bound`. A bus that has not answered by then is taken for absent: its variable then names
/// an address that fails at once, and the editor goes on without that bus, saying so. A bus that answers,
/// that refuses the connection, or whose address is of a kind not known here is left to the toolkit as it is.
/// `display` is the X display that the editor is shown on, where it is not the environment's. Called while no
/// other thread reads the environment.
struct DesktopBusCheck {
    std::vector<std::string> said; ///< what the check told the user
    /// The connection over which the display was asked for its accessibility bus, to be let go once the
    /// toolkit has its own: a display whose last client leaves resets itself, and a connection that came
    /// meanwhile would wait the tens of milliseconds that takes.
    std::shared_ptr<void> display;
};
DesktopBusCheck setAsideSilentDesktopBuses(std::chrono::milliseconds bound, const std::string& display = {});

/// How long a bus may take to greet the editor at start.
inline constexpr std::chrono::milliseconds kDesktopBusBound{2000};
