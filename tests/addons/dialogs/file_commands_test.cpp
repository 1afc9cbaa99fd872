/*
 * Runs the New, Open, Save and Save As commands against real files in a scratch folder and checks
 * which questions come up, what ends up on disk and what the library and edit buffer still hold. A
 * test prepares the dialogs' answers first and then runs the command, because the dialogs are
 * answered while the command is being waited for. Two kinds of unsaved work are kept apart: the
 * library, which goes to a file, and the voice in the edit buffer, which has to be stored into the
 * library first. Where a Save is run with no answer prepared, the test expects it to write without
 * a question.
 */
#include "tests/addons/dialogs/dialogs_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPointer>
#include <QTest>

#include <cstdio>

namespace {

// These are matched against the dialogs that come up. The first question is about the whole
// library, the second about the one voice in the edit buffer, and a single New or Open can ask
// both.
constexpr char kSavePrompt[] = "Save the modified Voice Library?";
constexpr char kStoreQuestion[] = "Store the modified voice?";
constexpr zeph::Address kLevel{0x41, 0x00, 0x20};

class FileCommands : public DialogsFixture {
protected:
    /// Runs a command, and the commands that it leads to, to their end.
    void run(DialogsCommand command)
    {
        // The command may outlive this call, and a New may lead to a Save, so the end is reached
        // only when no extension object is left beside the workspace. QObject::inherits() compares
        // class names as text: if that class were renamed, the wait would end at once instead of
        // failing.
        rig.open(command);
        ASSERT_TRUE(waitUntil([this] {
            settle();
            return std::ranges::none_of(rig.workspace().parent()->children(), [](const QObject* object) {
                return object->inherits("FileIEditorExtensions");
            });
        }));
        // An answer left over means that a question never came. This is how the tests prove that a
        // question was asked, so every prepared answer has to be used up within one run.
        EXPECT_TRUE(rig.dialogs().finished());
    }

    // The file has to be chosen before the command runs, since the file dialog is answered during
    // the wait in run(). Folders in the name must exist already.
    void saveAs(const QString& name)
    {
        rig.dialogs().chooseFile(scratchPath(name));
        run(DialogsCommand::SaveAs);
    }

    // Changes the library directly, without the edit buffer, so that only the question about the
    // library is due. The name can be found as plain bytes in a saved file, which lets tests tell
    // by contains() which state was written.
    void modifyLibrary(const QString& voiceName)
    {
        rig.voices().setVoiceName(kNormalBank, 0, voiceName);
        rig.voices().setDocDirty(true);
    }

    // The category is an output that the call requires and nobody here reads. Trimming drops
    // blanks around the name, so that it compares equal to the one given to modifyLibrary().
    QString firstVoiceName()
    {
        QString category;
        return rig.voices().voiceNameCategory(kNormalBank, 0, category).trimmed();
    }

    const QString bank = scratchPath("bank.w9e");
};

TEST_F(FileCommands, SaveAsAddsTheExtensionAndAsksBeforeItOverwrites)
{
    saveAs("bank");
    const QByteArray first = readFile(bank);
    ASSERT_FALSE(first.isEmpty());

    // The chosen name has no extension, yet the question names bank.w9e, so the extension must be
    // added before the check for an existing file. Return presses the default button, and the
    // unchanged file shows that this button refuses.
    modifyLibrary("Second");
    rig.dialogs().chooseFile(scratchPath("bank"));
    rig.dialogs().expect("Overwrite \n'" + bank + "'?",
                         [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); });
    run(DialogsCommand::SaveAs);
    EXPECT_TRUE(readFile(bank) == first);

    // The refused Save As has not cost the library its file: a plain Save still goes to bank.w9e,
    // and needs no question because that file was written from here.
    run(DialogsCommand::Save);
    EXPECT_FALSE(readFile(bank) == first);
    EXPECT_FALSE(rig.voices().isDocDirty());
}

