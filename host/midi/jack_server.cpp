#include "host/midi/jack_server.h"

#include "platform/utilities/time_scale.h"

#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <glob.h>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

/// A call to the server on a thread of its own. The thread is not joined: it may wait for as long as the
/// server is stopped, and it ends by itself when the server goes on or goes away.
struct JackServer::Request {
    std::mutex mutex;
    std::condition_variable answered;
    bool finished = false;
    bool abandoned = false; ///< Nobody takes the answer any more.
    bool waited = false;
    jack_client_t* client = nullptr;

    /// None where no thread can start, as where the system allows no more; the call is not made then.
    static std::shared_ptr<Request> start(std::function<jack_client_t*()> call)
    {
        auto request = std::make_shared<Request>();
        try {
            startThread(request, std::move(call));
        } catch (const std::system_error&) {
            return nullptr;
        }
        return request;
    }

    static void startThread(const std::shared_ptr<Request>& request, std::function<jack_client_t*()> call)
    {
        std::thread([request, call = std::move(call)] {
            jack_client_t* const client = call();
            std::unique_lock lock(request->mutex);
            if (request->abandoned) {
                lock.unlock();
                if (client)
                    jack_client_close(client);
                return;
            }
            request->client = client;
            request->finished = true;
            request->answered.notify_all();
        }).detach();
    }

    /// True when the answer came, or comes within the patience. That is waited for once; afterwards a
    /// request that has not been answered is only looked at.
    bool wait()
    {
        std::unique_lock lock(mutex);
        const int patience = std::exchange(waited, true) ? 0 : scaledTimeout(kPatience);
        return answered.wait_for(lock, std::chrono::milliseconds(patience), [this] { return finished; });
    }

    /// Has wait() only look, from the first time on.
    void giveUp()
    {
        const std::scoped_lock lock(mutex);
        waited = true;
    }

    /// What the call opens after this is closed again.
    void abandon()
    {
        std::unique_lock lock(mutex);
        abandoned = true;
        if (finished && client)
            jack_client_close(std::exchange(client, nullptr));
    }
};

namespace {

/// Late by this much beyond a period, in microseconds, a cycle has not merely been held up by a busy machine.
/// What our ports are handed meanwhile stays within their send budget, below what they buffer.
constexpr std::int64_t kLateness = 100'000;

bool anyFile(const std::string& pattern)
{
    glob_t found{};
    const int result = glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found);
    globfree(&found);
    return result != GLOB_NOMATCH;
}

/// JACK 2 spends milliseconds on its database and its retries before it finds that nobody answers, which is
/// too much for every port scan. Only the socket of the server that a client opens counts: the one that
/// JACK_DEFAULT_SERVER names, or the default one, written as the library writes it, with the user's number
/// or, for a server shared with a group, without it; other servers on the machine do not. Other
/// implementations of the library keep their sockets elsewhere and are always asked.
bool serverMayRun()
{
    const char* version = jack_get_version_string();
    if (!version || !std::string_view(version).starts_with("1.9."))
        return true;
    const char* named = std::getenv("JACK_DEFAULT_SERVER");
    std::string server = named ? named : "default";
    std::ranges::replace_if(
        server, [](char c) { return c == '/' || c == '\\'; }, '_');
    // The name is looked for as it is, also where it holds what a pattern takes for its own.
    std::string socket = "/dev/shm/jack_";
    for (const char c : server) {
        if (c == '*' || c == '?' || c == '[' || c == ']')
            socket += '\\';
        socket += c;
    }
    return anyFile(socket + "_*_0") || anyFile(socket + "_0");
}

} // namespace

JackServer::JackServer(std::string clientName) : m_clientName(std::move(clientName))
{
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
}

JackServer::~JackServer()
{
    disconnect();
    if (m_opening)
        m_opening->abandon();
    // The server may still call what closings that never ran use, for as long as the program runs.
    if (!m_unstarted.empty()) {
        static auto* const leftOpen = new std::vector<std::function<void()>>;
        const std::scoped_lock lock(m_closingMutex);
        leftOpen->insert(leftOpen->end(), m_unstarted.begin(), m_unstarted.end());
    }
}

