/*
 * Drives the host window through saving, opening, quitting and starting with a project, and checks
 * what survives and which questions come up. Each test builds an EditorRig, which stands for one
 * editor session; where a restart matters, an inner block ends the first session before a second
 * rig starts. Answers to dialogs are queued on the rig before the action that raises them, and in
 * the order they will be asked. Files pass between sessions through scratch paths, and the host's
 * own memory through its "LastProject" and "Window" settings.
 */
#include "contracts/settings_keys.h"
#include "host/host_error.h"
#include "tests/host/framing_window_manager.h"
#include "tests/host/hanging_mount.h"
#include "tests/support/editor_rig.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QtEndian>
#include <gmock/gmock.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr zeph::Address kDrumKeyLevel{0x47, 0x05, 0x20};
constexpr zeph::Address kElementLevel{0x41, 0x00, 0x20};

// A window counts as open when it exists and is not hidden; an editor with no window at all gives
// false, without the hidden check being reached.
bool isOpen(EditorRig& rig, const EditorRef& editor)
{
    const QWidget* window = rig.find(editor);
    return window && !CWorkspace::isWindowHidden(window);
}

/// `saved` with a saved window for each of `windows` added to its layout.
QByteArray withWindows(const QByteArray& saved, const std::vector<std::pair<EditorRef, QRect>>& windows)
{
    // Each invalid variant takes 8 bytes in this stream format, so the four make 32. They close
    // the layout, so new records have to go in before them: the tail is cut off here and put back
    // after the loop.
    constexpr int kLayoutEnd = 32; // four invalid variants
    QByteArray project = saved.left(saved.size() - kLayoutEnd);
    for (const auto& [editor, place] : windows) {
        QDataStream record(&project, QIODevice::Append);
        // The version decides how variants and strings are encoded, so it has to be set before the
        // first value is written.
        record.setVersion(QDataStream::Qt_3_3);
        // A record is four variants, as many as the closing mark has: the editor's key as
        // "index;add-on", its place, an invalid one and a zero.
        record << QVariant(QString("%1;%2").arg(editor.index).arg(editor.addOn.toString())) << QVariant(place)
               << QVariant() << QVariant(0U);
    }
    project += saved.right(kLayoutEnd);
    constexpr int kHeadSize = 12; // the magic and the length after it
    // The length counts what follows the 12 byte head and stands big-endian in the head's last
    // four bytes, 8 to 11. A project grown to 1000 bytes gets 988 there. It is written last, when
    // the final size is known; without it the head would still tell the length from before the
    // records were added.
    qToBigEndian<quint32>(quint32(project.size() - kHeadSize), project.data() + kHeadSize - 4);
    return project;
}

} // namespace

TEST(Project, ANewSessionRestoresLibraryEditPortsAndWindows)
{
    const QString project = scratchPath("song.vproj");
    Bytes stored;
    {
        EditorRig rig;
        rig.editVoice(3, 2);
        rig.open(VoiceEditEditor::VoiceEdit);
        rig.setValue(kDrumKeyLevel, 33);
        stored = rig.storedRecord(3, 2);
        // The name is chosen without a suffix, yet the second session opens song.vproj, so this
        // also covers the suffix that saving adds.
        rig.dialogs().chooseFile(scratchPath("song"));
        pressButton(rig.window(), "Save Project");
        EXPECT_FALSE(rig.session().isDirty());
    }
    // With the user settings gone, what the second session shows can only come from the project
    // file.
    QFile::remove(openUserSettings().fileName());

    EditorRig rig({.project = project});
    EXPECT_EQ(rig.storedRecord(3, 2), stored);
    EXPECT_EQ(rig.value(kDrumKeyLevel), 33);
    EXPECT_TRUE(isOpen(rig, VoiceEditEditor::VoiceEdit));
    EXPECT_FALSE(rig.session().isDirty());
    // A change made after the start has to arrive at the module, which shows that the ports work
    // again and not just that the values were read.
    rig.setValue(kDrumKeyLevel, 34);
    EXPECT_EQ(rig.module().value(kDrumKeyLevel), 34);
}

TEST(Project, ADamagedFileChangesNothing)
{
    EditorRig rig;
    // Taken before the window is opened and the level is set, so the damaged copies below hold an
    // older state than the session, and a load that applied part of one could show.
    const QByteArray good = *rig.session().save();
    rig.open(VoiceEditEditor::VoiceEdit);
    rig.setValue(kElementLevel, 7);

    // Three kinds of damage: another mark in the first 8 bytes with the rest intact, a file cut in
    // half, and an empty one. Each must throw and leave the value, the unsaved state and the open
    // window as they were.
    for (const QByteArray& bytes : {"KDLB2001" + good.mid(8), good.left(good.size() / 2), QByteArray()}) {
        writeFile(scratchPath("bad.vproj"), bytes);
        EXPECT_THROW(rig.window().loadProject(scratchPath("bad.vproj")), HostError);
        rig.waitForPage();
        EXPECT_EQ(rig.value(kElementLevel), 7);
        EXPECT_TRUE(rig.session().isDirty());
        EXPECT_TRUE(isOpen(rig, VoiceEditEditor::VoiceEdit));
    }
}

