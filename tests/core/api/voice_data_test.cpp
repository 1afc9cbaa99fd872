/*
 * Checks the voice library and its edit buffer through VantoIMemAPIQObject: loading, storing,
 * naming, comparing and moving voices, and the windows that this opens and closes. VoiceDataTest
 * turns five signals into lines of text, so a test can compare their order as well as their values
 * with one list. MarkedLibrary gives its first voices distinct levels, so a test can tell which
 * voice it is looking at. Levels are read from the edit buffer, which means that a stored voice
 * must be loaded or compared before its level can be seen.
 */
#include "contracts/add_on.h"
#include "platform/memapi/simple_notifier.h"
#include "tests/support/core_rig.h"
#include "tests/support/sandbox.h"

#include <gmock/gmock.h>

#include <functional>
#include <thread>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr short kDrumBank = 3;
constexpr short kPluginBank = 4;

class VoiceDataTest : public testing::Test {
protected:
    VoiceDataTest()
    {
        using Data = VantoIMemAPIQObject;
        record(&Data::editBufferLoaded, "loaded %1 %2");
        record(&Data::enterCompareMode, "compare %1");
        record(&Data::onDirty, "dirty %1");
        record(&Data::voiceStored, "stored %1 %2");
        record(&Data::editVoiceNameChanged, "name %1 %2");
    }

    template <typename... Arguments>
    void record(void (VantoIMemAPIQObject::*signal)(Arguments...), const QString& format)
    {
        QObject::connect(&data, signal, [this, format](Arguments... arguments) {
            // Each arg() fills the lowest place marker still left, so the fold puts the signal's
            // arguments into %1 and %2 in their order.
            QString line = format;
            ((line = line.arg(arguments)), ...);
            m_log.push_back(line.toStdString());
        });
    }

    std::vector<std::string> takeLog() { return std::exchange(m_log, {}); }
    int level() const { return rig.value(0x41, 0x00, 0x20); }
    void setLevel(int value) { rig.setValue(0x41, 0x00, 0x20, value); }

    std::pair<int, QString> editVoiceType()
    {
        std::pair<int, QString> type;
        data.getEditVoiceType(type.first, type.second);
        return type;
    }

    std::tuple<short, short, bool> origin()
    {
        short bank = -1;
        short voice = -1;
        bool notStored = false;
        data.getEditBufferVoice(bank, voice, notStored);
        return {bank, voice, notStored};
    }

    CoreRig rig;
    VantoIMemAPIQObject& data = rig.data();

private:
    std::vector<std::string> m_log;
};

