/*
 * Checks how the shell turns an add-on's records into menus, shortcuts and windows. A test first
 * adds its records to addOn, then starts the shell, opens windows by record number and compares
 * window titles, menu texts and addOn.log, where the scripted add-on notes what was asked of it.
 * Much of the work is posted to the event loop, so settle has to run before a check that depends
 * on it. Several tests also try the core lock, which must be free while an event loop runs and
 * held while a command does.
 */
#include "contracts/menus.h"
#include "platform/appserver/menu_ids.h"
#include "platform/utilities/utilities.h"
#include "tests/shell/shell_rig.h"
#include "tests/support/dialog_script.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes a separator as a dash and a submenu as its title, in the order shown, so that one list
// comparison covers order, separators and surplus entries together.
QStringList textsOf(const QWidget* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? "-" : action->text());
    return texts;
}

class Windows : public testing::Test, public ShellRig {
protected:
    void addItem(const QString& path, int group, int order, int menuId,
                 std::uint16_t flags = EI_SingleInstance)
    {
        EditorInfo& info = addOn.add(flags, path);
        // A group of -1 becomes 65535 in the unsigned field, which puts its menu behind the
        // others.
        info.sortGroup = static_cast<std::uint16_t>(group);
        info.sortOrder = static_cast<std::uint16_t>(order);
        info.submenuId = menuId;
    }
    QMenu* menu(int id) { return findMenuById(addOn.services, id); }
};

// The records go in unsorted. Within File, group 1 is shared, so the order decides first: First
// has 0, A and B have 5, More has 7. A and B tie, and there the path decides. First asks for a
// separator but gets none, because nothing stands above it; A gets one. Alone names no menu and
// appears nowhere.
TEST_F(Windows, MenusAreSortedByGroupOrderAndPath)
{
    addItem("&Last[/]Item", -1, 0, 9);
    addItem("&File[/]B", 1, 5, MenuId::kFile);
    addItem("&File[/]More[/]Deep", 1, 7, MenuId::kFile);
    addItem("&File[/]A", 1, 5, MenuId::kFile, EI_SeparatorBefore);
    addItem("&File[/]First", 1, 0, MenuId::kFile, EI_SeparatorBefore);
    addItem("&Windows[/]Library", 4, 0, MenuId::kWindows);
    addItem("Alone", 0, 0, 8);
    initialise();
    IGenericEditorPluginInterface* found = nullptr;
    EXPECT_EQ(services().findAddOn(kScriptedAddOnId, &found), E_FAIL) << "identifiers come with the menus";

    // The second pass shows that Deactivate takes the menus away and that showing the page again
    // builds the same ones, with nothing doubled.
    for (int activation = 0; activation < 2; ++activation) {
        page->Deactivate();
        EXPECT_EQ(menu(MenuId::kFile), nullptr);
        show();
        EXPECT_THAT(textsOf(container.findChild<QMenuBar*>()), ElementsAre("&File", "&Windows", "&Last"));
        EXPECT_THAT(textsOf(menu(MenuId::kFile)), ElementsAre("First", "-", "A", "B", "More"));
        EXPECT_THAT(textsOf(menu(MenuId::kWindows)), ElementsAre("Close", "Close All", "-", "Library"));
        // The four are File, its submenu More, Windows and Last. A menu left over from the first
        // pass would raise the number.
        EXPECT_EQ(workspace().findChildren<QMenu*>().size(), 4);
    }

    QString folder;
    EXPECT_EQ(services().findAddOn(kScriptedAddOnId, &found), S_OK);
    EXPECT_EQ(services().addOnFolder(found, &folder), S_OK);
    EXPECT_EQ(folder, shellFolder());
    QMenu* last = nullptr;
    services().findMenu("&Last", &last);
    EXPECT_THAT(textsOf(last), ElementsAre("Item"));
    EXPECT_EQ(menu(9), nullptr) << "findMenu resets the id";
}

