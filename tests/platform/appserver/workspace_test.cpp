/*
 * Drives an MDI workspace inside a shown host window and checks closing, stacking, focus,
 * placement and activation reports. The fixture puts the workspace into a wrapper with a menu bar,
 * and open() adds an editor, places it, activates it and lets the event loop settle. Closing an
 * editor normally only hides it together with its frame, so the same object can be activated again
 * later. The frame disappears for good only when the editor is deleted or taken out of the
 * workspace.
 */
#include "platform/appserver/workspace.h"

#include "platform/appserver/foreign_window_wrapper.h"
#include "tests/support/test_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <gmock/gmock.h>

namespace {

// Counts close events, so that a close passed on by both the frame and the dialog shows up as 2
// instead of 1. The two fields let a test tell remembered focus from focus that merely fell on the
// first field.
class Editor : public QDialog {
public:
    // Child widgets held by value are destroyed before the QDialog base and leave its child list
    // on the way, so Qt does not delete them again.
    QLineEdit field{this};
    QLineEdit second{this};
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        QDialog::closeEvent(event);
    }
};

class Workspace : public testing::Test {
protected:
    Workspace()
    {
        wrapper->setCentralWidget(workspace);
        // The active window is looked up when the shortcut fires, so one menu entry serves
        // whichever editor is in front at that time.
        wrapper->menuBar()->addMenu("Windows")->addAction("Close", QKeySequence("Ctrl+W"),
                                                          [this] { workspace->activeWindow()->close(); });
        wrapper->show();
        host.resize(800, 600);
        host.show();
        // Key events and focus need an active window, and the window system grants activation some
        // time after show(), so no test may start before it has arrived.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    Editor* open(const QRect& geometry = {40, 30, 200, 100})
    {
        auto* editor = new Editor;
        workspace->addWindow(editor);
        CWorkspace::setWindowGeometry(editor, geometry);
        workspace->activateWindow(editor);
        settle();
        return editor;
    }

    QWidget host;
    CForeignWindowWrapper* wrapper = new CForeignWindowWrapper(&host, {}, {800, 600}, {});
    CWorkspace* workspace = new CWorkspace;
};

TEST_F(Workspace, AKeptWindowClosesWithItsFrameAndComesBackWhereItWas)
{
    const QRect place(40, 30, 200, 100);
    Editor* editor = open(place);
    QMdiSubWindow* frame = CWorkspace::frameOf(editor);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"button", [&] { frame->close(); }},
        {"Escape", [&] { QTest::keyClick(&editor->field, Qt::Key_Escape); }},
        {"Ctrl+W", [&] { QTest::keyClick(&editor->field, Qt::Key_W, Qt::ControlModifier); }},
        {"minimised",
         [&] {
             // Minimising shrinks the frame, but the window still counts as shown and its geometry
             // is still reported as 40, 30, 200, 100. It is then closed from this state and must
             // come back at full size.
             frame->showMinimized();
             EXPECT_FALSE(CWorkspace::isWindowHidden(editor));
             settle();
             EXPECT_EQ(CWorkspace::windowGeometry(editor), place) << "what a saved layout would hold";
             editor->close();
         }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // One editor goes through all the ways in turn, so the count starts again at 0 and each
        // round relies on the previous one having brought the window back.
        editor->closeEvents = 0;
        close();
        settle();
        EXPECT_EQ(editor->closeEvents, 1);
        EXPECT_TRUE(frame->isHidden());
        EXPECT_EQ(workspace->activeWindow(), nullptr);

        workspace->activateWindow(editor);
        settle();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(CWorkspace::windowGeometry(editor), place);
        // isAncestorOf() is false for a null widget, so this also fails when nothing has the
        // focus.
        EXPECT_TRUE(editor->isAncestorOf(QApplication::focusWidget()));
    }
}

TEST_F(Workspace, ANewWindowComesOnTopAsTheActiveOne)
{
    Editor* first = open({40, 30, 200, 100});
    Editor* second = open({80, 60, 200, 100});
    Editor* third = open({120, 90, 200, 100});
    // Stacking order runs from the bottom to the top, so the newest window is last.
    EXPECT_EQ(workspace->windowList(QMdiArea::StackingOrder), (QWidgetList{first, second, third}));
    EXPECT_EQ(workspace->activeWindow(), third);

    workspace->activateWindow(first);
    // Activating first has made the order second, third, first. Closing second hides it without
    // removing it, so it keeps its place at the bottom and still appears in the list below.
    second->close();
    Editor* fourth = open({160, 120, 200, 100});
    EXPECT_EQ(workspace->windowList(QMdiArea::StackingOrder), (QWidgetList{second, third, first, fourth}));
    EXPECT_EQ(workspace->activeWindow(), fourth);
}