// A project's layout holds windows only. A damaged one that names a command or a dialog must not run it:
// these would receive into the library, send to the module or replace the library.
TEST(Project, ALayoutThatNamesCommandsOpensOnlyItsWindows)
{
    EditorRig rig;
    // A name to recognise the library by: if the layout's New were run, or something were
    // received, it could be lost.
    rig.voices().setVoiceName(0, 0, "Kept");
    rig.open(VoiceEditEditor::VoiceEdit);
    // The Library window is closed before the save, so when it is open at the end, the record
    // added below has opened it. That proves the added records are read at all, and that the
    // commands among them were passed over on purpose.
    rig.services().closeEditor(rig.find(LibraryCommand::Library));
    settle();
    ASSERT_FALSE(isOpen(rig, LibraryCommand::Library));
    const QByteArray saved = *rig.session().save();

    std::vector<std::pair<EditorRef, QRect>> windows;
    for (const EditorRef editor :
         {EditorRef(DialogsCommand::Receiving), EditorRef(DialogsCommand::Transmitting),
          EditorRef(DialogsCommand::MonitorEditVoice), EditorRef(DialogsCommand::New),
          EditorRef(LibraryCommand::Library)})
        windows.emplace_back(editor, QRect(20, 20, 400, 300));
    writeFile(scratchPath("layout.vproj"), withWindows(saved, windows));
    // Drops what was sent up to now, so that the check after the load sees only messages caused by
    // the load.
    rig.takeSent();

    rig.window().loadProject(scratchPath("layout.vproj"));
    rig.waitForPage();
    settle();
    EXPECT_THAT(rig.takeSent(), testing::IsEmpty());
    QString category;
    EXPECT_EQ(rig.voices().voiceNameCategory(0, 0, category).trimmed(), "Kept");
    EXPECT_FALSE(rig.session().isDirty());
    EXPECT_TRUE(isOpen(rig, VoiceEditEditor::VoiceEdit));
    EXPECT_TRUE(isOpen(rig, LibraryCommand::Library));
}

TEST(Project, WhatIsNoRegularFileOrFarTooLargeIsNotRead)
{
    EditorRig rig;
    const QString file = scratchPath("odd.vproj");
    // Answers why a load failed, without the leading path, so that the cases can be compared by
    // their reason alone. A load that succeeds answers "read", which matches no expected reason
    // and so fails the check.
    const auto reason = [&] {
        try {
            rig.window().loadProject(file);
        } catch (const HostError& error) {
            return error.message().remove(file + " could not be read: ");
        }
        return QString("read");
    };
    for (const NoPlainFile kind : kNoPlainFiles) {
        makeNoPlainFile(file, kind);
        EXPECT_EQ(reason(), "It is not a regular file.");
    }
    // Whatever the last round left at the path has to go, since the next check is about a file
    // that does not exist.
    QDir(file).removeRecursively();
    // In the system's words, which follow the user's language.
    EXPECT_EQ(reason(), QString::fromLocal8Bit(std::strerror(ENOENT)));
    writeFile(file, *rig.session().save());
    // A good project is written first and then stretched to 65 MiB, 68157440 bytes, so that its
    // size is the one thing to refuse it for.
    ASSERT_TRUE(QFile::resize(file, qint64{65} << 20));
    EXPECT_EQ(reason(), QString::fromLocal8Bit(std::strerror(EFBIG)));
}

TEST(Project, IsSavedAgainUnderANameOrAPathAsLongAsTheSystemAllows)
{
    EditorRig rig;
    QString deep = scratchPath("deep");
    // Each round adds 201 characters, in folder names short enough for NAME_MAX. With a PATH_MAX
    // of 4096 the loop ends between 3840 and 4040 characters, which leaves room for a file name
    // that is itself within the limit.
    while (deep.size() < PATH_MAX - 256)
        deep += '/' + QString(200, 'D');
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir().mkpath(scratchPath("long")));
    // The first name fills NAME_MAX exactly: 249 letters and the 6 of ".vproj" make 255. The
    // second fills the path instead: folder, slash, letters and suffix add up to PATH_MAX - 7,
    // whatever length the folder came to.
    const QString longest[] = {scratchPath("long/" + QString(NAME_MAX - 6, 'L') + ".vproj"),
                               deep + '/' + QString(PATH_MAX - 7 - deep.size() - 7, 'P') + ".vproj"};
    for (const QString& file : longest) {
        SCOPED_TRACE(file.size());
        // The first save creates the file and the second replaces it. Replacing is the harder
        // case, because a temporary name made by adding to a name of full length would be too long
        // for the system.
        rig.window().saveProject(file);
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // Read back instead of compared with the flags set above, as Qt also reports what the
        // current user may do.
        const QFile::Permissions chosen = QFile::permissions(file);
        EXPECT_NO_THROW(rig.window().saveProject(file));

        EXPECT_EQ(readFile(file), *rig.session().save());
        EXPECT_EQ(QFile::permissions(file), chosen);
        // Nothing is left on the way.
        EXPECT_EQ(QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(file).fileName()});
    }
}