TEST_F(Windows, ShortcutsOpenAndCloseWindows)
{
    addOn.add(EI_SingleInstance, "&Windows[/]One").accelerator = QKeySequence("F2");
    addOn.add(EI_SingleInstance, "&Windows[/]Two").accelerator = QKeySequence("Ctrl+2");
    start();
    // Shortcuts work only in an active window, so keys pressed earlier would be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&container));
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // The key goes to the window and not to a chosen widget, which leaves it to Qt to find the
        // shortcut.
        QTest::keyClick(container.windowHandle(), key, modifiers);
        settle();
    };
    // Emitting the signal stands for opening the menu, without a popup that would hold the test
    // up.
    emit menu(MenuId::kWindows)->aboutToShow();
    EXPECT_FALSE(findMenuItem(menu(MenuId::kWindows), MenuItemId::kClose)->isEnabled());

    // Set to 0 after the start, so that only reads caused by the keys count: still 0 after F2,
    // then 1 after Ctrl+2.
    addOn.menuRecordsRead = 0;
    press(Qt::Key_F2);
    EXPECT_EQ(addOn.menuRecordsRead, 0);
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(addOn.menuRecordsRead, 1) << "Control selects the menu record";
    EXPECT_THAT(openWindows(), ElementsAre("Editor 1", "Editor 2"));
    emit menu(MenuId::kWindows)->aboutToShow();
    EXPECT_TRUE(findMenuItem(menu(MenuId::kWindows), MenuItemId::kCloseAll)->isEnabled());

    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_THAT(openWindows(), ElementsAre("Editor 1"));
    // Ctrl+W closed Editor 2, the active one. It is opened again so that closing all has two
    // windows to deal with.
    open(2);
    press(Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_THAT(openWindows(), IsEmpty());
    // The signal is not emitted again here, so closing the last window must itself leave the item
    // disabled.
    EXPECT_FALSE(findMenuItem(menu(MenuId::kWindows), MenuItemId::kCloseAll)->isEnabled());
}

TEST_F(Windows, ASingleInstanceIsReusedAndAKeptOneReturnsToItsPlace)
{
    EditorInfo& info = addOn.add(EI_SingleInstance | EI_KeepOnClose);
    // The window is found by this number, while open still takes the record's place in the list,
    // which is 1.
    info.windowId = 7;
    info.openedCookie = 42;
    start();
    ScriptedWindow* window = open(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->core, &core());
    EXPECT_EQ(find(7), window);
    EXPECT_EQ(window->font(), QFont("Arial", 8)) << "every new window gets it";

    const QRect place(30, 40, 320, 200);
    CWorkspace::setWindowGeometry(window, place);
    services().closeEditor(window);
    settle();
    EXPECT_THAT(openWindows(), IsEmpty());

    EXPECT_EQ(open(1), window);
    EXPECT_EQ(CWorkspace::windowGeometry(window), place);
    EXPECT_EQ(workspace().activeWindow(), window);
    // Two openings but one creation. A new window that happened to get the old address would pass
    // the pointer comparison above, but would add a second create here.
    EXPECT_THAT(addOn.log, ElementsAre("create 7", "opened 42", "opened 42"));
}

