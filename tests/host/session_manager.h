#pragma once

#include <string>
#include <vector>

/// The least of a desktop's session manager, in a process of its own, for the programs of this process that
/// start after it: it takes their registration, and on `endSession` asks them to save themselves for the
/// session's end, lets them ask the user, and then either tells them to end or that the end was called off,
/// as one of them asked. Made before the application, which finds it through SESSION_MANAGER.
class SessionManager {
public:
    SessionManager();
    ~SessionManager();

    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    /// Asks every registered program to save itself for the end of the session, letting it ask the user.
    void endSession();

    /// What happened so far, in order: "registered", "asks" (a program asked to talk to the user), "call off"
    /// (it asked to keep the session), "saved", then "die" or "kept" as told to the programs, and "closed".
    std::vector<std::string> events();

private:
    int m_orders = -1;
    int m_events = -1;
    int m_child = -1;
    std::string m_read;
};
