#include "tests/addons/voice_library/library_fixture.h"

#include "addons/common/framework/toolbar_names.h"

#include <QFileInfo>
#include <QToolButton>

namespace {

constexpr zeph::Address kLevel{0x41, 0x00, 0x20};
constexpr char kStoreQuestion[] = "Store the modified voice?";

class LibraryEditing : public LibraryFixture {
protected:
    Bytes record(int voice) { return rig.module().storedVoice(kNormalBank, voice).record(); }

    int editedVoice()
    {
        short bank = 0;
        short voice = 0;
        bool notStored = false;
        rig.voices().getEditBufferVoice(bank, voice, notStored);
        return voice;
    }

    /// Loads voice 1, changes it and selects voice 5. Answers the new level.
    int modifyAVoice()
    {
        rig.editVoice(kNormalBank, 1);
        rig.setValue(kLevel, rig.value(kLevel) ^ 1);
        click(5);
        return rig.value(kLevel);
    }
};

TEST_F(LibraryEditing, DoubleClickLoadsSendsAndOpensTheVoice)
{
    const QPoint position = view().viewport()->mapTo(&rig.window(), centreOf(view(), 4));
    QTest::mouseDClick(rig.window().windowHandle(), Qt::LeftButton, {}, position);
    ASSERT_TRUE(waitUntil([this] { return rig.find(VoiceEditEditor::VoiceEdit) != nullptr; }));
    EXPECT_EQ(editedVoice(), 4);
    EXPECT_TRUE(moduleComesToPlay(record(4)));
    EXPECT_EQ(rig.workspace().activeWindow(), rig.find(VoiceEditEditor::VoiceEdit));
    EXPECT_FALSE(isModified());
}

TEST_F(LibraryEditing, AModifiedVoiceIsDiscardedOnlyOnNo)
{
    const int level = modifyAVoice();
    rig.dialogs().answer(kStoreQuestion, "Cancel");
    rig.open(LibraryCommand::Edit);
    rig.dialogs().answer(kStoreQuestion, "Yes");
    rig.dialogs().answer("StoreDialog", "Cancel");
    rig.open(LibraryCommand::Edit);
    EXPECT_EQ(editedVoice(), 1);
    EXPECT_EQ(rig.value(kLevel), level);
    EXPECT_FALSE(rig.find(VoiceEditEditor::VoiceEdit));

    rig.dialogs().answer(kStoreQuestion, "No");
    rig.open(LibraryCommand::Edit);
    EXPECT_EQ(editedVoice(), 5);
    EXPECT_TRUE(rig.find(VoiceEditEditor::VoiceEdit));
    expectVoices(1, {1});
}

TEST_F(LibraryEditing, YesInCompareModeStoresTheEditedVoice)
{
    const int level = modifyAVoice();
    rig.open(LibraryCommand::Compare);
    rig.dialogs().answer(kStoreQuestion, "Yes");
    rig.dialogs().answer("StoreDialog", "Store");
    rig.open(LibraryCommand::Edit);
    EXPECT_EQ(editedVoice(), 5);

    rig.voices().loadToEditBuffer(kNormalBank, 1, false);
    EXPECT_EQ(rig.value(kLevel), level);
}

// The multi brings the module's voice into the edit buffer; leaving compare mode afterwards put the edit of
// the compared voice over it, as the voice of the multi's place.
TEST_F(LibraryEditing, AMultiReceivedInCompareModeEndsTheComparison)
{
    zeph::Voice multiVoice = rig.module().storedVoice(kNormalBank, 0);
    multiVoice.setValue(kLevel, 3);
    rig.module().setStoredVoice(kNormalBank, 0, multiVoice);
    modifyAVoice();
    rig.open(LibraryCommand::Compare);
    ASSERT_TRUE(rig.voices().compareMode());

    rig.receiveMulti();
    EXPECT_FALSE(rig.voices().compareMode());
    auto* toolbar = rig.find(DialogsCommand::Toolbar);
    ASSERT_TRUE(toolbar);
    EXPECT_FALSE(child<QToolButton>(toolbar, ToolbarName::kCompareButton).isChecked());
    for (const bool compare : {true, false}) {
        rig.open(LibraryCommand::Compare);
        EXPECT_EQ(rig.voices().compareMode(), compare);
        EXPECT_EQ(rig.value(kLevel), 3);
    }
    EXPECT_EQ(editedVoice(), 0);
}

// In compare mode the edit buffer holds the stored voice, and a store would mark the edits stored. The
// library window disables the command then; without it the command itself refuses.
TEST_F(LibraryEditing, StoreOpensNoDialogInCompareModeAlsoWithoutTheLibraryWindow)
{
    rig.editVoice(kNormalBank, 1);
    delete &library();
    rig.open(LibraryCommand::Compare);
    ASSERT_TRUE(rig.voices().compareMode());
    int dialogs = 0;
    rig.dialogs().setFallback([&](QDialog& dialog) {
        ++dialogs;
        dialog.reject();
    });
    rig.open(LibraryCommand::Store);
    EXPECT_EQ(dialogs, 0);

    rig.dialogs().setFallback({});
    rig.open(LibraryCommand::Compare);
    rig.dialogs().expect("StoreDialog", [](QDialog& dialog) { dialog.reject(); });
    rig.open(LibraryCommand::Store);
    EXPECT_TRUE(rig.dialogs().finished());
}

TEST_F(LibraryEditing, MonitorSendsAClickedVoiceOnceAndAnEditorGetsItsOwnBack)
{
    rig.editVoice(kNormalBank, 1);
    rig.takeSent();
    click(2);
    EXPECT_TRUE(rig.takeSent().empty());

    rig.open(LibraryCommand::MonitorToggle);
    click(3);
    ASSERT_TRUE(moduleComesToPlay(record(3)));
    rig.takeSent();
    click(3);
    click(6, Qt::ControlModifier);
    rig.open(LibraryCommand::Import);
    EXPECT_TRUE(rig.takeSent().empty());

    rig.open(LibraryCommand::Library);
    press(Qt::Key_Down);
    ASSERT_TRUE(moduleComesToPlay(record(4)));

    rig.open(LibraryCommand::MonitorToggle);
    rig.open(LibraryCommand::Common);
    EXPECT_TRUE(moduleComesToPlay(record(1)));
    EXPECT_EQ(rig.workspace().activeWindow(), rig.find(VoiceEditEditor::VoiceEdit));
}

// A click on the place of the voice that was monitored last sends that place's voice again once another voice
// has taken it, else the module goes on playing one that the library no longer shows there.
TEST_F(LibraryEditing, MonitorSendsAPlaceAgainOnceAnotherVoiceIsThere)
{
    rig.open(LibraryCommand::MonitorToggle);
    click(3);
    ASSERT_TRUE(moduleComesToPlay(record(3)));

    const std::function<void()> changes[] = {
        [&] { rig.voices().moveVoices(kNormalBank, 9, 9, 3); },
        [&] {
            rig.voices().copyToClipboard(kNormalBank, 20, 20, nullptr);
            rig.voices().pasteFromClipboard(kNormalBank, 3);
        },
        [&] { press(Qt::Key_Delete); },
        [&] { rig.receiveBank(kNormalBank); },
    };
    for (const auto& change : changes) {
        change();
        settle();
        click(3);
        EXPECT_TRUE(moduleComesToPlay(rig.storedRecord(kNormalBank, 3)));
        rig.takeSent();
        // Still the same voice there: nothing to send.
        click(3);
        EXPECT_TRUE(rig.takeSent().empty());
    }
}

// An edit that has no place in a bank, as after a project is opened, is the module's again as well.
TEST_F(LibraryEditing, MonitorGivesAnEditorBackAnEditThatWasNeverStored)
{
    constexpr int kEdited = 11;
    rig.setValue(kLevel, kEdited);
    short bank = 0;
    short voice = 0;
    bool notStored = false;
    rig.voices().getEditBufferVoice(bank, voice, notStored);
    ASSERT_TRUE(notStored);
    // Until a voice has been sent, the module keeps its own, and an editor that becomes active sends nothing.
    rig.takeSent();
    rig.open(LibraryCommand::Common);
    EXPECT_TRUE(rig.takeSent().empty());

    rig.open(LibraryCommand::Library);
    rig.open(LibraryCommand::MonitorToggle);
    click(3);
    ASSERT_TRUE(moduleComesToPlay(record(3)));
    ASSERT_NE(rig.module().value(kLevel), kEdited);
    rig.open(LibraryCommand::Common);
    EXPECT_TRUE(waitUntil(
        [&] { return !QApplication::activeModalWidget() && rig.module().value(kLevel) == kEdited; }, 10000));
}

// The edit buffer that an editor gives the module when it becomes active is the one there now: an open puts
// the library's first voice there and sends nothing. A project's edit, which no bank holds, the module gets
// only from a voice load or an edit, as at a start.
TEST_F(LibraryEditing, MonitorGivesAnEditorTheVoiceThatAnOpenPutInTheEditBuffer)
{
    const QString file = scratchPath("heard.w9e");
    rig.dialogs().chooseFile(file);
    rig.open(DialogsCommand::SaveAs);
    ASSERT_TRUE(waitUntil([&] { return rig.dialogs().finished() && QFileInfo::exists(file); }));
    const auto hearInAnEditor = [this](int voice) {
        rig.open(LibraryCommand::Library);
        if (voice >= 0)
            rig.editVoice(kNormalBank, voice);
        rig.open(LibraryCommand::Common);
    };
    rig.open(LibraryCommand::MonitorToggle);
    hearInAnEditor(2);
    ASSERT_TRUE(moduleComesToPlay(record(2)));
    const QByteArray project = *rig.session().save();
    hearInAnEditor(1);
    ASSERT_TRUE(moduleComesToPlay(record(1)));

    rig.dialogs().chooseFile(file);
    rig.open(DialogsCommand::Open);
    ASSERT_TRUE(waitUntil([&] { return rig.dialogs().finished() && editedVoice() == 0; }));
    hearInAnEditor(-1);
    EXPECT_TRUE(moduleComesToPlay(record(0)));

    ASSERT_TRUE(rig.session().load(project));
    rig.takeSent();
    hearInAnEditor(-1);
    settle();
    EXPECT_TRUE(rig.takeSent().empty());
}

} // namespace
