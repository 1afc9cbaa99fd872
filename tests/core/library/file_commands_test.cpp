/*
 * Drives New, Open and Save on a document with unsaved changes and watches the prompts, signals,
 * windows and file names that follow. Dialogs appear inside the command, so their answers are
 * queued before it, in the order in which they will be asked. Answering Yes opens the Save dialog
 * and leaves the command pending until the next fileSave, which then takes it up again. Voices
 * named V come from the filled memory and voices named F from a library file, so a name tells
 * which of the two a voice came from.
 */
#include "tests/core/library/library_test.h"
#include "tests/support/dialog_script.h"

#include <QGuiApplication>
#include <QSignalSpy>

namespace {

constexpr char kPrompt[] = "Save the modified Voice Library?";

/// A document with a voice that has not been saved.
class FileCommands : public testing::Test {
protected:
    FileCommands()
    {
        data.setVoiceName(2, 0, "Unsaved");
        data.setDocDirty(true);
    }

    // Runs before the members are destroyed and checks after each test that no command has left
    // its override cursor set, on failing paths as well.
    ~FileCommands() override { EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); }

    bool keptUnsavedVoice() { return nameOf(rig, 2, 0) == "Unsaved"; }

    // Works only while the document is modified: the prompt is part of the script, and No lets the
    // open go ahead without a save.
    void openDiscarding(const QString& file)
    {
        dialogs.answer(kPrompt, "No");
        data.fileOpen(file);
    }

    std::pair<short, short> editedVoice()
    {
        std::pair<short, short> voice;
        bool notStored = false;
        data.getEditBufferVoice(voice.first, voice.second, notStored);
        EXPECT_FALSE(notStored);
        return voice;
    }

    // The order of the members matters. The script is there before the rig and outlives it, and
    // the spies need the rig's data object.
    DialogScript dialogs;
    CoreRig rig;
    VantoIMemAPIQObject& data = rig.data();
    QSignalSpy newDoc{&data, &VantoIMemAPIQObject::newDoc};
    QSignalSpy opened{&data, &VantoIMemAPIQObject::voiceLibraryOpened};
};

} // namespace

TEST_F(FileCommands, NewCanBeCancelledOrDiscardTheChanges)
{
    data.setCurrentFileName(scratchPath("a.w9e"));
    dialogs.answer(kPrompt, "Cancel");
    data.fileNew();
    // Cancel must leave all three untouched: the voice, the modified flag and the count of New
    // signals.
    EXPECT_TRUE(keptUnsavedVoice() && data.isDocDirty() && newDoc.isEmpty());

    dialogs.answer(kPrompt, "No");
    data.fileNew();
    EXPECT_FALSE(keptUnsavedVoice() || data.isDocDirty());
    EXPECT_EQ(newDoc.size(), 1);
    EXPECT_EQ(data.getCurrentFileName(), "");

    // Empties the list of what was sent so far, so that the message below can come from this one
    // change alone. It shows that edits still reach the port after New.
    rig.port.takeSent();
    rig.setValue(0x41, 0x03, 0x20, 0x40);
    EXPECT_EQ(rig.port.takeSentHex(), std::vector<std::string>{"F0 7D 11 22 41 03 20 40 F7"});
}

// A drum voice was edited: after New the edit buffer holds a fresh normal voice, and the windows follow it.
TEST_F(FileCommands, NewStartsTheWindowsAfreshFromAFreshVoice)
{
    data.loadToEditBuffer(kDrumBank, 2, false);
    rig.services.addWindow({DrumKeyAddOnId, 1});
    rig.setValue(0x46, 0x00, 0x01, 3);
    // The spy starts after the drum voice was loaded, so it records just the signals of New.
    const QSignalSpy loaded(&data, &VantoIMemAPIQObject::editBufferLoaded);

    dialogs.answer(kPrompt, "No");
    data.fileNew();
    ASSERT_FALSE(loaded.isEmpty());
    // The pair -1, -1 says that the buffer holds no voice of a particular bank and number.
    EXPECT_EQ(loaded.last(), (QVariantList{short{-1}, short{-1}}));
    EXPECT_EQ(rig.services.closed.size(), 1U);
    EXPECT_FALSE(data.isEditBufferDirty());
    int kind = -1;
    QString kindText;
    data.getEditVoiceType(kind, kindText);
    EXPECT_EQ(kind, IVantoVoiceData::kNormalVoice);
}