TEST(Project, UnsavedWorkIsNeverLostUnasked)
{
    EditorRig rig;
    rig.voices().storeEditBuffer(0, 5);
    rig.voices().setVoiceLibraryDirty(false); // as if the library had been saved since

    rig.dialogs().answer("not saved", "Cancel");
    EXPECT_FALSE(rig.window().close());

    rig.dialogs().answer("not saved", "Save");
    // An empty choice stands for a file dialog that was cancelled. Nothing has been saved then, so
    // the window must stay open although the answer was Save.
    rig.dialogs().chooseFile({});
    EXPECT_FALSE(rig.window().close());

    // A save that fails must not count as one: the close after it still has to ask, and the queued
    // Discard answers that.
    EXPECT_THROW(rig.window().saveProject(scratchPath("no/such/folder.vproj")), HostError);
    rig.dialogs().answer("not saved", "Discard");
    EXPECT_TRUE(rig.window().close());
}

// What is saved where a pulled-out disk was mounted would be hidden once the disk is back.
TEST(Project, SaveAsksBeforeItWritesWhereTheDiskOfTheProjectWasPulledOut)
{
    EditorRig rig;
    const QString stick = scratchPath("stick");
    const QString project = stick + "/song.vproj";
    ASSERT_TRUE(QDir().mkpath(stick));
    // The project is saved while the disk is still there, so the session knows its file; only then
    // is the disk taken away.
    rig.window().saveProject(project);
    const PulledDisk disk(stick);
    if (!disk.pulled())
        GTEST_SKIP() << "no folder on another disk";

    rig.dialogs().answer("changed by another program", "No");
    pressButton(rig.window(), "Save Project");
    // The old file went with the disk and No must not write a new one, so nothing may be at the
    // path.
    EXPECT_FALSE(QFile::exists(project));
    rig.dialogs().answer("changed by another program", "Yes");
    pressButton(rig.window(), "Save Project");
    EXPECT_TRUE(readFile(project).startsWith("KDLB"));
}

// A second editor, or another program, may write the project while it is open here.
TEST(Project, SaveAsksBeforeItReplacesWhatAnotherProgramWroteToTheProject)
{
    constexpr char kQuestion[] = "changed by another program";
    EditorRig rig;
    const QString project = scratchPath("song.vproj");
    rig.window().saveProject(project);
    const QString copy = scratchPath("copy.vproj");
    ASSERT_TRUE(QFile::copy(project, copy));
    // The other program's file is written beside the project and renamed over it, as many editors
    // save. The path then leads to a different file, not to the same one with new contents.
    const auto writeTheirs = [&] {
        writeFile(project + ".new", "another editor's");
        ASSERT_EQ(std::rename(QFile::encodeName(project + ".new"), QFile::encodeName(project)), 0);
    };
    writeTheirs();

    rig.dialogs().answer(kQuestion, "No");
    pressButton(rig.window(), "Save Project");
    // After No the other program's text must still be there untouched; after Yes it is replaced by
    // a project, known by its first letters.
    EXPECT_EQ(readFile(project), "another editor's");
    rig.dialogs().answer(kQuestion, "Yes");
    pressButton(rig.window(), "Save Project");
    EXPECT_TRUE(readFile(project).startsWith("KDLB"));
    pressButton(rig.window(), "Save Project"); // its own save is no change by another
    // Both answers have been used and the third save needed none. This is checked here so that a
    // leftover answer cannot serve a later question.
    ASSERT_TRUE(rig.dialogs().finished());

    // Quitting with unsaved work asks too, and a No keeps the editor open.
    writeTheirs();
    // Unsaved work for the project alone: the library's own mark is cleared again, or quitting
    // would ask about the library first.
    rig.voices().storeEditBuffer(0, 5);
    rig.voices().setVoiceLibraryDirty(false);
    rig.dialogs().answer("not saved", "Save");
    // Two questions follow each other: whether to save, then whether to replace the other
    // program's file. No to the second means that nothing was saved, so the close is refused.
    rig.dialogs().answer(kQuestion, "No");
    EXPECT_FALSE(rig.window().close());
    EXPECT_EQ(readFile(project), "another editor's");

    // Opened anew, it asks no more.
    ASSERT_EQ(std::rename(QFile::encodeName(copy), QFile::encodeName(project)), 0);
    // The file was again put there by a rename, but loading it makes its present state the known
    // one, so the next save has nothing to ask.
    rig.window().loadProject(project);
    rig.waitForPage();
    pressButton(rig.window(), "Save Project");
    EXPECT_TRUE(rig.dialogs().finished());
}