TEST_F(VoiceDataTest, LoadingAnotherKindClosesItsWindowsAndSendsNothing)
{
    rig.services.addWindow(LFOEditor::UserLFO);
    rig.services.addWindow(NormalElementEditor::Element2);
    rig.services.addWindow(LibraryCommand::Library);
    // Banks 0 and 1 hold the same kind of voice, so going from one to the other leaves the element
    // and LFO windows open.
    ASSERT_TRUE(data.loadToEditBuffer(0, 1, false));
    ASSERT_TRUE(data.loadToEditBuffer(1, 1, false));
    EXPECT_THAT(rig.services.closed, IsEmpty());
    takeLog();

    ASSERT_TRUE(data.loadToEditBuffer(kDrumBank, 2, false));
    EXPECT_THAT(takeLog(), ElementsAre("loaded -1 -1", "loaded 3 2", "compare 0"));
    // The library window stays, as it is not tied to the kind of voice being edited.
    EXPECT_THAT(rig.services.closed, ElementsAre(NormalElementEditor::Element2, LFOEditor::UserLFO));
    EXPECT_EQ(editVoiceType(), std::pair(1, QString("Drum")));
    EXPECT_EQ(origin(), std::tuple(kDrumBank, 2, false));
    EXPECT_THAT(rig.port.takeSent(), IsEmpty());

    EXPECT_FALSE(data.loadToEditBuffer(kDrumBank, 32, true));
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(VoiceDataTest, ClosingThatHadToWaitHappensWhenTheWindowsAreReopened)
{
    data.loadToEditBuffer(0, 0, false);
    rig.services.addWindow(DetailEditor::NativeKT);
    // Loads below the level that closes windows, so the window of the old kind is still open; the
    // pending flag stands for a close that had to be put off.
    data.memory()->loadToEditBuffer(kDrumBank, 0);
    data.editBuffer().setCloseEditorsPending(true);

    rig.api().MAPI_uiEvent(unsigned(UIState::MenusBuilt));
    settle();
    EXPECT_THAT(rig.services.closed, IsEmpty());
    rig.api().MAPI_uiEvent(unsigned(UIState::WindowsReopened));
    settle();
    EXPECT_THAT(rig.services.closed, ElementsAre(DetailEditor::NativeKT));
}

TEST_F(VoiceDataTest, LoadingWithSendRunsTheMonitorAndSurvivesATeardownInsideIt)
{
    rig.services.onOpen = [this](const EditorRef&) {
        EXPECT_FALSE(data.setMonitorVoice(IVantoVoiceData::kMonitorEditBuffer, 0, nullptr, false));
        // The core goes away while loadToEditBuffer is still running, and that call must still
        // come back, with false as its answer.
        rig.releaseCore();
    };
    EXPECT_FALSE(data.loadToEditBuffer(0, 0, true));
    EXPECT_THAT(rig.services.opened, ElementsAre(LibraryCommand::Monitor));
}

TEST_F(VoiceDataTest, StoringMovesTheDirtFromTheEditBufferToTheLibrary)
{
    setLevel(11);
    takeLog();
    EXPECT_FALSE(data.storeEditBuffer(0, 128));
    // Storing clears the edit buffer's flag and sets the document's, as the unsaved change now
    // sits in the library. The refused voice 128 leaves no line in the log.
    ASSERT_TRUE(data.storeEditBuffer(1, 7));
    EXPECT_THAT(takeLog(), ElementsAre("stored 1 7"));
    EXPECT_FALSE(data.isEditBufferDirty());
    EXPECT_TRUE(data.isDocDirty());
    EXPECT_EQ(rig.storedVoice(1, 7), rig.editBuffer());

    EXPECT_TRUE(data.initVoice(1, 7));
    data.loadToEditBuffer(1, 7, false);
    EXPECT_NE(level(), 11);
    EXPECT_FALSE(data.initVoice(1, 128));
    EXPECT_FALSE(data.initVoice(99, 0));
}

/// A core whose first two banks begin with ten voices of the levels 1 to 10, and whose edit buffer holds
/// voice 5 of bank 0, edited.
struct MarkedLibrary {
    MarkedLibrary()
    {
        // Voice 0 gets level 1 and voice 9 level 10, the same in both banks, so levels tell
        // positions apart but not banks.
        for (short voice = 0; voice < 10; ++voice) {
            setLevel(voice + 1);
            data.storeEditBuffer(0, voice);
            data.storeEditBuffer(1, voice);
        }
        // The stored voice 5 keeps level 6 while the edit buffer goes on to 99; Compare must
        // therefore show 6.
        data.loadToEditBuffer(0, 5, false);
        setLevel(kEdited);
    }

    int level() const { return rig.value(0x41, 0x00, 0x20); }
    void setLevel(int value) { rig.setValue(0x41, 0x00, 0x20, value); }
    std::tuple<short, short, bool> origin()
    {
        short bank = -1;
        short voice = -1;
        bool notStored = false;
        data.getEditBufferVoice(bank, voice, notStored);
        return {bank, voice, notStored};
    }
    /// The level of the voice that Compare shows.
    int comparedLevel()
    {
        data.setCompareMode(true);
        const int compared = level();
        data.setCompareMode(false);
        return compared;
    }
    void paste(short sourceVoice, short bank, short voice)
    {
        QByteArray blob;
        data.getVoiceData(0, sourceVoice, sourceVoice, blob);
        data.setVoiceData(bank, voice, blob);
    }

    static constexpr int kEdited = 99;
    CoreRig rig;
    VantoIMemAPIQObject& data = rig.data();
};

TEST(EditBufferOrigin, FollowsItsVoiceThroughMovesAndIsLostWithIt)
{
    using Change = std::function<void(MarkedLibrary&)>;
    struct Case {
        const char* what;
        Change change;
        std::tuple<short, short, bool> origin;
        int compared = 6; ///< the level of the voice that Compare shows
    };
    // A lost origin reads as bank 0, voice 0 with the flag set, so the flag and not the numbers
    // tells it from a real voice 0.
    const auto gone = std::tuple<short, short, bool>(0, 0, true);
    // moveVoices takes a bank, the first and last voice and the place they go in front of, counted
    // before the move. When 4 to 6 go in front of 9, voices 7 and 8 close up to 4 and 5, the three
    // land on 6 to 8, and voice 5 is at 7. When 1 and 2 go in front of 8, two places before voice
    // 5 fall away and it ends at 3. Pasting a voice's own bytes over it changes nothing and keeps
    // the origin.
    const Case cases[]{
        {"moved to the front", [](MarkedLibrary& l) { l.data.moveVoices(0, 5, 5, 0); }, {0, 0, false}},
        {"moved with others", [](MarkedLibrary& l) { l.data.moveVoices(0, 4, 6, 9); }, {0, 7, false}},
        {"voices moved in before it", [](MarkedLibrary& l) { l.data.moveVoices(0, 7, 8, 2); }, {0, 7, false}},
        {"voices moved out from before it",
         [](MarkedLibrary& l) { l.data.moveVoices(0, 1, 2, 8); },
         {0, 3, false}},
        {"voices moved behind it", [](MarkedLibrary& l) { l.data.moveVoices(0, 6, 7, 9); }, {0, 5, false}},
        {"a move in another bank", [](MarkedLibrary& l) { l.data.moveVoices(1, 5, 5, 0); }, {0, 5, false}},
        {"another voice initialised", [](MarkedLibrary& l) { l.data.initVoice(0, 4); }, {0, 5, false}},
        {"another voice pasted over", [](MarkedLibrary& l) { l.paste(9, 0, 6); }, {0, 5, false}},
        {"its place in another bank pasted over", [](MarkedLibrary& l) { l.paste(9, 1, 5); }, {0, 5, false}},
        {"pasted over by its own bytes", [](MarkedLibrary& l) { l.paste(5, 0, 5); }, {0, 5, false}},
        {"initialised", [](MarkedLibrary& l) { l.data.initVoice(0, 5); }, gone, 0},
        {"pasted over", [](MarkedLibrary& l) { l.paste(9, 0, 5); }, gone, 0},
        {"a new document",
         [](MarkedLibrary& l) {
             l.data.setDocDirty(false);
             l.data.fileNew();
         },
         gone, 0},
        {"an imported voice copied over it",
         [](MarkedLibrary& l) {
             const QString file = scratchPath("import.w9e");
             l.data.fileSave(file);
             IVantoVoiceData::ImportFile import = l.data.loadImportFile(file);
             l.data.copyToMainVoices(import, 0, 9, 0, 5, true);
             l.data.closeImportFile(import);
         },
         gone, 0},
        // The file's first voice has come into the edit buffer.
        {"a library opened",
         [](MarkedLibrary& l) {
             const QString file = scratchPath("marked.w9e");
             l.data.fileSave(file);
             // The library no longer matches the file, as its first voice now stands elsewhere.
             // After fileOpen, Compare must show level 1, that of the file's voice 0.
             l.data.moveVoices(0, 0, 0, 5);
             l.data.fileOpen(file, false);
         },
         {0, 0, false},
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        MarkedLibrary library;
        test.change(library);
        EXPECT_EQ(library.origin(), test.origin);
        // 0 marks the cases whose origin is gone; they have no stored voice for Compare to show.
        if (test.compared != 0) {
            EXPECT_EQ(library.comparedLevel(), test.compared) << "Compare shows another voice";
        }
    }
}

TEST_F(VoiceDataTest, CompareSwapsBetweenTheStoredVoiceAndTheEdit)
{
    data.loadToEditBuffer(0, 4, false);
    const int stored = level();
    setLevel(11);
    takeLog();
    std::vector<int> levelsSeenByDialogs;
    rig.services.onOpen = [&](const EditorRef&) {
        levelsSeenByDialogs.push_back(level());
        std::thread([this] { level(); }).join(); // hangs when a dialog runs under the API lock
    };

    data.setCompareMode(true);
    EXPECT_EQ(level(), stored);
    // A repeated true gives a second "compare 1" but no second load.
    data.setCompareMode(true);
    data.setCompareMode(false);
    EXPECT_EQ(level(), 11);
    EXPECT_TRUE(data.isEditBufferDirty());
    // Both dialogs see the edit's 11: the first opens before the stored voice is swapped in, the
    // second after the edit is back.
    EXPECT_THAT(levelsSeenByDialogs, ElementsAre(11, 11));
    EXPECT_THAT(rig.services.opened,
                ElementsAre(DialogsCommand::MonitorVoice, DialogsCommand::MonitorEditVoice));
    EXPECT_THAT(takeLog(),
                ElementsAre("loaded -2 -2", "compare 1", "compare 1", "loaded -2 -2", "compare 0"));
}

TEST_F(VoiceDataTest, CompareKeepsAPluginVoicesBoardAndNativeParameters)
{
    data.loadToEditBuffer(kPluginBank, 0, false);
    rig.setValue(0x4C, 0x20, 0x40, 2);
    // Flipping the lowest bit gives a value that is sure to differ from the one there.
    const int native = rig.value(0x4C, 0x20, 0x00) ^ 1;
    rig.setValue(0x4C, 0x20, 0x00, native);
    const Bytes edited = rig.editBuffer();

    data.setCompareMode(true);
    // Checked inside the dialog as well: the edit must be whole by the time it opens, not just
    // after setCompareMode returns.
    rig.services.onOpen = [&](const EditorRef&) { EXPECT_EQ(rig.editBuffer(), edited); };
    data.setCompareMode(false);
    data.selectPluginBoard(1, false); // as the voice window does next
    EXPECT_EQ(rig.editBuffer(), edited);
    EXPECT_EQ(rig.value(0x4C, 0x20, 0x00), native);
}

TEST_F(VoiceDataTest, TheEditVoiceNameIsTenParameters)
{
    data.setEditVoiceName("Pad", 0);
    EXPECT_THAT(rig.port.takeSent(), IsEmpty());
    EXPECT_EQ(data.getEditVoiceName(), "");

    // Until this call the name reads as empty, even though setEditVoiceName has run.
    data.ObserveEditVoiceName();
    EXPECT_THAT(takeLog(), IsEmpty());
    // The name is cut to ten characters, and F7, which has its top bit set, becomes a question
    // mark.
    data.setEditVoiceName(QString::fromLatin1("Pi\xF7x-and-far-too-long"), 0);
    EXPECT_EQ(data.getEditVoiceName(), "Pi?x-and-f");
    // A character that Latin-1 lacks has no byte: it is stored as a question mark, in the edit buffer as in
    // a stored voice.
    data.setEditVoiceName(QStringLiteral("A\u3042\u0416B"), 0);
    EXPECT_EQ(data.getEditVoiceName(), "A??B");
    data.setVoiceName(1, 9, QStringLiteral("Koto \u3042"));
    QString category;
    EXPECT_EQ(data.voiceNameCategory(1, 9, category), "Koto ?");
    // So is one beyond the first 65536, whose two halves make one question mark. A control character, such
    // as a pasted line break, is stored as a blank: a name's characters begin at the blank.
    rig.port.takeSent();
    data.setEditVoiceName(QStringLiteral("Lead\nTwo\U0001F600"), 0);
    EXPECT_EQ(data.getEditVoiceName(), "Lead Two?");
    // The line break was the fifth character, so its blank, 20 hex, goes to address 40 70 04.
    EXPECT_THAT(rig.port.takeSentHex(), Contains("F0 7D 11 22 40 70 04 20 F7"));
    // The last character becomes a blank too, but a blank at the end does not show in the name
    // that is read back.
    data.setVoiceName(1, 9, QStringLiteral("\tKoto\U0001F600\x01"));
    EXPECT_EQ(data.voiceNameCategory(1, 9, category), " Koto?");
    data.setEditVoiceName("Pods", 0);
    rig.port.takeSent();

    data.setEditVoiceName("Pad", 0);
    // From Pods to Pad, P and d stay and are not sent. The o turns into a, 61 hex, at place 1, and
    // the s into 0 at place 3.
    EXPECT_THAT(rig.port.takeSentHex(),
                ElementsAre("F0 7D 11 22 40 70 01 61 F7", "F0 7D 11 22 40 70 03 00 F7"));
    EXPECT_EQ(rig.value(0x40, 0x70, 0x09), 0);
    EXPECT_EQ(takeLog().back(), "name Pad 0");

    data.loadToEditBuffer(kDrumBank, 0, false);
    data.setEditVoiceName("Kit", IVantoVoiceData::kDrumVoice);
    EXPECT_EQ(data.getEditVoiceName(), "Kit");
}

// A load refreshes each character of each kind's name; the name of a kind is told once, when all are in.
TEST_F(VoiceDataTest, ALoadTellsEachKindsNameOnce)
{
    data.ObserveEditVoiceName();
    data.loadToEditBuffer(kDrumBank, 1, false);
    std::vector<std::string> names;
    std::ranges::copy_if(takeLog(), std::back_inserter(names),
                         [](const std::string& line) { return line.starts_with("name "); });
    // One line for each of the kinds 0, 1 and 2; the drum kind, 1, carries the name of the voice
    // just loaded.
    EXPECT_THAT(names, testing::UnorderedElementsAre(testing::EndsWith(" 0"),
                                                     "name " + data.getEditVoiceName().toStdString() + " 1",
                                                     testing::EndsWith(" 2")));
}

TEST_F(VoiceDataTest, TheSnapshotTakesBackAnAudition)
{
    setLevel(11);
    data.getVoiceParameterData();
    setLevel(12);
    int shown = 0;
    CSimpleNotifier::watch(rig.api(), &data, "00kNormalElementAmplitude/kNrmElmLevel", 0,
                           [&shown](int value) { shown = value; });
    // The snapshot was taken at level 11, and 12 stands for the audition. The reset must also tell
    // the watcher, as shown changes through its callback alone.
    data.resetVoiceParameterData();
    EXPECT_EQ(shown, 11);
}

TEST_F(VoiceDataTest, ManyRefreshRequestsFromAnotherThreadBecomeOne)
{
    // Starts at -1 because watch itself calls back once, which brings the count to 0 before a
    // request is made.
    int reports = -1;
    CSimpleNotifier::watch(rig.api(), &data, "00kNormalCommon", 0, [&reports] { ++reports; });
    std::thread([this] {
        for (int request = 0; request < 10; ++request)
            data.NotifyAll();
    }).join();
    settle();
    EXPECT_EQ(reports, 1);
}

TEST_F(VoiceDataTest, BanksAreFoundByNumberAndByBankSelect)
{
    EXPECT_EQ(data.voiceCount(kDrumBank), 32);
    EXPECT_EQ(data.bankType(kPluginBank), IVantoVoiceData::kPluginVoice);
    EXPECT_EQ(data.bankType(-1), -1);

    short bank = 0;
    short msb = 0;
    short lsb = 0;
    short n = 0;
    while (!data.nthDisplayBank(n, bank, msb, lsb).isEmpty() && bank != 1)
        ++n;
    ASSERT_EQ(bank, 1);
    data.setVoiceName(1, 9, "Found");
    QString category;
    EXPECT_EQ(data.voiceNameAndCategory(msb, lsb, 9, category), "Found");
    EXPECT_EQ(data.voiceNameAndCategory(126, 126, 9, category), "");

    // A number past the list sets the outputs back to 0; they still held bank 1 from the search.
    EXPECT_EQ(data.nthDisplayBank(999, bank, msb, lsb), "");
    EXPECT_EQ(std::tuple(bank, msb, lsb), std::tuple(0, 0, 0));
}

TEST_F(VoiceDataTest, OneNativeDialogIsClosedPerCall)
{
    const auto closeAllBut = [this](const char* board, bool closeAll) {
        return data.NP_closeAllButOneNativeParamsDialog(board, closeAll, &rig.services);
    };
    QWidget* first = rig.services.addWindow(DetailEditor::NativeKQ);
    data.NP_setCurrentNativeParamsEditor("XBD300-KQ", first);
    data.NP_setCurrentNativeParamsEditor("XBD300-KY", rig.services.addWindow(DetailEditor::NativeKY));
    data.NP_setCurrentNativeParamsEditor("XBD300-KT", rig.services.addWindow(DetailEditor::NativeKT));

    // Three are open. This call closes one that is not KQ and returns the KQ window, which stays.
    EXPECT_EQ(closeAllBut("XBD300-KQ", false), first);
    // With closeAll even KQ goes, yet one call closes one window, so KT is still open afterwards.
    EXPECT_EQ(closeAllBut("----------", true), nullptr);
    EXPECT_THAT(rig.services.closed, ElementsAre(DetailEditor::NativeKY, DetailEditor::NativeKQ));
    EXPECT_TRUE(data.NP_anyPluginNativeParamsDialogsOpen());
    data.NP_editorClosing("XBD300-KT");
    EXPECT_FALSE(data.NP_anyPluginNativeParamsDialogsOpen());
}

} // namespace