void JackServer::connect()
{
    if (m_client)
        return;
    if (!m_opening) {
        if (!serverMayRun())
            return;
        m_opening = Request::start(
            [name = m_clientName] { return jack_client_open(name.c_str(), JackNoStartServer, nullptr); });
    }
    if (!m_opening || !m_opening->wait())
        return;
    m_client = std::exchange(m_opening, {})->client;
    if (!m_client)
        return;
    m_notices->client = m_client;
    m_notices->running = true;
    jack_on_shutdown(
        m_client, [](void* notices) { static_cast<Notices*>(notices)->running = false; }, m_notices.get());
    jack_set_port_registration_callback(
        m_client,
        [](jack_port_id_t port, int registered, void* notices) {
            if (registered)
                onRegistered(*static_cast<Notices*>(notices), port);
        },
        m_notices.get());
    if (jack_activate(m_client) != 0)
        disconnect();
    else
        measureClockLead();
}

void JackServer::measureClockLead()
{
    m_notices->clockLead = 0;
    jack_nframes_t frames = 0;
    jack_time_t started = 0;
    jack_time_t next = 0;
    float period = 0;
    if (jack_get_cycle_times(m_client, &frames, &started, &next, &period) != 0 || period <= 0)
        return;
    // The cycle times are on the server's clock, which need not be ours: a server started in another time
    // namespace counts from another moment. It has just answered our joining, so it is cycling now, and a
    // next cycle further from our time than a cycle and its lateness shows how far the two clocks differ.
    const auto now = static_cast<std::int64_t>(jack_get_time());
    const auto due = static_cast<std::int64_t>(next);
    if (now > due + kLateness || now < due - kLateness - static_cast<std::int64_t>(period)) {
        m_notices->cycleSeen = started;
        m_notices->cycleSeenAt = now;
        m_notices->clockLead = now - due;
    }
}

void JackServer::disconnect()
{
    const bool wasStalled = stalled();
    m_notices->running = false;
    // A request that still waits uses the client, which then stays open: the server does not answer
    // its closing either.
    const bool inUse = m_asking && !m_asking->wait();
    m_asking.reset();
    // The notices stay for as long as the server may still send them.
    if (m_client && !inUse)
        close([client = m_client, notices = m_notices] { jack_client_close(client); }, wasStalled);
    m_client = nullptr;
}

bool JackServer::answers()
{
    if (!running())
        return false;
    if (!m_asking) {
        m_asking = Request::start([client = m_client] {
            // Any request that the server has to answer will do.
            if (char* const id = jack_get_uuid_for_client_name(client, jack_get_client_name(client)))
                jack_free(id);
            return nullptr;
        });
    }
    if (!m_asking || !m_asking->wait())
        return false;
    m_asking.reset();
    return true;
}

bool JackServer::takeAnswersAgain()
{
    close({}, stalled());
    // Only a request that was given up on is still kept; one that answered in time is let go at once.
    if (!m_asking || !m_asking->wait())
        return false;
    m_asking.reset();
    return true;
}

void JackServer::close(std::function<void()> closing)
{
    close(std::move(closing), stalled());
}

void JackServer::close(std::function<void()> closing, bool stalled)
{
    auto closings = std::make_shared<std::vector<std::function<void()>>>();
    {
        const std::scoped_lock lock(m_closingMutex);
        closings->swap(m_unstarted);
    }
    if (closing)
        closings->push_back(std::move(closing));
    if (closings->empty())
        return;
    auto request = Request::start([closings] {
        for (const auto& each : *closings)
            each();
        return nullptr;
    });
    if (!request) {
        // Made here, a closing would hold this thread for as long as a server that has just stopped does
        // not answer. So it waits for a thread, and what it uses stays with it.
        const std::scoped_lock lock(m_closingMutex);
        m_unstarted.insert(m_unstarted.end(), closings->begin(), closings->end());
        return;
    }
    const std::scoped_lock lock(m_closingMutex);
    if (m_closing && !m_closing->wait())
        return;
    m_closing.reset();
    // A server whose cycles have stopped answers nothing either.
    if (stalled)
        request->giveUp();
    if (!request->wait())
        m_closing = std::move(request);
}

bool JackServer::cycling() const
{
    return running() && !stalled();
}