TEST(Project, ReceivingThePresetsLeavesNothingToAskAboutAtQuit)
{
    EditorRig rig({.offerPresetReceive = true});
    // Runs when the dialog appears. It waits for the progress to reach 100 before it presses
    // Close, so that the presets have been received in full.
    rig.dialogs().expect("Receive Preset Voices", [](QDialog& dialog) {
        pressButton(dialog, "Start");
        EXPECT_TRUE(waitUntil([&] { return dialog.findChild<QProgressBar*>()->value() == 100; }));
        pressButton(dialog, "Close");
    });
    // The offer comes up without a button being pressed, so the test waits until the dialog has
    // come and been dealt with.
    ASSERT_TRUE(waitUntil([&] { return rig.dialogs().finished(); }));
    settle();
    EXPECT_FALSE(rig.voices().isVoiceLibraryDirty());
    EXPECT_FALSE(rig.session().isDirty()) << "the presets are no part of the project";
    EXPECT_TRUE(rig.window().close()); // an unexpected question fails the test
}

TEST(Project, QuittingOffersToSaveAnUnsavedLibraryBeforeAskingAboutTheProject)
{
    constexpr char kLibraryPrompt[] = "Save the modified Voice Library?";
    EditorRig rig;
    rig.voices().storeEditBuffer(0, 5);

    rig.dialogs().answer(kLibraryPrompt, "Cancel");
    EXPECT_FALSE(rig.window().close());
    // Yes leads to a file dialog, and the empty choice cancels it. The library is still unsaved
    // then, so the window must not close.
    rig.dialogs().answer(kLibraryPrompt, "Yes");
    rig.dialogs().chooseFile({});
    EXPECT_FALSE(rig.window().close()) << "the library has not been saved";
    EXPECT_TRUE(rig.dialogs().finished());

    // The editor's windows are closed, but the question and its save still come.
    rig.hostButton("Editor").trigger();
    settle();
    // Makes sure that the page is really gone; otherwise the rest would only repeat the case with
    // open windows.
    ASSERT_FALSE(rig.session().pageShown());

    const QString library = scratchPath("at-quit.w9e");
    // Three dialogs in the order they come: the library's question, its file dialog, then the
    // project's question. Saving the library does not save the project, so that last one is still
    // asked and has to be discarded.
    rig.dialogs().answer(kLibraryPrompt, "Yes");
    rig.dialogs().chooseFile(library);
    rig.dialogs().answer("not saved", "Discard");
    EXPECT_TRUE(rig.window().close());
    EXPECT_TRUE(rig.dialogs().finished());
    EXPECT_TRUE(QFileInfo(library).isFile());
    EXPECT_FALSE(rig.voices().isVoiceLibraryDirty());
}

TEST(Project, OpeningAnotherProjectOffersToSaveAnUnsavedLibraryFirst)
{
    constexpr char kLibraryPrompt[] = "Save the modified Voice Library?";
    EditorRig rig;
    rig.voices().storeEditBuffer(0, 5);
    const QList<QAction*> actions = rig.window().findChildren<QAction*>();
    // The command is found by its text, and the check below keeps an iterator at the end from
    // being dereferenced.
    const auto open = std::ranges::find(actions, QString("Open Project..."), &QAction::text);
    ASSERT_NE(open, actions.end());

    rig.dialogs().answer(kLibraryPrompt, "Cancel");
    (*open)->trigger();
    settle();
    EXPECT_TRUE(rig.dialogs().finished());
    EXPECT_TRUE(rig.voices().isVoiceLibraryDirty());

    // No lets the opening go on to the project's own question, and Cancel ends it there. No file
    // is queued, since the file dialog must not be reached.
    rig.dialogs().answer(kLibraryPrompt, "No");
    rig.dialogs().answer("not saved", "Cancel");
    (*open)->trigger();
    settle();
    EXPECT_TRUE(rig.dialogs().finished());
}

namespace {

/// Opens Open Project and Save Project As in turn and has `look` look at each.
void lookAtTheProjectDialogs(EditorRig& rig, const std::function<void(QDialog&)>& look)
{
    const QList<QAction*> actions = rig.window().findChildren<QAction*>();
    // The menu text is the dialog's title with three dots, so "Open Project" finds "Open
    // Project..." and then expects a dialog named "Open Project".
    for (const QString title : {"Open Project", "Save Project As"}) {
        SCOPED_TRACE(title.toStdString());
        const auto command = std::ranges::find(actions, title + "...", &QAction::text);
        ASSERT_NE(command, actions.end());
        rig.dialogs().expect(title, [&](QDialog& dialog) {
            look(dialog);
            // Rejected after the look, so neither dialog opens or saves anything and the second
            // one starts from the same session.
            dialog.reject();
        });
        (*command)->trigger();
        settle();
        EXPECT_TRUE(rig.dialogs().finished());
    }
}

} // namespace

