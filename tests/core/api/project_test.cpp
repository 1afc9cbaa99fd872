/*
 * Saves projects from one core and loads them into another, comparing voice library, edit buffer
 * and preferences. A current project is a 12-byte header followed by its content, while an older
 * one has a fixed layout that is built here by hand. The helpers also make damaged variants, to
 * show what a failed load or save leaves untouched. Fixture members are shared by the steps of a
 * test, so the order of loads, edits and saves matters.
 */
#include "platform/component/stream.h"
#include "tests/support/core_rig.h"

#include <QtEndian>

#include <gmock/gmock.h>

namespace {

// Eight bytes of tag and version, KDLB2000, then a big-endian 32-bit count of the bytes that
// follow.
constexpr int kHeaderSize = 12;

QByteArray bytesOf(std::string_view hex)
{
    return toByteArray(fromHex(hex));
}

QByteArray save(CoreRig& rig)
{
    const auto stream = makeComponent<CMemoryStream>();
    EXPECT_EQ(rig.api().MAPI_saveToHostStream(stream.get()), S_OK);
    return stream->bytes();
}

HRESULT load(CoreRig& rig, const QByteArray& project)
{
    return rig.api().MAPI_loadFromHostStream(makeComponent<CMemoryStream>(project).get());
}

QByteArray withLength(QByteArray project, quint32 length)
{
    // The length sits in the last four header bytes, at offset 12 - 4 = 8. The project is passed
    // by value, so the caller's copy keeps its own.
    qToBigEndian(length, project.data() + kHeaderSize - sizeof length);
    return project;
}

QByteArray olderProject(int channel, int device, const QByteArray& image)
{
    // Channel and device take bytes 0 and 1, and filler runs up to 243. The port ids start at 244
    // and 264 with their first three fields little-endian, so 4D 4C 4B 4A stands for 4A4B4C4D. The
    // word at 280 says whether a library image follows at 284.
    return QByteArray(1, char(channel)) + char(device) + QByteArray(238 + 4, 'x') +
           bytesOf("4D 4C 4B 4A 52 51 62 61 71 72 73 74 75 76 77 78") + "xxxx" +
           bytesOf("0D 0C 0B 0A 12 11 22 21 31 32 33 34 35 36 37 38") +
           bytesOf(image.isEmpty() ? "00 00 00 00" : "01 00 00 00") + image;
}

/// `source` is a session with something of its own in every part of the project.
class ProjectTest : public testing::Test {
protected:
    ProjectTest()
    {
        source.prefs.setValue(PrefConsoleID, 7);
        source.prefs.layout = "two windows";
        source.data().setVoiceName(2, 100, "Kept");
        source.data().loadToEditBuffer(3, 2, false);
        // Subtracting from 1 flips a parameter that is 0 or 1, so the edit is a real change
        // whatever the voice holds.
        source.setValue(0x47, 0x05, 0x00, 1 - source.value(0x47, 0x05, 0x00));
    }

