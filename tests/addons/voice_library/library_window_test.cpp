/*
 * Drives a running editor with clicks, keys and menu commands, then compares what the library
 * window shows with the voices of the rig's module and of the library. The fixture has already
 * received bank 0, cleared the modified flag and opened the library, so row n starts as the
 * module's voice n and expectVoices(n, {n}) means that nothing touched it. The two plain TESTs do
 * without that start: one loads the add-on directly, the other looks at a fresh editor. Within a
 * test the order of steps matters, because each relies on the selection, focus, clipboard and
 * modified flag that the earlier ones left.
 */
#include "contracts/add_on.h"
#include "platform/component/com_ptr.h"
#include "tests/addons/voice_library/library_fixture.h"

#include <QLibrary>
#include <QScreen>

#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QToolButton>

namespace {

class LibraryWindow : public LibraryFixture {
protected:
    /// Each item's text, with its shortcut and a tick where it has them.
    QStringList itemsOf(const QString& menu, const QString& anyItem)
    {
        QStringList items;
        // The menu is reached through one of its own items, so anyItem has to name an entry whose
        // parent is that menu.
        for (const QAction* item : qobject_cast<QMenu*>(rig.menuItem(menu, anyItem).parent())->actions()) {
            // An item without a shortcut is left with a trailing space, which the trim below
            // removes: "Store" stays "Store", while a checked "R&&B" becomes "R&&B *".
            const QString text = item->text() + ' ' + item->shortcut().toString();
            if (!item->isSeparator())
                items << text.trimmed() + (item->isChecked() ? " *" : "");
        }
        return items;
    }

    // Needs the table view, since it makes column 2 current while the name is shown in column 0;
    // F2 must rename the row's voice from there too. The ASSERT leaves only this helper, so a
    // caller goes on to its own checks even when no editor opened.
    void rename(int row, const QString& name)
    {
        view().setCurrentIndex(view().model()->index(row, 2));
        QTest::keyClick(&view(), Qt::Key_F2);
        auto* editor = view().findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        settle();
    }
};

// Among the expected values only Store's, 0x111, has the bit 0x10 set.
TEST(LibraryCommands, OnlyStoreRunsWithoutTheCoreLock)
{
    const auto factory = reinterpret_cast<AddOnFactory>(
        QLibrary::resolve(buildPath("lib/vanto-editor/editors/zeph_qz_vid21_editor_VoiceLibrary_addon.so"),
                          kAddOnFactorySymbol));
    ASSERT_TRUE(factory);
    TComPtr<IGenericEditorPluginInterface> addOn;
    *addOn.put() = factory();
    // Library, Import, Monitor, Copy, Paste, Init Voice, Monitor toggle, Edit, Common, Store, Compare
    const int flags[] = {0x141, 0x100, 0x108, 0x101, 0x101, 0x101, 0x100, 0x101, 0x101, 0x111, 0x101};
    // Stops here when the add-on gains or loses an editor. The loop goes by the table's size and
    // would otherwise never look at an added one.
    ASSERT_EQ(addOn->editorCount(nullptr), int(std::size(flags)));
    // Editor ids start at 1 and the table at 0: id 10 is checked against flags[9], which is
    // Store's.
    for (int id = 1; id <= int(std::size(flags)); ++id) {
        EditorInfo* info = addOn->editorInfo(id, nullptr);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->flags, flags[id - 1]) << id;
        // The add-on hands out the info and takes it back, so the flags are read before this call.
        addOn->releaseEditorInfo(info);
    }
}