TEST_F(Workspace, AWindowGoneBackToHasTheKeysWhereTheyWereLeft)
{
    Editor* first = open();
    Editor* other = open({80, 60, 200, 100});
    workspace->activateWindow(first);
    settle();
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"activated again", [&] { workspace->activateWindow(other); }},
        {"the window above it closed",
         [&] {
             workspace->activateWindow(other);
             other->close();
         }},
    };
    for (const auto& [name, leave] : roads) {
        SCOPED_TRACE(name);
        // Past the last field the keys pass through the frame and come round to the first.
        first->second.setFocus();
        QTest::keyClick(&first->second, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &first->field);
        QTest::keyClick(&first->field, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &first->second);

        leave();
        settle();
        workspace->activateWindow(first);
        settle();
        // Focus on the first field would mean that the frame had forgotten where the keys were and
        // simply started the tab order again.
        EXPECT_EQ(QApplication::focusWidget(), &first->second);
    }
}

TEST_F(Workspace, NewWindowsStayInsideIt)
{
    // No place is given, so the workspace chooses one. With 450 by 320 windows in an 800 by 600
    // host, less than 350 by 280 is left to shift them in, which soon stops a cascade that only
    // moves on.
    for (int count = 0; count < 4; ++count) {
        auto* editor = new Editor;
        editor->setFixedSize(450, 320);
        workspace->addWindow(editor);
        workspace->activateWindow(editor);
        settle();
        EXPECT_TRUE(workspace->viewport()->rect().contains(CWorkspace::frameOf(editor)->geometry())) << count;
    }
}

TEST_F(Workspace, AWindowShownOutOfViewComesInsideItAndOneInViewStaysWhereItIs)
{
    const QSize view = workspace->viewport()->size();
    // A window stays put while enough of its title bar can be reached: 100 pixels in view at the
    // right edge will do, but 10 pixels above the top will not. When it has to move, the whole
    // frame must end up inside.
    const struct {
        const char* name;
        QPoint place;
        bool kept;
    } cases[] = {
        {"inside", {40, 30}, true},
        {"its title bar half beyond the right edge", {view.width() - 100, 30}, true},
        {"beyond the right edge", {view.width() + 600, 30}, false},
        {"below the bottom", {40, view.height() + 400}, false},
        {"above and left of the view", {-3000, -2000}, false},
        {"its title bar above the top", {40, -10}, false},
    };
    for (const auto& [name, place, kept] : cases) {
        SCOPED_TRACE(name);
        Editor* editor = open({place, QSize(200, 100)});
        const QRect frame = CWorkspace::frameOf(editor)->geometry();
        if (kept)
            EXPECT_EQ(frame.topLeft(), place);
        else
            EXPECT_TRUE(workspace->viewport()->rect().contains(frame));
        // Leaves the workspace empty, so that no case is influenced by the windows of the one
        // before.
        delete editor;
    }
}

TEST_F(Workspace, AFrameGoesWithItsWindow)
{
    const QPointer<Editor> closing = open();
    closing->setAttribute(Qt::WA_DeleteOnClose);
    closing->close();
    delete open();
    // The pointer takes ownership while the editor is still inside its frame; setParent(nullptr)
    // then leaves the frame empty without deleting the editor.
    const std::unique_ptr<Editor> takenOut(open());
    takenOut->setParent(nullptr);
    // WA_DeleteOnClose works through deleteLater(), so the deletion takes one turn of the loop and
    // whatever it queues runs in a later one.
    settle();
    settle();
    EXPECT_FALSE(closing);
    EXPECT_TRUE(workspace->subWindowList().isEmpty());
}

TEST_F(Workspace, AFixedWindowKeepsItsSizeAndCannotBeMaximised)
{
    auto* editor = new Editor;
    editor->setFixedSize(300, 120);
    workspace->addWindow(editor);
    workspace->activateWindow(editor);
    QMdiSubWindow* frame = CWorkspace::frameOf(editor);
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    // The frame is asked for far more than the editor can fill and must hold to 300 by 120 inside
    // its borders. A later change of the fixed size must pull the frame along too.
    frame->resize(700, 500);
    EXPECT_EQ(frame->contentsRect().size(), QSize(300, 120));
    editor->setFixedSize(350, 90);
    settle();
    EXPECT_EQ(frame->contentsRect().size(), QSize(350, 90));
}

TEST_F(Workspace, ReportsEachChangeOfTheActiveWindowOnce)
{
    Editor* first = open();
    std::vector<QWidget*> reports;
    // Declared after the vector and so destroyed before it, which cuts the connection while the
    // workspace still lives in the fixture and could emit.
    QObject receiver;
    QObject::connect(workspace, &CWorkspace::windowActivated, &receiver,
                     [&](QWidget* window) { reports.push_back(window); });

    Editor* second = open();
    {
        QDialog elsewhere;
        elsewhere.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        EXPECT_EQ(workspace->activeWindow(), second);
    }
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    second->close();
    settle();
    workspace->closeAllWindows();
    settle();
    // Opening second gives the first report, closing it hands over to first, and closing all
    // leaves none. The trip to another top-level window and back adds nothing.
    EXPECT_THAT(reports, testing::ElementsAre(second, first, nullptr));
}

} // namespace
