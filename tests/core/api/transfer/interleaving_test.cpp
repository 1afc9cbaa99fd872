/*
 * Runs random user actions against three background threads that answer, start and cancel
 * transfers, then checks that a normal request still completes. The main thread alternates actions
 * with event processing, because work on the other threads may wait for its event loop. Six fixed
 * seeds repeat the choices, though not the exact timing.
 */
#include "platform/utilities/time_scale.h"
#include "tests/core/api/transfer/transfer_rig.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

using Action = std::function<void(int number)>;

/// Takes one of the actions at random, after a random pause.
void actOnce(const std::vector<Action>& actions, std::mt19937& random)
{
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    actions[random() % actions.size()](static_cast<int>(random() % 128));
}

/// One of the host's threads, acting until it is destroyed.
class Actor {
public:
    // The loop looks for the stop request only between actions, so m_done is set once the last
    // action has returned.
    Actor(unsigned seed, std::vector<Action> actions)
        : m_thread([this, seed, actions = std::move(actions)](const std::stop_token& stop) {
              for (std::mt19937 random(seed); !stop.stop_requested();)
                  actOnce(actions, random);
              m_done = true;
          })
    {}

    /// Has it finish its present action, which may need the event loop.
    bool finish()
    {
        // Waiting here keeps the event loop running. The join in the jthread destructor would not,
        // and an action that needs the loop could block it.
        m_thread.request_stop();
        return waitUntil([this] { return m_done.load(); });
    }

private:
    // Declared before the thread, so it exists when the thread starts and is destroyed after the
    // thread has been joined.
    std::atomic<bool> m_done = false;
    std::jthread m_thread;
};

// The actions hold the rig by reference, so it must outlive them. Faults are drawn anew on each
// call: n % 8 of 0 silences the module, 1 spoils checksums, and the rest clear both.
std::vector<Action> userActions(TransferRig& rig)
{
    return {
        [&](int n) { rig.data().requestUserVoiceBulk(n % 8); },
        [&](int n) { rig.data().sendUserVoiceBulk(3 + n % 3); },
        [&](int n) { rig.data().monitorVoice(static_cast<short>(n % 6), static_cast<short>(n)); },
        [&](int n) { rig.data().monitorEditBuffVoice(static_cast<short>(n % 6), 0); },
        [&](int n) { rig.data().loadToEditBuffer(static_cast<short>(n % 6), 1, false); },
        [&](int n) { n % 2 ? rig.data().stopBulkRequest() : rig.data().cancelBulkReceive(); },
        [&](int n) { rig.setInterval(n % 2 ? 0 : 20); },
        [&](int n) { rig.module.setFaults({.silent = n % 8 == 0, .badChecksum = n % 8 == 1}); },
        [&](int n) { rig.core.setValue(0x41, 1, 0x20, n); },
        [&](int n) { n % 8 ? rig.runFor(1000) : rig.core.api().rebuildMemoryMap(); },
    };
}

TEST(Interleaving, NothingHangsAndTheCoreStillWorks)
{
    for (unsigned seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        setTimeScale(0.005);
        // The sink and rig come before the actors, so the threads are joined before either is
        // destroyed.
        RecordingSink sink;
        TransferRig rig;
        IMemAPI& api = rig.core.api();
        Actor midi(seed + 100, {[&](int n) { rig.answer(4 * n); }});
        Actor control(seed + 200,
                      {[&](int n) { api.MAPI_startTotalRecall(0, n % 2, n & 0x31, &sink, 0); },
                       [](int n) { std::this_thread::sleep_for(std::chrono::milliseconds(n / 2)); }});
        Actor other(seed + 300, {[&](int n) { rig.core.setValue(0x41, 2, 0x20, n); },
                                 [&](int n) { n % 8 || api.MAPI_cancelTotalRecall(); }});

        const std::vector<Action> actions = userActions(rig);
        std::mt19937 random(seed);
        for (int step = 0; step < 150; ++step) {
            actOnce(actions, random);
            QCoreApplication::processEvents();
        }
        // The midi thread is stopped last, so it goes on answering while the other two finish.
        ASSERT_TRUE(control.finish() && other.finish() && midi.finish());

        setTimeScale(1);
        // Leftovers of the random phase are ended and the faults, errors and failure count
        // cleared, so that only the request below is judged.
        rig.data().stopBulkRequest();
        rig.answer();
        rig.module.setFaults({});
        rig.errors.clear();
        rig.sendFailures = 0;
        rig.data().requestUserVoiceBulk(kPluginBank);
        ASSERT_TRUE(rig.runUntilComplete());
        EXPECT_TRUE(rig.bankEqualsModule(kPluginBank));

        // The core is torn down in mid-send.
        rig.setInterval(seed % 3 * 10);
        // Odd seeds leave a voice send open, even ones a total recall.
        seed % 2 ? rig.data().sendUserVoiceBulk(kAllBanks)
                 : void(api.MAPI_startTotalRecall(0, true, 0, &sink, 0));
        rig.answer();
    }
}

} // namespace