bool JackServer::stalled() const
{
    jack_client_t* const client = m_notices->client;
    if (!running() || !client)
        return false;
    jack_nframes_t frames = 0;
    jack_time_t started = 0;
    jack_time_t next = 0;
    float period = 0;
    // The cycle times are read from memory that the server shares; a library that has none never waits.
    if (jack_get_cycle_times(client, &frames, &started, &next, &period) != 0)
        return false;
    const auto now = static_cast<std::int64_t>(jack_get_time());
    const std::int64_t lead = m_notices->clockLead;
    if (now - lead > static_cast<std::int64_t>(next) + kLateness)
        return true;
    if (lead == 0)
        return false;
    // The times of a server that had stopped as we joined would show a lead too. So where the clocks
    // differ, cycles that do not go on for as long, counted on our clock alone, are a stop as well.
    if (m_notices->cycleSeen.exchange(started) != started) {
        m_notices->cycleSeenAt = now;
        return false;
    }
    return now - m_notices->cycleSeenAt > static_cast<std::int64_t>(period) + kLateness;
}

std::optional<JackServer::Cycle> JackServer::cycle() const
{
    jack_client_t* const client = m_notices->client;
    if (!running() || !client)
        return std::nullopt;
    jack_nframes_t frames = 0;
    Cycle cycle;
    jack_time_t next = 0;
    if (jack_get_cycle_times(client, &frames, &cycle.start, &next, &cycle.period) != 0 || cycle.period <= 0)
        return std::nullopt;
    return cycle;
}

bool JackSendBudget::take(std::size_t bytes)
{
    const std::optional<JackServer::Cycle> cycle = m_server.cycle();
    // Without cycles to count by, nothing is held back.
    if (!cycle)
        return true;
    std::size_t recent = 0;
    Handed* current = nullptr;
    for (Handed& handed : m_handed) {
        // Cycles start a period apart; half a period rounds off the jitter of their times.
        const double age =
            (static_cast<double>(cycle->start) - static_cast<double>(handed.cycle)) / cycle->period;
        if (handed.bytes == 0 || age >= kCycles - 0.5 || age < -0.5)
            handed = {};
        else if (age < 0.5)
            current = &handed;
        recent += handed.bytes;
    }
    const std::size_t cost = bytes + kPerMessage;
    // A message larger than the whole budget still goes once nothing else may wait in the buffer.
    if (recent > 0 && recent + cost > kBytes)
        return false;
    if (!current) {
        auto free = std::ranges::find(m_handed, std::size_t{0}, &Handed::bytes);
        // Cycles that do not fall a period apart, as after a change of the period, count as one.
        if (free == m_handed.end()) {
            m_handed[0].bytes = recent;
            m_handed[1] = m_handed[2] = {};
            free = m_handed.begin() + 1;
        }
        current = &*free;
        current->cycle = cycle->start;
    }
    current->bytes += cost;
    return true;
}

bool JackServer::isHardwarePort(const std::string& name) const
{
    const jack_port_t* port = running() ? jack_port_by_name(m_client, name.c_str()) : nullptr;
    return port && (jack_port_flags(port) & JackPortIsPhysical) != 0;
}

std::vector<std::string> JackServer::midiPortNames(bool sources) const
{
    std::vector<std::string> names;
    const char** const ports = running() && m_client
                                   ? jack_get_ports(m_client, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                                    sources ? JackPortIsOutput : JackPortIsInput)
                                   : nullptr;
    for (const char** port = ports; port && *port; ++port)
        names.emplace_back(*port);
    if (ports)
        jack_free(ports);
    return names;
}

std::set<std::string> JackServer::takeRegisteredPorts()
{
    const std::scoped_lock lock(m_notices->mutex);
    return std::exchange(m_notices->registered, {});
}

/// On the server's notification thread, which may ask the server.
void JackServer::onRegistered(Notices& notices, jack_port_id_t port)
{
    const jack_port_t* const registered = jack_port_by_id(notices.client, port);
    const char* const name = registered ? jack_port_name(registered) : nullptr;
    if (!name)
        return;
    const std::scoped_lock lock(notices.mutex);
    notices.registered.insert(name);
}