TEST(Project, TheProjectFileDialogsShowSizeTypeAndDateUncut)
{
    EditorRig rig;
    // Saving first gives the folder a project to list and leaves nothing unsaved that Open Project
    // would ask about.
    rig.window().saveProject(scratchPath("columns.vproj"));
    lookAtTheProjectDialogs(rig, [](QDialog& dialog) { EXPECT_TRUE(waitForUncutFileList(dialog, 1)); });
}

TEST(Project, TheProjectDialogsTellTypesByNameWithoutReadingTheFiles)
{
    const QString folder = scratchPath("types");
    // The files share their suffix and differ in content. A dialog that looked inside them could
    // show several types; one that goes by the name shows a single type for all of them.
    writeFilesAlikeButForContent(folder, "vproj");
    EditorRig rig;
    rig.window().saveProject(folder + "/current.vproj");
    lookAtTheProjectDialogs(rig, [&](QDialog& dialog) {
        const QSet<QString> types = fileTypesShown(dialog, folder, 4);
        EXPECT_EQ(types.size(), 1) << types.values().join(", ").toStdString();
    });
}

// The mark says that the library has changes that no save holds; a project holds its library.
TEST(Project, ALibraryFromAProjectIsUnmarkedWhetherTheProjectIsOpenedOrStartedWith)
{
    const QString project = scratchPath("marks.vproj");
    // Shared by both ways of getting the library. The title is compared whole, so any mark added
    // to it fails, and closing without a queued answer shows that no question comes.
    const auto expectUnmarked = [](EditorRig& rig) {
        rig.waitForPage();
        EXPECT_FALSE(rig.voices().isVoiceLibraryDirty());
        const QWidget* library = rig.find(LibraryCommand::Library);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->windowTitle(), "Voice Library");
        EXPECT_TRUE(rig.window().close()); // a question about the library fails the test
    };
    {
        EditorRig rig;
        rig.voices().storeEditBuffer(0, 5);
        rig.window().saveProject(project);
        const QList<QAction*> actions = rig.window().findChildren<QAction*>();
        const auto open = std::ranges::find(actions, QString("Open Project..."), &QAction::text);
        ASSERT_NE(open, actions.end());
        // Saving the project did not clear the library's own mark, so opening still asks about the
        // library. If the question did not come, the answer would be left over and the finished
        // check would fail.
        rig.dialogs().answer("Save the modified Voice Library?", "No");
        rig.dialogs().chooseFile(project);
        (*open)->trigger();
        settle();
        EXPECT_TRUE(rig.dialogs().finished());
        SCOPED_TRACE("opened");
        expectUnmarked(rig);
    }
    EditorRig rig({.project = project});
    SCOPED_TRACE("started with");
    expectUnmarked(rig);
}

// Places and sizes kept on a larger screen: the library maximised there, the voice window far larger than
// the workspace and far beyond its corner. Each comes up whole inside the workspace, title bar and all.
TEST(Project, WindowsKeptOnALargerScreenComeUpWholeInsideTheWorkspace)
{
    EditorRig rig;
    // Closed before the save, so that the places in the added records are the ones that count and
    // not those of windows already there.
    rig.services().closeEditor(nullptr);
    settle();
    const QByteArray saved = *rig.session().save();
    writeFile(scratchPath("large.vproj"),
              withWindows(saved, {{LibraryCommand::Library, QRect(0, 0, 2398, 1250)},
                                  {VoiceEditEditor::VoiceEdit, QRect(3000, 2000, 100000, 100000)}}));

    rig.window().loadProject(scratchPath("large.vproj"));
    rig.waitForPage();
    settle();
    // The windows are children of the viewport, so their geometry is in its coordinates and can be
    // compared with its rectangle as it is.
    const QRect view = rig.workspace().viewport()->rect();
    for (const EditorRef editor :
         {EditorRef(LibraryCommand::Library), EditorRef(VoiceEditEditor::VoiceEdit)}) {
        ASSERT_TRUE(isOpen(rig, editor));
        // The frame is measured, not the widget in it, because the widget could be inside while
        // its title bar is cut off.
        const QRect frame = CWorkspace::frameOf(rig.find(editor))->geometry();
        EXPECT_TRUE(view.contains(frame)) << editor.index << ": " << frame.x() << "," << frame.y() << " "
                                          << frame.width() << "x" << frame.height();
    }
}