TEST_F(FileCommands, SaveAsksBeforeItOverwritesAFileThatTheUserNeverChose)
{
    // Save As keeps the name bank.txt, but the Save after it aims at bank.w9e, which holds
    // something else. The user confirmed only the first name, so the second needs a question of
    // its own.
    writeFile(bank, "someone else's");
    saveAs("bank.txt");
    EXPECT_TRUE(QFile::exists(scratchPath("bank.txt")));

    rig.dialogs().answer("Overwrite", "No");
    run(DialogsCommand::Save);
    EXPECT_EQ(readFile(bank), "someone else's");

    rig.dialogs().answer("Overwrite", "Yes");
    run(DialogsCommand::Save);
    EXPECT_TRUE(readFile(bank) == readFile(scratchPath("bank.txt")));
}

// The library of a project loaded since is not what the opened file holds, though Save keeps its name.
TEST_F(FileCommands, SaveAsksBeforeItOverwritesTheFileWithTheLibraryOfAProjectLoadedSince)
{
    // Two states are laid down: the project holds "Projected" and the file holds "Filed". Loading
    // the project brings the first one back while Save still aims at the file with the second.
    modifyLibrary("Projected");
    rig.window().saveProject(scratchPath("song.vproj"));
    modifyLibrary("Filed");
    saveAs("bank");
    const QByteArray filed = readFile(bank);

    rig.window().loadProject(scratchPath("song.vproj"));
    rig.waitForPage();
    ASSERT_EQ(firstVoiceName(), "Projected");
    modifyLibrary("Edited");
    rig.dialogs().answer("Overwrite", "No");
    run(DialogsCommand::Save);
    EXPECT_TRUE(readFile(bank) == filed);

    rig.dialogs().answer("Overwrite", "Yes");
    run(DialogsCommand::Save);
    EXPECT_FALSE(readFile(bank) == filed);
    EXPECT_FALSE(rig.voices().isDocDirty());
    // No answer is prepared here: the Yes above has written the loaded library to the file, so the
    // two belong together again.
    run(DialogsCommand::Save);
}

// Another editor, or another program, may write the file while it is open here; Save then asks before it
// replaces what that one wrote. A file that is gone, or only touched, is written without a word.
TEST_F(FileCommands, SaveAsksBeforeItReplacesWhatAnotherProgramWroteToTheFile)
{
    // Each road changes the saved file in its own way, and asks tells whether Save has to notice.
    // The road's name only labels a failure.
    const struct {
        const char* road;
        std::function<void(const QString&)> change;
        bool asks;
    } cases[] = {
        {"replaced",
         [](const QString& file) {
             writeFile(file + ".new", "another editor's");
             // The C function replaces an existing target, while QFile::rename() refuses to. The
             // name now leads to a different file.
             ASSERT_TRUE(::rename(QFile::encodeName(file + ".new"), QFile::encodeName(file)) == 0);
         },
         true},
        {"rewritten in place",
         [](const QString& file) {
             QFile same(file);
             ASSERT_TRUE(same.open(QIODevice::ReadWrite));
             // One byte in the middle is overwritten, so name and size stay the same and neither
             // is enough to detect the change.
             same.seek(same.size() / 2);
             same.write("x");
         },
         true},
        {"removed", [](const QString& file) { QFile::remove(file); }, false},
        {"touched",
         [](const QString& file) {
             QFile same(file);
             ASSERT_TRUE(same.open(QIODevice::ReadWrite));
             // The time moves a minute ahead while the bytes stay as they were, so a newer time
             // alone must not lead to a question. Qt sets the time only on an open file.
             same.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
         },
         false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.road);
        modifyLibrary("Ours");
        saveAs("bank");
        test.change(bank);
        const QByteArray theirs = readFile(bank);
        modifyLibrary("Ours again");
        if (test.asks) {
            rig.dialogs().answer("changed by another program", "No");
            run(DialogsCommand::Save);
            EXPECT_TRUE(readFile(bank) == theirs);
            EXPECT_TRUE(rig.voices().isDocDirty());
            // This answer is for the Save below, which both kinds of road share. The No before it
            // had to leave the file and the modified mark alone.
            rig.dialogs().answer("changed by another program", "Yes");
        }
        run(DialogsCommand::Save);
        EXPECT_TRUE(readFile(bank).contains("Ours again"));
        EXPECT_FALSE(rig.voices().isDocDirty());
        modifyLibrary("Ours once more");
        run(DialogsCommand::Save); // its own save is no change by another
        // Without this the next road's saveAs() would find the file and be asked about overwriting
        // it.
        QFile::remove(bank);
        // The answers of a question that never came would wait for the next road's dialogs.
        ASSERT_FALSE(HasFailure());
    }
}