TEST_F(FileCommands, APendingNewFollowsTheNextSaveWhateverItsResult)
{
    const QString file = scratchPath("a.w9e");
    dialogs.answer(kPrompt, "Yes");
    data.fileNew();
    // Yes does not save by itself: it opens the Save dialog, and New waits.
    EXPECT_EQ(rig.services.opened, std::vector<EditorRef>{DialogsCommand::Save});
    EXPECT_TRUE(newDoc.isEmpty() && keptUnsavedVoice());

    // The save that was asked for never came; a failed one still takes up the New, which asks again.
    dialogs.answer("Error saving file");
    // Cancelling the repeated question ends the pending New, which is why the good save that
    // follows does not start a new document.
    dialogs.answer(kPrompt, "Cancel");
    data.fileSave(scratchPath("no/such/folder.w9e"));
    EXPECT_TRUE(newDoc.isEmpty() && keptUnsavedVoice() && data.isDocDirty());
    data.fileSave(file);
    EXPECT_TRUE(newDoc.isEmpty() && keptUnsavedVoice());
    EXPECT_FALSE(data.isDocDirty());

    data.setDocDirty(true);
    dialogs.answer(kPrompt, "Yes");
    // This time the save succeeds and clears the modified flag, so New goes ahead without asking
    // again.
    data.fileNew();
    data.fileSave(file);
    EXPECT_EQ(newDoc.size(), 1);
    EXPECT_FALSE(keptUnsavedVoice());
    EXPECT_EQ(data.backingFileName(), "");
    // The file was written before New cleared the memory, so it still holds the voice.
    EXPECT_EQ(importFile(rig, file)->voiceName(2, 0), "Unsaved");
}

TEST_F(FileCommands, OpenFollowsASaveIntoAnotherFolder)
{
    const QString file = filledLibraryFile("here/a.w9e");
    QDir::setCurrent(scratchPath("here"));
    dialogs.answer(kPrompt, "Yes");
    // The relative name has to be tied to the folder that is current now. The save below goes to
    // another folder with a file of the same name, and resolving the name only then would open the
    // file just saved.
    data.fileOpen("a.w9e");
    EXPECT_TRUE(opened.isEmpty());

    data.fileSave(fileWith("there/a.w9e", {}));
    EXPECT_EQ(opened.size(), 1);
    // F2-0 comes from the file in the first folder; the one just saved holds "Unsaved" in this
    // place.
    EXPECT_EQ(nameOf(rig, 2, 0), "F2-0");
    EXPECT_EQ(data.getCurrentFileName(), file);
}

TEST_F(FileCommands, OpenStartsAfreshAtTheFirstVoice)
{
    const QString file = filledLibraryFile("a.w9e");
    data.loadToEditBuffer(kDrumBank, 2, false);
    rig.services.addWindow({DrumKeyAddOnId, 1});
    rig.setValue(0x47, 0x10, 0x20, 33);
    // Compare mode, a changed drum voice and an open window are all left over on purpose, and the
    // open has to clear each of them.
    data.setCompareMode(true);

    openDiscarding(file);
    EXPECT_EQ(editedVoice(), (std::pair<short, short>(0, 0)));
    EXPECT_EQ(rig.editBuffer(), rig.storedVoice(0, 0));
    EXPECT_FALSE(data.isDocDirty() || data.isEditBufferDirty() || data.compareMode());
    EXPECT_EQ(rig.services.closed.size(), 1U);
}