TEST(LibraryAtStart, IsTheOnlyWindowAndShowsEveryStoredBank)
{
    // Builds its own rig because the fixture would receive a bank and open the library itself,
    // which would hide what a plain start shows.
    EditorRig rig;
    QWidget* library = rig.find(LibraryCommand::Library);
    ASSERT_EQ(rig.workspace().windowList(), QWidgetList{library});
    EXPECT_EQ(library->windowTitle(), "Voice Library");

    auto& tabs = child<QTabWidget>(library, "voiceBankTabWidget");
    // The bank just past the last tab is the "Current" one. It has a name but no tab, which shows
    // that the tabs stop right before it.
    EXPECT_TRUE(rig.voices().bankName(short(tabs.count())).startsWith("Current"));
    for (short bank = 0; bank < short(tabs.count()); ++bank) {
        EXPECT_EQ(tabs.tabText(bank), rig.voices().bankName(bank));
        // Asking for the view builds the page if need be, so every bank is counted without its tab
        // being selected.
        EXPECT_EQ(bankView(*library, bank)->topLevelItemCount(), voiceCountOf(rig.voices(), bank));
    }
    const auto& first = *bankView(*library, 0);
    EXPECT_EQ(first.columnWidth(0), 150);
    EXPECT_EQ(first.topLevelItem(0)->text(1), "  1");
    EXPECT_EQ(first.topLevelItem(127)->text(1), "128");

    QStringList menus;
    for (const QAction* menu : rig.window().centralWidget()->findChild<QMenuBar*>()->actions())
        menus << menu->text();
    EXPECT_EQ(menus.join(' '), "&File &Edit &Setup &Windows &Help");
}

// What the screen shows, not what the view would paint now.
QImage shownImage(QWidget& widget)
{
    settle();
    // The grab is taken from the top-level window, so the widget's corner has to be in that
    // window's coordinates.
    const QPoint origin = widget.mapTo(widget.window(), QPoint());
    return widget.screen()
        ->grabWindow(widget.window()->winId(), origin.x(), origin.y(), widget.width(), widget.height())
        .toImage();
}

// Selected rows look different without the focus. If losing it repainted only some of them, the
// full repaint would change the picture and the last comparison would fail.
TEST_F(LibraryWindow, ShowsTheSameRowsAfterTheFocusHasGoneToAnotherWindowAsAfterAWholeRepaint)
{
    click(3);
    click(5, Qt::ShiftModifier);
    const QImage focused = shownImage(*view().viewport());

    rig.open(VoiceEditEditor::VoiceEdit);
    ASSERT_FALSE(view().hasFocus());
    const QImage unfocused = shownImage(*view().viewport());
    // Guards the test itself: if the focus made no visible difference, the comparison after the
    // repaint would prove nothing.
    EXPECT_NE(unfocused, focused);
    view().viewport()->repaint();
    EXPECT_EQ(shownImage(*view().viewport()), unfocused);
}

