/*
 * Checks that work handed over by another thread runs on the GUI thread, that the busy cursor goes
 * away by itself, and that menu items are found by id at any depth tried here. Posted calls only
 * wait in the event queue, so each test turns the loop with settle() or waitUntil() before it
 * looks at the result.
 */
#include "platform/appserver/app_server.h"

#include "platform/appserver/menu_ids.h"
#include "platform/utilities/utilities.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QMenu>
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace {

TEST(AppServer, CallsRunOnceInOrderOnTheGuiThreadUnlessTheirTargetIsGone)
{
    QObject target;
    auto doomed = std::make_unique<QObject>();
    std::vector<int> calls;
    const auto record = [&](QObject*, int value) {
        EXPECT_TRUE(NS_Utilities::mainThreadRunning());
        calls.push_back(value);
    };

    std::thread([&] {
        QCoreApplication::postEvent(CAppServer::MS(), new TMarshallEvent(&target, record, 1));
        QCoreApplication::postEvent(CAppServer::MS(), new TMarshallEvent(doomed.get(), record, 2));
        CAppServer::post(&target, [&] { record(nullptr, 3); });
    }).join();
    // All three calls are queued by now and none has run, so call 2 loses its target while waiting
    // and must be dropped without disturbing 1 and 3.
    doomed.reset();
    settle();
    EXPECT_THAT(calls, testing::ElementsAre(1, 3));
}

TEST(AppServer, InvokeReturnsWhenTheCallHasRun)
{
    bool onGuiThread = false;
    std::atomic<bool> done = false;
    const std::jthread caller([&] {
        CAppServer::invoke([&] { onGuiThread = NS_Utilities::mainThreadRunning(); });
        EXPECT_TRUE(onGuiThread);
        done = true;
    });
    // The caller is blocked inside invoke() until this thread runs the call, so the loop must keep
    // turning; joining here instead would deadlock.
    EXPECT_TRUE(waitUntil([&] { return done.load(); }));
}

TEST(AppServer, TheWaitCursorLastsUntilTheNextTurn)
{
    CAppServer::PrepareForBusyAction();
    // Qt stacks override cursors, so a second push without its own pop would outlast the turn.
    CAppServer::PrepareForBusyAction();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    settle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MenuIds, ReachItemsInSubmenus)
{
    QMenu menu;
    menu.addAction("Without an id");
    QAction* item = menu.addMenu("More")->addAction("Item");
    setMenuId(item, 7);

    setMenuItemEnabled(&menu, 7, false);
    setMenuItemChecked(&menu, 7, true);
    EXPECT_TRUE(!item->isEnabled() && item->isChecked());
    EXPECT_EQ(findMenuItem(&menu, kNoMenuId), nullptr);
    EXPECT_EQ(findMenuItem(nullptr, 7), nullptr);
}

} // namespace
