/*
 * Runs a small X session manager in a forked child and drives it from the parent through two
 * pipes. The constructor opens the listeners and sets SESSION_MANAGER before it forks, so a
 * program started afterwards already has an address to connect to. In the child, one loop polls
 * the order pipe, the listeners and the accepted connections, while the libSM callbacks write what
 * happens to the event pipe as lines of text. In the parent, a byte from endSession() starts a
 * round of saving, and events() collects the lines. Closing the parent's pipe ends makes the child
 * exit.
 */
#include "tests/host/session_manager.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// The child's state; it has one thread and serves the programs of its parent.
struct Serving {
    int events = -1;
    // Filled by newClient and emptied by closeConnection; an order in serve goes to each of these.
    std::vector<SmsConn> clients;
    bool calledOff = false;
};

// A global, because the callbacks are registered with null client data and have no other way to
// the state.
Serving serving;

// The newline ends the event for events(), which splits on it. With SIGPIPE ignored, a write to a
// parent that has gone fails here and ends the child.
void tell(const char* event)
{
    const std::string line = std::string(event) + '\n';
    if (write(serving.events, line.data(), line.size()) < 0)
        _exit(0);
}

Bool anyHost(char*)
{
    return True;
}

// The callback owns the previous ID and frees it. A client that offers one still gets a newly
// generated ID.
Status registerClient(SmsConn client, SmPointer, char* previousId)
{
    std::free(previousId);
    char* id = SmsGenerateClientID(client);
    SmsRegisterClientReply(client, id);
    std::free(id);
    tell("registered");
    return 1;
}

// Grants the interaction at once; clients are not queued behind one another's dialogs.
void interactRequest(SmsConn client, SmPointer, int)
{
    tell("asks");
    SmsInteract(client);
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    if (cancelShutdown) {
        serving.calledOff = true;
        tell("call off");
    }
}

// A client's own request for a save has no effect, so a round starts only with an order from the
// parent.
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void saveYourselfPhase2Request(SmsConn client, SmPointer)
{
    SmsSaveYourselfPhase2(client);
}

// Answers this client alone, by the flag as it stands now. A Cancel therefore gives "asks", "call
// off", "saved", "kept", and a Discard gives "asks", "saved", "die".
void saveYourselfDone(SmsConn client, SmPointer, Bool)
{
    tell("saved");
    if (serving.calledOff) {
        SmsShutdownCancelled(client);
        tell("kept");
    } else {
        SmsDie(client);
        tell("die");
    }
}