TEST_F(Windows, FlagsDecideWhatAnOpeningDoes)
{
    addOn.add(0);
    addOn.add(EI_SingleInstance | EI_ToolWindow);
    addOn.add(EI_Exclusive);
    addOn.add(EI_Dialog | EI_ReturnWidget);
    start();

    ScriptedWindow* first = open(1);
    // Without the single-instance flag each opening makes a new window, and the first one keeps
    // the key under which find looks.
    EXPECT_NE(open(1), first);
    EXPECT_EQ(find(1), first);
    EXPECT_TRUE(CWorkspace::frameOf(open(2))->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    open(3);
    // Before this opening there were two windows of Editor 1 and one of Editor 2. The exclusive
    // editor closes the keyed ones, so the Editor 1 that remains is the second, which never had
    // the key.
    EXPECT_THAT(openWindows(), ElementsAre("Editor 1", "Editor 3")) << "only keyed windows are closed";

    // With EI_ReturnWidget the dialog comes back as a window of its own and is not run, so the
    // call returns at once.
    const ScriptedWindow* dialog = open(4);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_FALSE(addOn.log.contains("run Editor 4"));
}

TEST_F(Windows, RequestsThatNameNothingOpenNothing)
{
    addOn.add();
    start();
    // Starts out as a real widget, so that the null check below proves that the failed request
    // cleared it.
    QWidget* window = &container;
    EXPECT_EQ(services().openEditor(&kScriptedAddOnId, 1, nullptr, nullptr, true), E_FAIL);
    EXPECT_EQ(services().openEditor(&MixerAddOnId, 1, &window, nullptr, true), E_FAIL);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(open(2), nullptr);
    EXPECT_EQ(services().findEditor(&kScriptedAddOnId, 0, &window), E_FAIL);
    // S_OK although no window has been opened, so the result alone does not tell that one exists.
    EXPECT_EQ(services().findEditor(&kScriptedAddOnId, 1, &window), S_OK);
    whileGuiIsBlocked([&] { EXPECT_EQ(services().closeEditor(nullptr), E_FAIL); });
    page->Deactivate();
    EXPECT_EQ(open(1), nullptr);
    // The log holds no create, so none of the requests got as far as making a window.
    EXPECT_THAT(addOn.log, ElementsAre("state 1"));
}

TEST_F(Windows, AWindowThatAwaitsDeletionIsNotReused)
{
    addOn.add();
    addOn.add(EI_SingleInstance | EI_Dialog);
    start();
    open(1)->close();
    // No settle comes between closing and opening, so the old window still exists at this point.
    // Had it been handed out again, settle would delete it and clear the pointer.
    const QPointer<QWidget> reopened = open(1);
    EXPECT_EQ(open(2), nullptr);
    EXPECT_EQ(open(2), nullptr);
    settle();
    EXPECT_TRUE(reopened && find(1) == reopened);
    // Each opening of the dialog runs a new one to its end, even though the first still awaits
    // deletion when the second is asked for.
    EXPECT_EQ(addOn.log.count("run Editor 2"), 2);
    EXPECT_EQ(addOn.log.count("deleted Editor 2"), 2);
}

TEST_F(Windows, ADialogRunsWithoutTheCoreLockEvenInsideACommand)
{
    addOn.add();
    addOn.add(EI_Dialog);
    start();
    // Editor 2 is a dialog opened while the creation of editor 1 is still running. The lock must
    // be given up for the dialog's own loop, which onRunModal checks, and be held again
    // afterwards, which the failing tryLock shows.
    addOn.onCreate = [&](int id) {
        if (id == 1) {
            open(2);
            whileGuiIsBlocked([&] { EXPECT_NE(core().MAPI_tryLock(), S_OK); });
            settle();
            EXPECT_TRUE(coreIsFree()) << "the command runs an event loop of its own";
        }
        return id == 2;
    };
    addOn.onRunModal = [&](QDialog&) { EXPECT_TRUE(coreIsFree()); };
    open(1);
    // Needed because the check in onRunModal proves nothing if the dialog never runs.
    EXPECT_TRUE(addOn.log.contains("run Editor 2"));
    EXPECT_TRUE(coreIsFree());
}

TEST_F(Windows, TheCoreLockIsBalancedHoweverAWindowDies)
{
    addOn.add();
    start();
    open(1)->close();
    settle();
    EXPECT_TRUE(coreIsFree());

    // A window moved out of the workspace no longer counts as open there, yet its end must still
    // leave the lock free.
    ScriptedWindow* movedOut = open(1);
    services().reparentEditor(movedOut, &container, {5, 5}, true);
    EXPECT_THAT(openWindows(), IsEmpty());
    movedOut->deleteLater();
    settle();
    EXPECT_TRUE(coreIsFree());

    // Held by the test until it returns. Deleting a window meanwhile must not release this hold,
    // so tryLock still has to fail afterwards.
    const MemAPILock lock(&core());
    delete open(1);
    whileGuiIsBlocked([&] { EXPECT_NE(core().MAPI_tryLock(), S_OK); });
    EXPECT_FALSE(core().MAPI_suspended());
}

TEST_F(Windows, RunningOutOfHandlesShowsAWarning)
{
    addOn.add(0).caption = "Caption";
    start();
    // One below each limit, where a window still opens. The loop below then reaches 2500 and 4000
    // one at a time, with the other count at 0, so either limit must be enough.
    NS_Utilities::setHandleCounts({.gdi = 2499, .user = 3999});
    EXPECT_NE(open(1), nullptr);

    DialogScript dialogs;
    for (const NS_Utilities::HandleCounts counts : {NS_Utilities::HandleCounts{2500, 0}, {0, 4000}}) {
        NS_Utilities::setHandleCounts(counts);
        // Has to be set up before open, which does not return until the box is closed.
        dialogs.expect("No more editor windows", [&](QDialog& box) {
            EXPECT_EQ(box.windowTitle(), "Caption");
            EXPECT_TRUE(coreIsFree());
            box.accept();
        });
        EXPECT_EQ(open(1), nullptr);
    }
    // The counts do not belong to the fixture and would otherwise last into the tests that follow.
    NS_Utilities::setHandleCounts({});
}

} // namespace