// Opened anew, the file is what the library holds, so Save asks no more.
TEST_F(FileCommands, SaveAsksNoMoreOnceTheChangedFileHasBeenOpenedAgain)
{
    modifyLibrary("Theirs");
    saveAs("bank");
    const QString theirs = scratchPath("theirs.w9e");
    ASSERT_TRUE(QFile::copy(bank, theirs));
    modifyLibrary("Ours");
    run(DialogsCommand::Save);
    // The copy with "Theirs" takes the place of the file just saved with "Ours", as if another
    // program had written it.
    ASSERT_EQ(::rename(QFile::encodeName(theirs), QFile::encodeName(bank)), 0);

    rig.dialogs().chooseFile(bank);
    run(DialogsCommand::Open);
    ASSERT_EQ(firstVoiceName(), "Theirs");
    modifyLibrary("Ours");
    // Opening made the file's present content the known one, so no answer is prepared, unlike
    // after a change that was not opened.
    run(DialogsCommand::Save);
    EXPECT_TRUE(readFile(bank).contains("Ours"));
}

// A disk pulled out leaves the empty folder that it was mounted on, and what Save wrote there would be
// hidden once the disk is back. So Save asks first, as for a file that another program has changed.
TEST_F(FileCommands, SaveAsksBeforeItWritesWhereTheDiskOfTheFileWasPulledOut)
{
    const QString stick = scratchPath("stick");
    ASSERT_TRUE(QDir().mkpath(stick));
    modifyLibrary("On stick");
    saveAs("stick/bank.w9e");
    // The disk goes only after the first save, so the editor already knows the file there.
    const PulledDisk disk(stick);
    if (!disk.pulled())
        GTEST_SKIP() << "no folder on another disk";

    modifyLibrary("Pulled");
    // The removed file in the test above is written again without a question, but here one is due.
    // A missing file alone therefore cannot decide it; the loss of the disk has to be told apart.
    rig.dialogs().answer("changed by another program", "No");
    run(DialogsCommand::Save);
    EXPECT_FALSE(QFile::exists(stick + "/bank.w9e"));
    EXPECT_TRUE(rig.voices().isDocDirty());

    rig.dialogs().answer("changed by another program", "Yes");
    run(DialogsCommand::Save);
    EXPECT_TRUE(readFile(stick + "/bank.w9e").contains("Pulled"));
    EXPECT_FALSE(rig.voices().isDocDirty());
}

TEST_F(FileCommands, OpenOffersSixFiltersAndLoadsTheFile)
{
    modifyLibrary("Kept");
    saveAs("bank");
    run(DialogsCommand::New);
    EXPECT_NE(firstVoiceName(), "Kept");

    rig.dialogs().expect("Choose a File to Open", [](QDialog& dialog) {
        auto& filters = child<QComboBox>(&dialog, "fileTypeCombo");
        EXPECT_EQ(filters.count(), 6);
        // End selects the last filter, which must let every file through: the model then has no
        // name filters left.
        QTest::keyClick(&filters, Qt::Key_End);
        EXPECT_TRUE(dialog.findChild<QFileSystemModel*>()->nameFilters().isEmpty());
        dialog.reject();
    });
    run(DialogsCommand::Open);

    rig.dialogs().chooseFile(bank);
    run(DialogsCommand::Open);
    EXPECT_EQ(firstVoiceName(), "Kept");
    run(DialogsCommand::Save);
}