// A layout may name the same windows over and over, as far as a project's size allows. Raising two windows in
// turn repaints both each time, which made such a project take minutes to open. Each window is placed by the
// first record that names it, and the last records decide which comes out on top.
TEST(Project, ALayoutThatNamesItsWindowsOverAndOverRaisesEachOnlyOnceMore)
{
    constexpr int kRounds = 400;
    EditorRig rig;
    rig.services().closeEditor(nullptr);
    settle();
    const QByteArray saved = *rig.session().save();
    std::vector<std::pair<EditorRef, QRect>> windows;
    // Every round moves both windows one pixel to the right: Voice Edit from x 40 to 439, the
    // Library from 10 to 409. The place a window ends up at thus tells which of the 800 records
    // set it.
    for (int round = 0; round < kRounds; ++round) {
        windows.emplace_back(VoiceEditEditor::VoiceEdit, QRect(40 + round, 30, 500, 300));
        windows.emplace_back(LibraryCommand::Library, QRect(10 + round, 20, 400, 250));
    }
    writeFile(scratchPath("over.vproj"), withWindows(saved, windows));

    int activations = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&rig.workspace(), &CWorkspace::windowActivated, [&](QWidget* window) {
            // The signal also comes with no window when none is active, which is not a raise.
            if (window)
                ++activations;
        });
    rig.window().loadProject(scratchPath("over.vproj"));
    rig.waitForPage();
    settle();
    // The counter is declared after the rig and so is destroyed before it. A window activated
    // while the rig is taken down would otherwise still count into it.
    QObject::disconnect(counting);

    QWidget* library = rig.find(LibraryCommand::Library);
    QWidget* voiceEdit = rig.find(VoiceEditEditor::VoiceEdit);
    ASSERT_TRUE(isOpen(rig, LibraryCommand::Library) && isOpen(rig, VoiceEditEditor::VoiceEdit));
    // Two windows, each activated once when it opens and once more when the final order is set,
    // make four at most.
    EXPECT_LE(activations, 4);
    EXPECT_EQ(CWorkspace::windowGeometry(voiceEdit).topLeft(), QPoint(40, 30));
    EXPECT_EQ(CWorkspace::windowGeometry(library).topLeft(), QPoint(10, 20));
    // The Library is named last in the final round, so it has to be both the active window and the
    // topmost one.
    EXPECT_EQ(rig.workspace().activeWindow(), library);
    EXPECT_EQ(rig.workspace().windowList(QMdiArea::StackingOrder).last(), library);
}

// Run once more on a scaled screen that is smaller than the editor's page (see CMakeLists.txt).
TEST(Project, TheHostWindowFitsTheScreenWhereverItWasKept)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A larger screen's, a damaged one, one beyond the edge, and one smaller than the page.
    for (const QRect kept : {QRect(0, 0, 3840, 2160), QRect(-50, 200, 20000, 20000),
                             QRect(1500, 900, 1100, 800), QRect(100, 100, 200, 150)}) {
        SCOPED_TRACE(testing::PrintToString(std::array{kept.x(), kept.y(), kept.width(), kept.height()}));
        // This widget is never shown. It only turns a rectangle into the form that saveGeometry
        // gives, which is what the host finds under "Window" when the rig starts.
        QWidget shape;
        shape.setGeometry(kept);
        QSettings(QSettings::IniFormat, QSettings::UserScope, kSettingsOrganisation,
                  QCoreApplication::applicationName())
            .setValue("Window", shape.saveGeometry());

        EditorRig rig;
        const QRect place = rig.window().frameGeometry();
        EXPECT_TRUE(screen.contains(place))
            << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        EXPECT_TRUE(rig.window().close());
    }
}

// Run on a small display with a window manager (see CMakeLists.txt), which frames the window only as it is
// shown: its title bar must not be above the screen, nor the status line below it.
TEST(ProjectOnADisplay, TheHostWindowFitsTheScreenWithTheFrameItGetsAsItIsShown)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    const FramingWindowManager manager;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Nothing kept, and a place kept at the lower right corner.
    for (const std::optional<QRect> kept :
         {std::optional<QRect>(), std::optional(QRect(500, 400, 1000, 700))}) {
        SCOPED_TRACE(kept ? "kept" : "nothing kept");
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, kSettingsOrganisation,
                           QCoreApplication::applicationName());
        // Cleared in both rounds, since closing the window in the first one may have kept a place
        // that the second must not start from.
        settings.remove("Window");
        if (kept) {
            QWidget shape;
            shape.setGeometry(*kept);
            settings.setValue("Window", shape.saveGeometry());
        }
        // The settings object lives on while the rig runs, so the values are written out now and
        // not when it is destroyed.
        settings.sync();

        EditorRig rig;
        HostWindow& window = rig.window();
        // Asked of the window: the widget may keep the frame it saw before the window manager's.
        const auto place = [&] { return window.windowHandle()->frameGeometry(); };
        // Until the window manager has framed the window, the frame and the window are of equal
        // size; a difference shows that the title bar is there. Checking the fit any earlier would
        // measure a window without its frame.
        const bool framed = waitUntil([&] { return place().size() != window.size(); }, 10000);
        ASSERT_TRUE(framed);
        const bool fits = waitUntil([&] { return screen.contains(place()); }, 3000);
        EXPECT_TRUE(fits) << place().x() << "," << place().y() << " " << place().width() << "x"
                          << place().height();
        EXPECT_TRUE(window.close());
    }
}