TEST_F(LibraryWindow, ShortcutsCopyPasteAndSaveWithoutAnyMenuHavingOpened)
{
    click(2);
    click(4, Qt::ShiftModifier);
    // A Ctrl click does not add a distant row; the selection stays the unbroken range 2 to 4.
    click(9, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (QList{2, 3, 4}));
    press(Qt::Key_C, Qt::ControlModifier);
    click(10);
    press(Qt::Key_V, Qt::ControlModifier);
    // Three voices pasted at row 10 fill rows 10 to 12 with 2, 3 and 4. Rows 9 and 13 on either
    // side keep their own.
    expectVoices(9, {9, 2, 3, 4, 13});
    EXPECT_EQ(library().windowTitle(), "Voice Library*");

    rig.dialogs().chooseFile(scratchPath("bank.w9e"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([this] { return library().windowTitle() == "Voice Library"; }));
    EXPECT_FALSE(rig.menuItem("File", "Save Library").isEnabled());
}

TEST_F(LibraryWindow, EditMenuFollowsBankClipboardAndCompareMode)
{
    EXPECT_EQ(itemsOf("Edit", "Copy").join(", "),
              "&Copy Ctrl+C, &Paste Ctrl+V, &Initialize Del, Edit... Ctrl+E, "
              "Store, Import... Ctrl+I, Compare Ctrl+Z");
    const auto enabled = [this](const char* item) { return rig.menuItem("Edit", item).isEnabled(); };
    click(0);
    // The clipboard holds a normal voice for the whole loop: bank 1 takes it, the drum bank only
    // allows initializing, and the preset bank allows neither.
    press(Qt::Key_C, Qt::ControlModifier);
    for (const auto& [bank, pastes, initialises] :
         {std::tuple{1, true, true}, {kDrumBank, false, true}, {kPresetBank, false, false}}) {
        tabs().setCurrentIndex(bank);
        // A tab shown for the first time has no selection, so Copy waits for the click.
        EXPECT_FALSE(enabled("Copy"));
        click(0);
        EXPECT_TRUE(enabled("Copy"));
        EXPECT_EQ(enabled("Paste"), pastes) << bank;
        EXPECT_EQ(enabled("Initialize"), initialises) << bank;
    }

    rig.editVoice(kNormalBank);
    // The same shortcut switches comparing on and then off again, and Store is enabled only while
    // it is off.
    for (const bool comparing : {true, false}) {
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(rig.menuItem("Edit", "Compare").isChecked(), comparing);
        EXPECT_EQ(enabled("Store"), !comparing);
    }
}

TEST_F(LibraryWindow, InitializeResetsOnlyTheSelectedVoicesWhereverTheMenuOpens)
{
    const auto select = [this](std::initializer_list<int> rows) {
        view().clearSelection();
        for (const int row : rows) {
            view().selectionModel()->select(view().model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };
    // The menu of an unselected voice acts on the selection, with nothing selected on nothing.
    select({3, 5});
    chooseFromContextMenu(7, "&Initialize");
    EXPECT_EQ(shownName(3), "Init Voice");
    EXPECT_EQ(shownName(5), "Init Voice");
    expectVoices(6, {6, 7});
    // Copy takes the whole span from the first to the last selected voice, so 3 and 5 bring the
    // unselected 4 along. Paste goes to the row under the menu: row 0 becomes "Init Voice" and row
    // 1 gets voice 4.
    chooseFromContextMenu(8, "&Copy");
    chooseFromContextMenu(0, "&Paste");
    EXPECT_EQ(shownName(0), "Init Voice");
    expectVoices(1, {4});
    select({});
    chooseFromContextMenu(9, "&Initialize");
    expectVoices(9, {9});

    // Del keeps the unselected voices between the selected ones.
    select({10, 12});
    press(Qt::Key_Delete);
    EXPECT_EQ(shownName(10), "Init Voice");
    EXPECT_EQ(shownName(12), "Init Voice");
    expectVoices(11, {11});
}

// Two right clicks that come in before the first menu has opened ask twice; the menu opens once, for the
// first, and its command goes to the voice it was opened on.
TEST_F(LibraryWindow, ASecondMenuRequestWhileTheMenuIsOpenOpensNoSecondMenu)
{
    selectOnly(8);
    chooseFromContextMenu(8, "&Copy");
    selectOnly(5);
    int menus = 0;
    QTimer user;
    user.callOnTimeout([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->property("answered").toBool())
            return;
        // The timer keeps firing while a menu is open. The mark makes each menu count once,
        // whereas a second menu would come without it and raise the count to 2.
        menu->setProperty("answered", true);
        ++menus;
        // Long enough for a second request to come in under this menu.
        QTimer::singleShot(50, menu, [menu] { choose(*menu, "&Paste"); });
    });
    // Started before the requests, so that the menu gets its answer even if a request returns only
    // after the menu has closed.
    user.start(0);
    emit view().customContextMenuRequested(centreOf(view(), 0));
    emit view().customContextMenuRequested(centreOf(view(), 2));
    ASSERT_TRUE(waitUntil([&] { return menus > 0 && !QApplication::activePopupWidget(); }));
    settle();
    settle();

    EXPECT_EQ(menus, 1);
    expectVoices(0, {8});
    // Covers row 2, where the second request was made, and row 5, which was selected: neither may
    // receive the paste.
    expectVoices(1, {1, 2, 3, 4, 5});
}

// A receive may end while the menu is open, as one that goes on after its window has closed; the menu's
// command still goes to the voice that it was opened on.
TEST_F(LibraryWindow, AReceiveThatEndsWhileTheMenuIsOpenLeavesItsVoice)
{
    selectOnly(8);
    chooseFromContextMenu(8, "&Copy");
    selectOnly(5);
    // Row 5 is selected while the menu belongs to row 3, so a paste that fell back on the
    // selection would show in row 5. Receiving bank 1 leaves bank 0's voices as the expected
    // values.
    chooseFromContextMenu(3, "&Paste", [this] { rig.receiveBank(kNormalBank + 1); });
    expectVoices(0, {0, 1, 2, 8, 4, 5, 6});
}

TEST_F(LibraryWindow, DelAndPasteChangeVoicesOnlyWhileTheLibraryIsTheActiveWindow)
{
    click(3);
    press(Qt::Key_C, Qt::ControlModifier);
    // The clipboard now holds voice 3 and row 5 is selected, so either key would visibly change
    // row 5 if it got through.
    click(5);
    QWidget* voiceWindow = rig.open(VoiceEditEditor::VoiceEdit);
    ASSERT_EQ(rig.workspace().activeWindow(), voiceWindow);
    for (const auto& [key, modifiers] :
         {std::pair(Qt::Key_Delete, Qt::NoModifier), {Qt::Key_V, Qt::ControlModifier}}) {
        press(key, modifiers);
        expectVoices(5, {5});
        EXPECT_FALSE(isModified());
    }

    rig.workspace().activateWindow(&library());
    settle();
    // The same key now works on the same selection, which shows that only the active window had
    // held it back.
    press(Qt::Key_Delete);
    EXPECT_EQ(shownName(5), "Init Voice");
}

// A paste that the core refuses changes no voice, so the library is not marked modified.
TEST_F(LibraryWindow, APasteOfAnotherKindOfVoiceLeavesTheLibraryUnmodified)
{
    tabs().setCurrentIndex(kDrumBank);
    click(0);
    press(Qt::Key_C, Qt::ControlModifier);
    tabs().setCurrentIndex(kNormalBank);
    click(2);
    // Runs the command itself rather than the shortcut, so the refusal is tested whatever state
    // the menu entry is in.
    rig.open(LibraryCommand::Paste);
    expectVoices(2, {2});
    EXPECT_FALSE(isModified());
    EXPECT_EQ(library().windowTitle(), "Voice Library");
}

TEST_F(LibraryWindow, KeepsModeAndSelectionWhileClosedAndChangesNothingThen)
{
    click(1);
    chooseFromContextMenu(1, "List");
    ASSERT_TRUE(qobject_cast<QListWidget*>(&view()));
    // Changing the mode brings up another view, and row 1's selection does not carry over to it.
    EXPECT_FALSE(rig.menuItem("Edit", "Copy").isEnabled());
    rig.open(LibraryCommand::Copy);

    click(6);
    press(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(library().isHidden());
    // Row 6 is still selected in the hidden window, so the command has a target and must leave it
    // alone nevertheless.
    rig.open(LibraryCommand::InitVoice);
    EXPECT_FALSE(isModified());

    press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(library().isHidden());
    EXPECT_TRUE(qobject_cast<QListWidget*>(&view()));
    EXPECT_EQ(selectedRows(), QList{6});
    EXPECT_TRUE(rig.menuItem("Edit", "Copy").isEnabled());
}

// A closed library still has its selection: the items that follow it say so, and Edit opens the voice.
// Keys that change voices still wait for the library to be the active window.
TEST_F(LibraryWindow, AClosedLibraryKeepsItsSelectionForTheEditCommand)
{
    click(4);
    press(Qt::Key_C, Qt::ControlModifier);
    click(6);
    press(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(library().isHidden());
    for (const char* item : {"Paste", "Initialize", "Edit..."})
        EXPECT_TRUE(rig.menuItem("Edit", item).isEnabled()) << item;
    // Copy is the exception: it needs the library to be shown as well as a selection.
    EXPECT_FALSE(rig.menuItem("Edit", "Copy").isEnabled());
    press(Qt::Key_Delete);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(isModified());

    rig.open(LibraryCommand::Edit);
    // Voice 6 is the one selected at closing; voice 4 is only on the clipboard.
    EXPECT_EQ(rig.voices().getEditVoiceName().trimmed(), moduleName(6));
    EXPECT_TRUE(rig.find(VoiceEditEditor::VoiceEdit));
}

TEST_F(LibraryWindow, RenamesWithAsciiOnly)
{
    for (const QString& refused : {QString("Caf\u00E9"), QString("\u00FF")}) {
        // The answer has to be in place first, because the message comes up while rename() is
        // running.
        rig.dialogs().answer("Use the ASCII characters only");
        rename(0, refused);
    }
    // Typing the name a voice already has is no change, so the library stays unmodified.
    rename(0, moduleName(0));
    expectVoices(0, {0});
    EXPECT_FALSE(isModified());

    // Blank names become "Untitled", a yen sign becomes a backslash, a line break becomes a space,
    // and characters beyond Latin-1 become "?". The emoji takes two QChars but gives a single "?".
    for (const auto& [typed, stored] : {std::pair{"Warm Pad", "Warm Pad"},
                                        {"  ", "Untitled"},
                                        {"A\u00A5B", "A\\B"},
                                        {"\u0416uk \u3042", "?uk ?"},
                                        {"\t", "Untitled"},
                                        {"Lead\nTwo\U0001F600", "Lead Two?"}}) {
        rename(0, QString(typed));
        EXPECT_EQ(shownName(0), stored);
    }
    EXPECT_TRUE(isModified());
}

// A name still being typed when the editor is asked to quit or to replace the library counts as typed, as if
// Enter had been pressed: the question about the unsaved library comes, and a save keeps the name.
TEST_F(LibraryWindow, ANameStillBeingTypedIsAskedAboutAndSaved)
{
    const auto typeWithoutEnter = [this](int row, const QString& name) {
        // The window is activated first because this test needs the name editor to hold the real
        // keyboard focus when the editor is asked to quit or replace the library.
        rig.window().activateWindow();
        settle();
        view().setFocus();
        view().setCurrentIndex(view().model()->index(row, 2));
        QTest::keyClick(&view(), Qt::Key_F2);
        auto* editor = view().findChild<QLineEdit*>();
        ASSERT_TRUE(editor && editor->hasFocus());
        editor->setText(name);
    };
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"Quit", [this] { rig.window().close(); }},
        {"New", [this] { rig.menuItem("File", "New").trigger(); }},
        {"Project", [this] { pressButton(rig.window(), "Open Project"); }},
    };
    for (const auto& [road, take] : roads) {
        SCOPED_TRACE(road);
        typeWithoutEnter(1, road);
        // Cancel keeps the window and the library, so the next road can start from the same
        // editor. The typed name stays even though the action was called off.
        rig.dialogs().answer("Save the modified Voice Library?", "Cancel");
        take();
        EXPECT_TRUE(waitUntil([&] { return rig.dialogs().finished(); }, 5000));
        settle();
        EXPECT_EQ(shownName(1), road);
        EXPECT_TRUE(rig.voices().voiceName(kNormalBank, 1).trimmed().endsWith(road));
        EXPECT_TRUE(rig.window().isVisible());
        // Cleared so that the next round's question can only come from the name typed in that
        // round.
        rig.voices().setVoiceLibraryDirty(false);
    }

    typeWithoutEnter(2, "Kept");
    rig.dialogs().chooseFile(scratchPath("typed.w9e"));
    rig.menuItem("File", "Save Library As...").trigger();
    ASSERT_TRUE(waitUntil([&] { return rig.dialogs().finished() && !isModified(); }, 5000));
    settle();
    // Checked again after settling: a name taken over only after the save would mark the library
    // modified once more.
    EXPECT_FALSE(isModified());
    // Overwrites the name in memory, so that "Kept" can only come back from the saved file.
    rig.voices().setVoiceName(kNormalBank, 2, "Other");
    QMetaObject::invokeMethod(rig.api().MAPI_qself(), "fileOpen", Q_ARG(QString, scratchPath("typed.w9e")),
                              Q_ARG(bool, false));
    EXPECT_TRUE(rig.voices().voiceName(kNormalBank, 2).trimmed().endsWith("Kept"));
}

TEST_F(LibraryWindow, ASecondClickRenamesOnlyAVoiceWhoseRowIsStillThere)
{
    const auto clickName = [this](int row) {
        // The first click selects the row in its last column; the second, on the name of the row
        // now selected, is the one that starts renaming after a delay.
        click(row);
        const QModelIndex name = view().model()->index(row, 0);
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, view().visualRect(name).center());
    };
    const auto renaming = [this] {
        const auto* editor = view().findChild<QLineEdit*>();
        return editor && editor->isVisible();
    };
    // The rows are read anew while the click waits to see whether it becomes a double click.
    clickName(3);
    ASSERT_TRUE(QMetaObject::invokeMethod(&library(), "OnVoiceLibraryModified"));
    // Twice the double-click interval is long enough for a pending rename to have opened its
    // editor.
    QTest::qWait(2 * QApplication::doubleClickInterval());
    EXPECT_FALSE(renaming());

    // The same clicks without the rows being read anew do rename, so the check above did not pass
    // merely because the clicks had no effect.
    clickName(3);
    ASSERT_TRUE(waitUntil(renaming));
    EXPECT_EQ(view().currentIndex().row(), 3);
}

TEST_F(LibraryWindow, AWindowMadeLaterListsTheOpenEditorsOnce)
{
    delete &library();
    EXPECT_FALSE(rig.menuItem("Setup", "Monitor").isEnabled());
    rig.open(LibraryCommand::Library);
    rig.menuItem("Setup", "Monitor").trigger();
    EXPECT_TRUE(rig.voices().monitorMode());
    EXPECT_TRUE(child<QToolButton>(rig.find(DialogsCommand::Toolbar), "MonitorButton").isChecked());

    // Opened, closed and opened again, the window must still have a single entry in the Windows
    // menu.
    rig.open(LibraryCommand::Import)->close();
    QWidget* import = rig.open(LibraryCommand::Import);
    import->setWindowTitle("R&B");
    // The first two entries are skipped. The ampersand of the title is doubled, since a single one
    // would mark a shortcut letter in a menu.
    EXPECT_EQ(itemsOf("Windows", "Library").mid(2).join(", "), "Library Ctrl+1, Common Ctrl+2, R&&B *");
    rig.open(LibraryCommand::Library);
    qobject_cast<QMenu*>(rig.menuItem("Windows", "Library").parent())->actions().last()->trigger();
    EXPECT_EQ(rig.workspace().activeWindow(), import);
}

// Bank 1's tab has not been shown before its bank arrives, bank 2's has. Either takes the focus from the
// tab shown before.
TEST_F(LibraryWindow, ABankReceivedWhileAnotherIsShownAppearsWhenItsTabIs)
{
    tabs().setCurrentIndex(2);
    tabs().setCurrentIndex(kNormalBank);
    const int pages = tabs().count();
    for (const int bank : {1, 2}) {
        // Hides the fixture's function of the same name, which reads bank 0 only.
        const auto moduleName = [&](int voice) {
            return QString::fromStdString(rig.module().storedVoice(bank, voice).name());
        };
        // If the bank already showed the module's name, the checks after the receive would pass
        // without anything having arrived.
        ASSERT_NE(rig.voices().voiceName(short(bank), 0).trimmed(), moduleName(0));
        rig.receiveBank(bank);
        EXPECT_EQ(tabs().currentIndex(), kNormalBank);
        EXPECT_EQ(tabs().count(), pages);
        expectVoices(0, {0, 1});

        // Gives the focus to the view shown now, so that the check below sees it move to the
        // received bank's view.
        click(0);
        tabs().setCurrentIndex(bank);
        EXPECT_EQ(&view(), bankView(library(), bank));
        EXPECT_EQ(QApplication::focusWidget(), &view());
        EXPECT_EQ(view().model()->rowCount(), voiceCountOf(rig.voices(), short(bank)));
        for (const int voice : {0, 1, 127})
            EXPECT_EQ(shownName(voice), moduleName(voice)) << bank << ' ' << voice;
        tabs().setCurrentIndex(kNormalBank);
    }
}

TEST_F(LibraryWindow, ShowsTheLibraryOfALoadedProjectAndOfANewDocument)
{
    const QString project = scratchPath("song.vproj");
    rig.window().saveProject(project);
    // Leaves the first tab, so that the return to it can be waited for as the sign that the new
    // document is there.
    tabs().setCurrentIndex(kDrumBank);
    // An unmodified library lets New go ahead without the question about saving.
    rig.voices().setVoiceLibraryDirty(false);
    rig.open(DialogsCommand::New);
    ASSERT_TRUE(waitUntil([this] { return tabs().currentIndex() == 0; }));
    EXPECT_EQ(shownName(0), "Init Voice");

    rig.window().loadProject(project);
    rig.waitForPage();
    // The new document had replaced these voices with "Init Voice", so they can only come from the
    // project file.
    expectVoices(0, {0, 1});
}

} // namespace