TEST_F(FileCommands, TheFileDialogTellsTypesByNameWithoutReadingTheFiles)
{
    const QString folder = scratchPath("types");
    writeFilesAlikeButForContent(folder, "w9e");
    QDir::setCurrent(folder);
    rig.dialogs().expect("Choose a File to Open", [&](QDialog& dialog) {
        const QSet<QString> types = fileTypesShown(dialog, folder, 3);
        // The names are alike and only the contents differ, so a dialog that looked into the files
        // would show more than one type.
        EXPECT_EQ(types.size(), 1) << types.values().join(", ").toStdString();
        dialog.reject();
    });
    run(DialogsCommand::Open);
}

TEST_F(FileCommands, TheFileListShowsSizeTypeAndDateUncut)
{
    saveAs("bank");
    writeFile(scratchPath("short.w9e"), QByteArray(1000, '\0'));
    rig.dialogs().expect("Choose a File to Open", [](QDialog& dialog) {
        // QFileSystemModel gathers its entries in the background, so the columns have to be waited
        // for.
        EXPECT_TRUE(waitForUncutFileList(dialog, 2));
        dialog.reject();
    });
    run(DialogsCommand::Open);
}

TEST_F(FileCommands, OpenVoiceFileLoadsALibraryToo)
{
    modifyLibrary("Kept");
    saveAs("bank");
    // New clears the library first, so that "Kept" can only come from the file.
    run(DialogsCommand::New);

    rig.dialogs().chooseFile(bank);
    run(DialogsCommand::OpenVoiceFile);
    EXPECT_EQ(firstVoiceName(), "Kept");
}

TEST_F(FileCommands, NewFollowsTheSaveThatItsPromptAskedFor)
{
    modifyLibrary("Kept");
    // The library has no file yet, so the Yes leads on to a file dialog, and New may clear the
    // library only after that save.
    rig.dialogs().answer(kSavePrompt, "Yes");
    rig.dialogs().chooseFile(bank);
    run(DialogsCommand::New);

    EXPECT_TRUE(readFile(bank).contains("Kept"));
    EXPECT_NE(firstVoiceName(), "Kept");
}

TEST_F(FileCommands, AnAbandonedSaveLeavesTheNewForTheNextSave)
{
    modifyLibrary("Kept");
    rig.dialogs().answer(kSavePrompt, "Yes");
    // An empty path stands for a file dialog that was given up. The New is then not carried out
    // but stays pending.
    rig.dialogs().chooseFile({});
    run(DialogsCommand::New);
    EXPECT_EQ(firstVoiceName(), "Kept");

    // This save completes the pending New: the file gets "Kept", and the library is cleared
    // afterwards.
    saveAs("bank");
    EXPECT_TRUE(readFile(bank).contains("Kept"));
    EXPECT_NE(firstVoiceName(), "Kept");
}

TEST_F(FileCommands, ANewLeftForTheNextSaveIsDroppedOnceAVoiceHasBeenEditedSince)
{
    modifyLibrary("Kept");
    rig.dialogs().answer(kSavePrompt, "Yes");
    rig.dialogs().chooseFile({});
    run(DialogsCommand::New);

    rig.editVoice(kNormalBank, 1);
    // Flipping the lowest bit gives a value that surely differs from the present one, as 6 becomes
    // 7 and 7 becomes 6.
    const int edited = rig.value(kLevel) ^ 1;
    rig.setValue(kLevel, edited);
    saveAs("bank");
    EXPECT_TRUE(readFile(bank).contains("Kept"));
    EXPECT_EQ(firstVoiceName(), "Kept");
    EXPECT_EQ(rig.value(kLevel), edited);
    // Saving the library does not store the edit buffer, so the edit is still unsaved work.
    EXPECT_TRUE(rig.voices().isEditBufferDirty());
}