    CoreRig source;
    CoreRig target;
};

TEST_F(ProjectTest, AFreshCoreGetsEverythingBack)
{
    source.prefs.setValue(PrefReceivedFlag, 1);
    const QByteArray project = save(source);
    EXPECT_FALSE(source.data().isModified());
    EXPECT_TRUE(project.startsWith("KDLB2000"));
    EXPECT_EQ(qFromBigEndian<quint32>(project.data() + 8), project.size() - kHeaderSize);
    // The name is stored with its length in front: 0D is 13, the 12 letters and the closing zero.
    EXPECT_TRUE(project.contains(bytesOf("00 00 00 0D") + "VCE_EDIT_BUF" + '\0'));

    ASSERT_EQ(load(target, project), S_OK);
    EXPECT_TRUE(target.voiceMemory() == source.voiceMemory());
    EXPECT_EQ(target.editBuffer(), source.editBuffer());
    EXPECT_EQ(target.prefs.layout, "two windows");
    EXPECT_EQ(target.api().memory().controller()->deviceNumber(), 7);
    EXPECT_EQ(target.prefs.value(PrefReceivedFlag).toInt(), 0) << "this machine has no preset store";
    EXPECT_FALSE(target.data().isModified());
    // Opening a project must not send anything to the instrument.
    EXPECT_EQ(target.port.sentCount(), 0u);
}

TEST_F(ProjectTest, ComparingLosesNoEditOnEitherSide)
{
    // Taken before comparing, which puts the stored voice in the edit buffer. The save has to
    // write the edit that is set aside, and the load has to end the target's own comparison.
    const Bytes edited = source.editBuffer();
    source.data().setCompareMode(true);
    target.data().setCompareMode(true);
    ASSERT_EQ(load(target, save(source)), S_OK);
    EXPECT_FALSE(target.data().compareMode());
    EXPECT_EQ(target.editBuffer(), edited);
}

// The project does not say whether its voice was edited; a voice that no bank holds is taken as edited, so
// that the next voice load asks before it replaces it.
TEST_F(ProjectTest, AVoiceThatNoBankHoldsComesBackModified)
{
    // The steps build on each other in one source session. The first does nothing because the
    // fixture has already made an edit, and storing that edit gives it a bank that holds it.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"edited", [] {}},
        {"stored after the edit", [&] { source.data().storeEditBuffer(3, 9); }},
        {"loaded and left alone", [&] { source.data().loadToEditBuffer(1, 3, false); }},
        {"edited in compare mode",
         [&] {
             source.setValue(0x41, 0x03, 0x20, 1 + source.value(0x41, 0x03, 0x20));
             source.data().setCompareMode(true);
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        const bool edited = source.data().isEditBufferDirty();
        const QByteArray project = save(source);
        // The mark of an edit made before the open says nothing of the project's voice.
        for (const bool editedBefore : {false, true}) {
            CoreRig reopened;
            if (editedBefore)
                reopened.setValue(0x41, 0x03, 0x20, 1 + reopened.value(0x41, 0x03, 0x20));
            ASSERT_EQ(load(reopened, project), S_OK) << what;
            EXPECT_EQ(reopened.data().isEditBufferDirty(), edited)
                << what << ", edited before: " << editedBefore;
        }
    }
    EXPECT_TRUE(source.data().isEditBufferDirty()) << "the last step is an edit";
}

TEST_F(ProjectTest, ADamagedProjectChangesNothing)
{
    const QByteArray project = save(source);
    // The length is corrected to the shortened size, so the load gets past the header and has to
    // notice the missing content itself. The plain cut case keeps the old length, which is then
    // one too large.
    const auto cutAt = [&project](qsizetype size) {
        return withLength(project.left(size), size - kHeaderSize);
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", {}},
        {"another version", "KDLB2001" + project.mid(8)},
        {"cut", project.chopped(1)},
        {"absurd length", withLength(project, 0xFFFFFFF0)},
        {"ends in the preferences", cutAt(kHeaderSize + 6)},
        {"ends in the library", cutAt(project.size() / 2)},
        {"older, cut in the header", olderProject(3, 4, {}).left(250)},
        {"older, cut in the image", olderProject(3, 4, "too short")},
    };
    // An edit buffer of its own, which a load that fails must not replace by a stored voice.
    target.data().loadToEditBuffer(0, 5, false);
    target.setValue(0x41, 0x03, 0x20, 1 + target.value(0x41, 0x03, 0x20));
    // A saved project covers preferences, library and edit buffer at once, so comparing two saves
    // reveals a change in any of them.
    const QByteArray before = save(target);
    for (const auto& [what, bytes] : cases) {
        EXPECT_EQ(load(target, bytes), E_FAIL) << what;
        EXPECT_TRUE(save(target) == before) << what;
    }
}

TEST_F(ProjectTest, ADamagedEditBufferLeavesTheOneThereIsUnderTheProjectsLibrary)
{
    const QByteArray project = save(source);
    target.data().loadToEditBuffer(0, 5, false);
    const Bytes edited = target.editBuffer();
    bool notStored = false;
    short bank = 0;
    short voice = 0;
    // The name and its closing zero take 13 bytes, so these cuts fall 8 and 27 bytes behind it.
    // The library before it is whole, which is why the load still succeeds.
    for (const qsizetype cut : {project.indexOf("VCE_EDIT_BUF") + 21, project.indexOf("VCE_EDIT_BUF") + 40}) {
        ASSERT_EQ(load(target, withLength(project.left(cut), quint32(cut - kHeaderSize))), S_OK) << cut;
        EXPECT_TRUE(target.voiceMemory() == source.voiceMemory());
        EXPECT_EQ(target.editBuffer(), edited);
        target.data().getEditBufferVoice(bank, voice, notStored);
        EXPECT_EQ(target.data().bankType(bank), 0) << "the kind stays the edited voice's";
    }
}

TEST_F(ProjectTest, AnyFailedWriteFailsTheSaveAndKeepsTheProjectModified)
{
    struct FlakyStream : CMemoryStream {
        int writesBeforeFailure = 0;
        HRESULT Write(const void* bytes, std::size_t size) override
        {
            // Exactly one write fails and later ones succeed again, so the save must not let a
            // later success hide the error. The stream's own code, E_ABORT, has to reach the
            // caller.
            return writesBeforeFailure-- == 0 ? E_ABORT : CMemoryStream::Write(bytes, size);
        }
    };
    for (int write = 0; write < 4; ++write) {
        const auto stream = makeComponent<FlakyStream>();
        stream->writesBeforeFailure = write;
        EXPECT_EQ(source.api().MAPI_saveToHostStream(stream.get()), E_ABORT) << write;
        EXPECT_TRUE(source.data().isModified());
    }
}

TEST_F(ProjectTest, AnOlderProjectBringsPortsNumbersAndPerhapsALibrary)
{
    // With nothing bound beforehand, the ids found afterwards can only come from the older
    // project.
    target.port.bindPorts({}, {}, 0);
    ASSERT_EQ(load(target, olderProject(3, 4, {})), S_OK);
    EXPECT_EQ(target.prefs.value(PrefMidiCh).toInt(), 3);
    EXPECT_EQ(target.prefs.value(PrefConsoleID).toInt(), 4);
    EXPECT_EQ(target.port.boundPortId(PortDirection::Input), RecordingPort::kInput.id);
    EXPECT_EQ(target.port.boundPortId(PortDirection::Output), RecordingPort::kOutput.id);

    // A library file serves as the image of an older project; the first load above had none and
    // brought only ports and numbers.
    const QString file = scratchPath("library.w9e");
    ASSERT_TRUE(source.api().lockedMemory()->saveLibraryFile(file));
    ASSERT_EQ(load(target, olderProject(3, 4, readFile(file))), S_OK);
    EXPECT_TRUE(target.voiceMemory() == source.voiceMemory());
}

} // namespace