TEST_F(FileCommands, AFailedOpenChangesNothing)
{
    data.loadToEditBuffer(kPluginBank, 1, false);
    rig.setValue(0x4C, 0x20, 0x40, 1);
    rig.setValue(0x4C, 0x20, 0x0D, 77);
    const Bytes edited = rig.editBuffer();
    // A valid library, so that under the extensions txt and s7e the extension is the only ground
    // for refusing it.
    const Bytes library = readBytes(filledLibraryFile("a.w9e"));
    const QSignalSpy loaded(&data, &VantoIMemAPIQObject::editBufferLoaded);

    for (const QString& file : {scratchPath("missing.w9e"), fileWith("noise.w7e", noise(1000)),
                                fileWith("library.txt", library), fileWith("library.s7e", library)}) {
        // The document stays modified after each failure, so the prompt returns in every round.
        // The two error answers belong to the open and to the import.
        dialogs.answer(kPrompt, "No");
        dialogs.answer("Error opening file");
        data.fileOpen(file);
        dialogs.answer("Error opening file");
        EXPECT_EQ(data.loadImportFile(file), nullptr);
    }
    EXPECT_TRUE(keptUnsavedVoice() && data.isDocDirty() && opened.isEmpty());
    EXPECT_EQ(rig.editBuffer(), edited);
    // The windows start afresh after the failed open of a library, as after any other.
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_EQ(loaded.last(), (QVariantList{short{-1}, short{-1}}));
    EXPECT_EQ(data.getCurrentFileName(), "");
}

TEST_F(FileCommands, AnOlderFileLeavesTheBanksItLacks)
{
    fillLibrary(rig);
    Bytes older = firstEditorFile();
    putText(older, 26400, "Old Keys");
    // The first drum voice lies at 139584 and each takes 5024 bytes, so this names voice 15, the
    // last drum voice in this file; voice 16 below keeps the name from memory.
    putText(older, 139584 + 15 * 5024, "Old Kit");
    const QString file = fileWith("My.Voices.w2e", older);

    openDiscarding(file);
    EXPECT_EQ(nameOf(rig, 0, 0), "Old Keys");
    EXPECT_EQ(nameOf(rig, 1, 0), "V1-0");
    EXPECT_EQ(nameOf(rig, 2, 0), "V2-0");
    EXPECT_EQ(nameOf(rig, kDrumBank, 15), "Old Kit");
    EXPECT_EQ(nameOf(rig, kDrumBank, 16), "V3-16");
    EXPECT_EQ(editedVoice(), (std::pair<short, short>(0, 0)));
    // A converted library counts as modified. Its current name already has the library extension,
    // while the backing name still points to the older file.
    EXPECT_TRUE(data.isDocDirty());
    EXPECT_EQ(data.getCurrentFileName(), scratchPath("My.w9e"));
    EXPECT_EQ(data.backingFileName(), file);

    Bytes second = secondEditorFile();
    // This file brings bank 1 but not bank 2, which therefore still has its name from before both
    // opens.
    putText(second, 123136, "Second");
    openDiscarding(fileWith("b.w6e", second));
    EXPECT_EQ(nameOf(rig, 1, 0), "Second");
    EXPECT_EQ(nameOf(rig, 2, 0), "V2-0");
}

// A library keeps its own name in any letter case and with any dots: a rebuilt name would be another file.
TEST_F(FileCommands, TheCurrentNameGetsTheLibraryExtensionAndItsFolderBecomesCurrent)
{
    // The folder has a dot in its name, so cutting the whole path at its first dot, and not just
    // the file name, would show up here.
    const QString folder = QFileInfo(fileWith("lib.d/x", {})).absolutePath() + '/';
    const std::pair<const char*, const char*> names[] = {{"My.Voices.w7e", "My.w9e"},
                                                         {"bare", "bare.w9e"},
                                                         {"a.b.W9E", "a.b.W9E"},
                                                         {"My.Voices.w9e", "My.Voices.w9e"}};
    const QSignalSpy changed(&data, &VantoIMemAPIQObject::currentFileNameChanged);
    for (const auto& [given, kept] : names) {
        data.setCurrentFileName(folder + given);
        EXPECT_EQ(data.getCurrentFileName(), folder + kept);
        EXPECT_EQ(changed.last().first().toString(), folder + kept);
    }
    EXPECT_EQ(QDir::current(), QDir(folder));
}