// The edit that the user let go at the question goes with the New; one made after it stays.
TEST_F(FileCommands, ANewLeftForTheNextSaveIsDroppedOnceAnEditLetGoHasGoneOn)
{
    rig.editVoice(kNormalBank, 1);
    const int edited = rig.value(kLevel) ^ 1;
    rig.setValue(kLevel, edited);
    modifyLibrary("Kept");
    rig.dialogs().answer(kStoreQuestion, "No");
    rig.dialogs().answer(kSavePrompt, "Yes");
    rig.dialogs().chooseFile({});
    run(DialogsCommand::New);

    // With an original value of 6, the edit let go is 7 and this one is 5, so it differs from
    // both. It is new work, and the pending New must not discard it.
    rig.setValue(kLevel, edited ^ 2);
    saveAs("bank");
    EXPECT_EQ(firstVoiceName(), "Kept");
    EXPECT_EQ(rig.value(kLevel), edited ^ 2);
}

// An edited voice that was never stored is lost with the edit buffer, also when the library is unmodified.
TEST_F(FileCommands, NewAndOpenAskToStoreAnEditedVoiceBeforeTheLibrary)
{
    // Saving first leaves the library unmodified and named, so only the question about the voice
    // can come.
    saveAs("bank");
    rig.editVoice(kNormalBank, 1);
    const int edited = rig.value(kLevel) ^ 1;
    rig.setValue(kLevel, edited);
    ASSERT_FALSE(rig.voices().isDocDirty());

    // Three ways to back out follow: Cancel, Escape, and Yes with the store dialog cancelled. None
    // may touch the edit or the file name.
    rig.dialogs().answer(kStoreQuestion, "Cancel");
    run(DialogsCommand::New);
    rig.dialogs().chooseFile(bank);
    rig.dialogs().expect(kStoreQuestion, [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    run(DialogsCommand::Open);
    rig.dialogs().answer(kStoreQuestion, "Yes");
    rig.dialogs().answer("StoreDialog", "Cancel");
    run(DialogsCommand::New);
    EXPECT_EQ(rig.value(kLevel), edited);
    EXPECT_TRUE(rig.voices().isEditBufferDirty());
    EXPECT_EQ(rig.voices().getCurrentFileName(), bank);

    // The stored voice is in the library that the next question is about.
    rig.dialogs().chooseFile(bank);
    rig.dialogs().answer(kStoreQuestion, "Yes");
    rig.dialogs().answer("StoreDialog", "Store");
    // Storing modifies the library, which brings up the second question. Cancelling there stops
    // the Open but does not undo the store, as reloading the voice shows.
    rig.dialogs().answer(kSavePrompt, "Cancel");
    run(DialogsCommand::Open);
    EXPECT_FALSE(rig.voices().isEditBufferDirty());
    rig.voices().loadToEditBuffer(kNormalBank, 1, false);
    EXPECT_EQ(rig.value(kLevel), edited);

    // Flipping the bit back is an edit again, and the library is still modified by the store, so
    // both questions come.
    rig.setValue(kLevel, edited ^ 1);
    rig.dialogs().answer(kStoreQuestion, "No");
    rig.dialogs().answer(kSavePrompt, "No");
    run(DialogsCommand::New);
    EXPECT_FALSE(rig.voices().isEditBufferDirty());
    EXPECT_TRUE(rig.voices().getCurrentFileName().isEmpty());
}

// The host may take the page away while the command's questions are open; the command goes with it.
TEST_F(FileCommands, ANewWhosePageIsTakenAwayWhileItAsksKeepsTheLibrary)
{
    modifyLibrary("Kept");
    rig.dialogs().expect(kSavePrompt, [this](QDialog& box) {
        // Removing the page may destroy the prompt, which would leave box dangling. The QPointer
        // turns null in that case.
        const QPointer<QDialog> prompt(&box);
        rig.session().removePage();
        if (prompt)
            prompt->reject();
    });
    rig.open(DialogsCommand::New);
    ASSERT_TRUE(waitUntil([this] { return rig.dialogs().finished() && !rig.session().pageShown(); }));
    settle();

    rig.session().showPage(rig.window().centralWidget());
    rig.waitForPage();
    EXPECT_EQ(firstVoiceName(), "Kept");
    EXPECT_TRUE(rig.voices().isDocDirty());
}

} // namespace