// The screen's area shrinks while the editor runs, as when the resolution is lowered or a panel comes: the
// host window and a dialog open over it at the lower right must come back whole inside the smaller area.
TEST(ProjectOnADisplay, TheHostWindowAndAnOpenDialogStayInsideAScreenThatShrinks)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs a display";
    FramingWindowManager manager;
    EditorRig rig;
    HostWindow& window = rig.window();
    const auto place = [](const QWidget& widget) { return widget.windowHandle()->frameGeometry(); };
    const auto framed = [&](const QWidget& widget) {
        return waitUntil([&] { return place(widget).size() != widget.size(); }, 10000);
    };
    ASSERT_TRUE(framed(window));
    const QRect screen = window.screen()->geometry();
    // Three quarters of each side: a screen of 1280 by 800 leaves 960 by 600.
    const QRect smaller(0, 0, screen.width() * 3 / 4, screen.height() * 3 / 4);

    // The steps run while the dialog is open, since both windows have to be inside the smaller
    // area at the same time.
    rig.dialogs().expect("Setup", [&](QDialog& dialog) {
        EXPECT_TRUE(framed(dialog));
        const QMargins frame = dialog.windowHandle()->frameMargins();
        // Puts the frame's corner exactly in the screen's corner. QRect's bottomRight is the last
        // pixel inside, hence the 1, and setPosition places the content without its frame, hence
        // the margins. On a screen 1280 wide, a frame 408 wide with a left margin of 4 gives 1279
        // - 408 + 1 + 4 = 876, so the frame covers 872 to 1279.
        const QPoint corner = screen.bottomRight() - QPoint(place(dialog).width(), place(dialog).height()) +
                              QPoint(1 + frame.left(), 1 + frame.top());
        dialog.windowHandle()->setPosition(corner);
        EXPECT_TRUE(waitUntil([&] { return dialog.windowHandle()->position() == corner; }, 3000));
        // Without this the test could pass with a dialog that was inside the smaller area from the
        // start.
        EXPECT_FALSE(smaller.contains(place(dialog)));

        manager.setWorkArea(smaller);
        const bool inside = waitUntil(
            [&] { return smaller.contains(place(dialog)) && smaller.contains(place(window)); }, 3000);
        EXPECT_TRUE(inside) << "dialog " << place(dialog).x() << "," << place(dialog).y() << " "
                            << place(dialog).width() << "x" << place(dialog).height() << ", host window "
                            << place(window).width() << "x" << place(window).height();
        dialog.reject();
    });
    rig.open(DialogsCommand::Setup);
    EXPECT_TRUE(rig.dialogs().finished());
    EXPECT_TRUE(smaller.contains(place(window)));
    EXPECT_TRUE(window.close());
}

TEST(Project, AMessageTooLongForTheStatusBarIsShortenedAndShowsWholeAsItsToolTip)
{
    // 251 letters and the suffix make 257 characters, more than the 255 a file name may commonly
    // have. The project cannot be read, and the message that names it is long.
    const QString project = scratchPath(QString(251, 'L') + ".vproj");
    QSettings(QSettings::IniFormat, QSettings::UserScope, kSettingsOrganisation,
              QCoreApplication::applicationName())
        .setValue("LastProject", project);
    EditorRig rig({.reopenLastProject = true});
    QStatusBar& bar = *rig.window().statusBar();
    EXPECT_THAT(bar.currentMessage().toStdString(), testing::HasSubstr("could not be read"));
    // Grabbing makes the bar paint at once, so the tool tip can be checked without waiting for the
    // screen.
    bar.grab();
    EXPECT_EQ(bar.toolTip(), bar.currentMessage());

    // A message that fits must also clear the tool tip left by the long one.
    bar.showMessage("Short");
    bar.grab();
    EXPECT_EQ(bar.toolTip(), "");
    EXPECT_TRUE(rig.window().close());
}

namespace {

/// A project saved with the module's voice at one place of a user bank as edited, put on `disk` as `name`.
/// Answers the voice's record as the project keeps it.
Bytes putProjectOn(HangingMount& disk, const QString& name, int bank, int number)
{
    const QString saved = scratchPath(name);
    EditorRig rig;
    rig.editVoice(bank, number);
    const Bytes stored = rig.storedRecord(bank, number);
    // Saved to a scratch path first and then copied to the disk as bytes. The rig is gone when
    // this returns, so the caller's sessions start anew.
    rig.window().saveProject(saved);
    EXPECT_TRUE(rig.window().close());
    disk.addFile(name, readFile(saved));
    return stored;
}

} // namespace