void closeConnection(SmsConn client, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    std::erase(serving.clients, client);
    // Fetched before SmsCleanUp, which frees the client that it is read from.
    IceConn connection = SmsGetIceConnection(client);
    SmsCleanUp(client);
    IceSetShutdownNegotiation(connection, False);
    IceCloseConnection(connection);
    tell("closed");
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

// Returns an empty list, since setProperties frees what it is given and keeps nothing.
void getProperties(SmsConn client, SmPointer)
{
    SmsReturnProperties(client, 0, nullptr);
}

// A callback counts only if its bit is in the mask, so a new one needs an entry in both places.
Status newClient(SmsConn client, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client = {registerClient, nullptr};
    callbacks->interact_request = {interactRequest, nullptr};
    callbacks->interact_done = {interactDone, nullptr};
    callbacks->save_yourself_request = {saveYourselfRequest, nullptr};
    callbacks->save_yourself_phase2_request = {saveYourselfPhase2Request, nullptr};
    callbacks->save_yourself_done = {saveYourselfDone, nullptr};
    callbacks->close_connection = {closeConnection, nullptr};
    callbacks->set_properties = {setProperties, nullptr};
    callbacks->delete_properties = {deleteProperties, nullptr};
    callbacks->get_properties = {getProperties, nullptr};
    serving.clients.push_back(client);
    return 1;
}

/// Ends when the parent closes its end of the orders.
[[noreturn]] void serve(int orders, int listenCount, IceListenObj* listens)
{
    std::vector<IceConn> connections;
    for (;;) {
        // Rebuilt on each turn in a fixed order: the orders at 0, the listeners from 1, the
        // connections from 1 + listenCount. With two listeners, connection 0 is at index 3.
        std::vector<pollfd> watched{{orders, POLLIN, 0}};
        for (int i = 0; i < listenCount; ++i)
            watched.push_back({IceGetListenConnectionNumber(listens[i]), POLLIN, 0});
        for (IceConn connection : connections)
            watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents) {
            char order = 0;
            if (read(orders, &order, 1) != 1)
                _exit(0);
            // A Cancel holds for one round only.
            serving.calledOff = false;
            for (SmsConn client : serving.clients)
                SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
        }
        for (int i = 0; i < listenCount; ++i) {
            if (!watched[1 + i].revents)
                continue;
            IceAcceptStatus accepted;
            if (IceConn connection = IceAcceptConnection(listens[i], &accepted))
                connections.push_back(connection);
        }
        for (std::size_t i = 0; i < connections.size();) {
            if (watched.size() > 1 + listenCount + i && watched[1 + listenCount + i].revents &&
                IceProcessMessages(connections[i], nullptr, nullptr) == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(connections[i], False);
                IceCloseConnection(connections[i]);
                connections.erase(connections.begin() + i);
                watched.erase(watched.begin() + 1 + listenCount + i);
                continue;
            }
            ++i;
        }
    }
}

} // namespace

SessionManager::SessionManager()
{
    char reason[256] = {};
    if (!SmsInitialize("vanto-test", "1", newClient, nullptr, anyHost, sizeof reason, reason))
        throw std::runtime_error(reason);
    int listenCount = 0;
    IceListenObj* listens = nullptr;
    if (!IceListenForConnections(&listenCount, &listens, sizeof reason, reason))
        throw std::runtime_error(reason);
    for (int i = 0; i < listenCount; ++i)
        IceSetHostBasedAuthProc(listens[i], anyHost);
    char* address = IceComposeNetworkIdList(listenCount, listens);
    setenv("SESSION_MANAGER", address, 1);
    std::free(address);

    int orders[2];
    int events[2];
    if (pipe(orders) != 0 || pipe(events) != 0)
        throw std::runtime_error("No pipes for the session manager");
    m_child = fork();
    if (m_child == 0) {
        // If the child kept its copy of the write end, the order pipe would never report its end,
        // and the child would outlive the parent's close.
        close(orders[1]);
        close(events[0]);
        serving.events = events[1];
        signal(SIGPIPE, SIG_IGN);
        serve(orders[0], listenCount, listens);
    }
    close(orders[0]);
    close(events[1]);
    m_orders = orders[1];
    m_events = events[0];
    IceFreeListenObjs(listenCount, listens);
}

SessionManager::~SessionManager()
{
    // Closed before waitpid, because the child exits only when the order pipe ends; the other way
    // round, the wait would not return.
    close(m_orders);
    close(m_events);
    waitpid(m_child, nullptr, 0);
    unsetenv("SESSION_MANAGER");
}

void SessionManager::endSession()
{
    if (write(m_orders, "e", 1) != 1)
        throw std::runtime_error("The session manager has gone");
}

// Takes what the pipe holds without blocking. m_read keeps the whole history, so each call returns
// the events from the start; a line still lacking its newline waits for a later call.
std::vector<std::string> SessionManager::events()
{
    for (pollfd ready{m_events, POLLIN, 0}; poll(&ready, 1, 0) > 0 && ready.revents;) {
        char bytes[256];
        const ssize_t count = read(m_events, bytes, sizeof bytes);
        if (count <= 0)
            break;
        m_read.append(bytes, std::size_t(count));
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = m_read.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(m_read.substr(start, end - start));
    return lines;
}