TEST(Project, AStartGoesOnWithoutALastProjectWhoseDiskDoesNotAnswer)
{
    using namespace std::chrono_literals;
    HangingMount disk;
    if (!disk.usable())
        GTEST_SKIP() << "No file system of the test's own can be mounted here.";
    const Bytes stored = putProjectOn(disk, "late.vproj", 2, 7);
    const QString project = disk.path("late.vproj");
    QSettings host(QSettings::IniFormat, QSettings::UserScope, kSettingsOrganisation,
                   QCoreApplication::applicationName());
    host.setValue("LastProject", project);
    host.sync();
    {
        // Far longer than the start waits, which would otherwise wait all of it.
        disk.hold(4s);
        EditorRig rig({.reopenLastProject = true, .reopenBound = 200ms});
        EXPECT_TRUE(rig.window().windowTitle().startsWith("New Project"));
        EXPECT_THAT(rig.window().statusBar()->currentMessage().toStdString(),
                    testing::HasSubstr("late.vproj did not answer"));
        // The new session must not have the project's voice; the same comparison turns round in
        // the next block, where the project is read.
        EXPECT_NE(rig.storedRecord(2, 7), stored);
        host.sync();
        // The project stays remembered although this start went on without it, so a later start
        // can find it once the disk answers.
        EXPECT_EQ(host.value("LastProject").toString(), project);
        disk.letGo();
        EXPECT_TRUE(rig.window().close());
    }
    {
        // Late, but within the wait.
        disk.hold(300ms);
        // No bound is given here, so the rig's usual wait applies, and 300 ms has to fit within
        // it.
        EditorRig rig({.reopenLastProject = true});
        EXPECT_TRUE(rig.window().windowTitle().startsWith("late.vproj"));
        EXPECT_EQ(rig.storedRecord(2, 7), stored);
        EXPECT_TRUE(rig.window().statusBar()->currentMessage().isEmpty());
        EXPECT_TRUE(rig.window().close());
    }
}

TEST(Project, AStartGoesOnWithoutAProjectItIsGivenWhoseDiskDoesNotAnswer)
{
    using namespace std::chrono_literals;
    HangingMount disk;
    if (!disk.usable())
        GTEST_SKIP() << "No file system of the test's own can be mounted here.";
    const Bytes stored = putProjectOn(disk, "given.vproj", 4, 3);
    const QString project = disk.path("given.vproj");
    {
        disk.hold(4s);
        // The project is handed over directly and not taken from the settings, yet the same bound
        // has to limit the wait for it.
        EditorRig rig({.project = project, .reopenBound = 200ms});
        EXPECT_TRUE(rig.window().windowTitle().startsWith("New Project"));
        EXPECT_THAT(rig.window().statusBar()->currentMessage().toStdString(),
                    testing::HasSubstr("given.vproj did not answer, so the editor started without it."));
        EXPECT_NE(rig.storedRecord(4, 3), stored);
        disk.letGo();
        EXPECT_TRUE(rig.window().close());
    }
    {
        disk.hold(300ms);
        EditorRig rig({.project = project});
        EXPECT_TRUE(rig.window().windowTitle().startsWith("given.vproj"));
        EXPECT_EQ(rig.storedRecord(4, 3), stored);
        EXPECT_TRUE(rig.window().close());
    }
}

TEST(Project, TheHostReopensItsLastProjectWhereItWasClosed)
{
    const QString project = scratchPath("evening.vproj");
    const QRect place(40, 30, 1300, 900);
    Bytes stored;
    {
        EditorRig rig({.reopenLastProject = true});
        rig.editVoice(3, 4);
        stored = rig.storedRecord(3, 4);
        rig.window().setGeometry(place);
        rig.window().saveProject(project);
        EXPECT_TRUE(rig.window().close());
    }
    {
        EditorRig rig({.reopenLastProject = true});
        EXPECT_EQ(rig.storedRecord(3, 4), stored);
        EXPECT_TRUE(rig.window().windowTitle().startsWith("evening.vproj"));
        // Only the size is compared, not the position the window was given.
        EXPECT_EQ(rig.window().geometry().size(), place.size());
        EXPECT_TRUE(rig.window().statusBar()->currentMessage().isEmpty());
        rig.window().showMaximized();
        EXPECT_TRUE(rig.window().close());
    }
    // The project is still the last one used, but its file is gone, so the next start has to
    // report it and go on with a new one.
    QFile::remove(project);
    {
        EditorRig rig({.reopenLastProject = true});
        EXPECT_TRUE(rig.window().isMaximized());
        EXPECT_TRUE(rig.window().windowTitle().startsWith("New Project"));
        EXPECT_THAT(rig.window().statusBar()->currentMessage().toStdString(),
                    testing::HasSubstr("evening.vproj could not be read"));
        rig.window().showNormal();
        // Far below the page's size, so that the last start has a kept size it must not follow.
        rig.window().resize(200, 100);
        EXPECT_TRUE(rig.window().close());
    }
    {
        // Reported once; and never smaller than the page.
        EditorRig rig({.reopenLastProject = true});
        EXPECT_TRUE(rig.window().statusBar()->currentMessage().isEmpty());
        // The central widget is measured because the window also holds the status bar; a window as
        // large as the page would leave too little room for it.
        const QSize inside = rig.window().centralWidget()->size();
        EXPECT_GE(inside.width(), rig.session().preferredPageSize().width());
        EXPECT_GE(inside.height(), rig.session().preferredPageSize().height());
    }
}
