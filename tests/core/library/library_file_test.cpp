/*
 * Checks what the library's file operations promise by running them on a simulated rig and
 * comparing raw bytes. Tests fill a rig with distinct voices, save it, often alter bytes of the
 * result, then open or import that in the same or another rig. Success is judged by stored voices,
 * names and the edit buffer, and refusal by all of these staying as they were. The literal offsets
 * encode the saved layout, so a change of layout has to be followed here.
 */
#include "tests/core/library/library_test.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Lets no file of this process grow beyond a size, as a full disk would.
class FileSizeLimit {
public:
    // Files already open are affected too, because the limit belongs to the process and not to a
    // handle. Keep the scope as small as the write under test.
    explicit FileSizeLimit(rlim_t size)
    {
        // By default this signal ends the process when a write crosses the limit. Ignored, it lets
        // the write fail with an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Only the soft limit is lowered. With the hard limit unchanged, the destructor can raise
        // the soft one again without privileges.
        const rlimit limit{size, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};

} // namespace

TEST(LibraryFile, ASavedLibraryHasItsLayoutAndComesBackWhole)
{
    CoreRig rig;
    fillLibrary(rig);
    // The old content is longer than a library (600000 against 551424 bytes), so leftovers behind
    // the new end would show in the size check.
    const QString file = fileWith("a.w9e", Bytes(600000, 0xEE));
    ASSERT_TRUE(saveFile(rig, file));

    const Bytes saved = readBytes(file);
    ASSERT_EQ(saved.size(), kW9eSize);
    // The list of names starts after 128 bytes and has 14 bytes an entry: 128 + 5 * 14 = 198.
    // Voice data starts at 8192 with 952 bytes each: 8192 + 5 * 952 = 12952. An entry repeats the
    // first 14 bytes of its voice.
    EXPECT_EQ(textAt(saved, 198, 10), "V0-5      ");
    EXPECT_EQ(slice(saved, 198, 14), slice(saved, 12952, 14));
    EXPECT_EQ(slice(saved, 12952, 952), rig.storedVoice(0, 5));
    // Drum voices lie 4138 bytes apart though a record has only 3919, so the distance and the size
    // must not be confused.
    EXPECT_EQ(slice(saved, 373760 + 31 * 4138, 3919), rig.storedVoice(kDrumBank, 31));
    EXPECT_EQ(slice(saved, 528768 + 63 * 353, 353), rig.storedVoice(5, 63));

    // A selected board stands in for the native block, which must not move anything.
    CoreRig other;
    other.setValue(0x4C, 0x20, 0x40, 3);
    ASSERT_TRUE(openFile(other, file));
    EXPECT_TRUE(other.voiceMemory() == rig.voiceMemory());
    // Opening a library also loads voice 0-0 into the edit buffer.
    EXPECT_EQ(other.editBuffer(), rig.storedVoice(0, 0));
    ASSERT_TRUE(saveFile(other, file));
    EXPECT_TRUE(readBytes(file) == saved);
}

TEST(LibraryFile, TheHeaderDecidesAndNotTheLength)
{
    Bytes bytes = readBytes(filledLibraryFile("a.w9e"));
    CoreRig rig;
    bytes.resize(kW9eSize + 5000, 0xEE);
    ASSERT_TRUE(openFile(rig, fileWith("long.w9e", bytes)));
    EXPECT_EQ(nameOf(rig, 5, 63), "F5-63");

    // Bank 0 ends exactly here, 8192 + 128 * 952 = 130048. Its last voice is still whole, and bank
    // 1, filled by the open before, must now read as zeros instead of keeping old voices.
    bytes.resize(130048);
    ASSERT_TRUE(openFile(rig, fileWith("short.w9e", bytes)));
    EXPECT_EQ(nameOf(rig, 0, 127), "F0-127");
    EXPECT_TRUE(isFilledWith(rig.storedVoice(1, 0), 0));

    putText(bytes, 0, "OTHER");
    CoreRig tolerant(
        definitionWith("[libraryfile_Header]\n", "[libraryfile_Header]\nex_header_size=1\n0=OTHER\n"));
    EXPECT_TRUE(openFile(tolerant, fileWith("other.w9e", bytes)));
    EXPECT_FALSE(openFile(rig, scratchPath("other.w9e")));
}

TEST(LibraryFile, TheNameDecidesAboutTheThirdNormalBank)
{
    const Bytes bytes = readBytes(filledLibraryFile("a.w9e"));
    // The flag says whether the file's bank 2 replaces the one in memory. The file's content is
    // the same each time, so only the name can make the difference; "aW2e" counts even without a
    // dot.
    const std::pair<const char*, bool> names[] = {{"a.W9E", true},  {"a.m3e", true}, {"a.txt", true},
                                                  {"a.w7e", false}, {"aW2e", false}, {"a.s7e", false}};
    CoreRig rig;
    for (const auto& [name, copied] : names) {
        // Set anew each time, since an earlier name in the list may have replaced it.
        rig.data().setVoiceName(2, 0, "Mine");
        ASSERT_TRUE(openFile(rig, fileWith(name, bytes)));
        EXPECT_EQ(nameOf(rig, 2, 0), copied ? "F2-0" : "Mine") << name;
    }
}

TEST(LibraryFile, WhatIsNoLibraryIsRefusedAndChangesNothing)
{
    CoreRig rig;
    fillLibrary(rig);
    // An accepted file would load voice 0-0, so a drum voice in the edit buffer makes a half-done
    // open visible.
    rig.data().loadToEditBuffer(kDrumBank, 1, false);
    const Bytes voices = rig.voiceMemory();
    const Bytes edited = rig.editBuffer();

    const QString pipe = scratchPath("pipe.w9e");
    // Opening a pipe for reading waits for a writer, and none ever comes. Code that does not turn
    // it away first would hang here.
    ASSERT_EQ(mkfifo(qPrintable(pipe), 0600), 0);
    for (const QString& file :
         {scratchPath("missing.w9e"), scratchPath(""), pipe, fileWith("empty.w9e", {}),
          fileWith("noise.w9e", noise(kW9eSize)), fileWith("big.w9e", noise(3 << 20))}) {
        EXPECT_FALSE(openFile(rig, file)) << qPrintable(file);
        EXPECT_FALSE(importFile(rig, file)) << qPrintable(file);
    }
    EXPECT_TRUE(rig.voiceMemory() == voices);
    EXPECT_EQ(rig.editBuffer(), edited);
}

TEST(LibraryFile, AFailedWriteLeavesTheOldFile)
{
    CoreRig rig;
    const Bytes before = noise(1000);
    const QString file = fileWith("folder/a.w9e", before);
    // The first size stops the write early, the second at the very last byte, when nearly
    // everything has been written.
    for (const rlim_t room : {rlim_t{5000}, rlim_t{kW9eSize - 1}}) {
        const FileSizeLimit limit(room);
        EXPECT_FALSE(saveFile(rig, file)) << room;
    }
    EXPECT_EQ(readBytes(file), before);
    // Hidden files are listed as well, so a temporary file left behind by the failed saves would
    // be found.
    EXPECT_EQ(QDir(scratchPath("folder")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.w9e"});
    EXPECT_FALSE(saveFile(rig, scratchPath("no/such/folder.w9e")));
}

// A link stays a link and its file takes the bytes; another user's file stays that user's where we may say
// so.
TEST(LibraryFile, ASaveThroughALinkOrOverAnotherUsersFileKeepsWhatTheFileWas)
{
    CoreRig rig;
    fillLibrary(rig);
    const QString target = fileWith("shared/a.w9e", noise(1000));
    const QString link = scratchPath("mine/a.w9e");
    ASSERT_TRUE(QDir().mkpath(scratchPath("mine")));
    // A relative target counts from the folder of the link, "mine", and not from the working
    // directory.
    ASSERT_EQ(symlink("../shared/a.w9e", QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(saveFile(rig, link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(target).size(), kW9eSize);

    // Everything below needs chown to a foreign user. The checks above have already run by then,
    // and a failure among them is still reported.
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a file of another user";
    constexpr uid_t kOther = 4321;
    ASSERT_EQ(chown(QFile::encodeName(target).constData(), kOther, kOther), 0);
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(saveFile(rig, link));
    struct stat saved {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &saved), 0);
    EXPECT_EQ(saved.st_uid, kOther);
    EXPECT_EQ(saved.st_gid, kOther);
    // The mask drops the file type, which st_mode carries beside the permissions.
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
}

TEST(LibraryFile, AnIncompleteOrOutOfRangeLayoutFailsEveryOperation)
{
    const QString file = filledLibraryFile("a.w9e");
    const Bytes content = readBytes(file);
    CoreRig sound;
    // Taken from a rig with the unchanged definition, so that a refusal further down can only come
    // from the altered layout.
    const Bytes stream = savedStream(sound);

    // Each pair replaces one piece of the definition. The last voice ends at 528768 + 64 * 353 =
    // 551360, so a fileSize of 551359 is one byte too small. Bank offsets count from 8192 (365568
    // + 8192 = 373760), so -400000 lies before the start of the file.
    const std::pair<const char*, const char*> faults[] = {
        {"[libraryfile_Com]", "[other]"},
        {"[library_Voice_Data]", "[other]"},
        {"directorySize=14", ""},
        {"fileSize=551424", "fileSize=551359"},
        {"fileSize=551424", "fileSize=-1"},
        {"mem_offset=7744", "mem_offset=551420"},
        {"directorySize=14", "directorySize=4000"},
        {"3=3,32,365568,4138,1", "3=3,32,-400000,4138,1"},
        {"3=3,32,365568,4138,1", "3=3,32,365568,2147483647,1"},
        {"3=3,32,365568,4138,1", "3=3,32,365568,4138,9"},
    };
    for (const auto& [from, to] : faults) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        CoreRig rig(definitionWith(from, to));
        const Bytes voices = rig.voiceMemory();
        // Without this, the comparison at the end of the loop could pass on two empty memories.
        ASSERT_FALSE(voices.empty());
        EXPECT_FALSE(openFile(rig, file));
        EXPECT_FALSE(importFile(rig, file));
        EXPECT_FALSE(saveFile(rig, file));
        EXPECT_TRUE(savedStream(rig).empty());
        EXPECT_FALSE(loadStream(rig, stream));
        EXPECT_TRUE(rig.voiceMemory() == voices);
    }
    EXPECT_TRUE(readBytes(file) == content);
}

TEST(LibraryFile, VoicesOfArbitraryBytesCanBeListedAndLoaded)
{
    Bytes bytes = noise(kW9eSize, 255);
    // Only the header is genuine; names and voice data stay noise.
    std::copy_n(readBytes(filledLibraryFile("a.w9e")).begin(), 128, bytes.begin());
    CoreRig rig;
    ASSERT_TRUE(openFile(rig, fileWith("a.w9e", bytes)));
    for (short bank = 0; bank < kUserBankCount; ++bank) {
        // The drum bank has 32 voices, the fewest of the user banks, so these numbers exist in
        // each of them.
        for (short voice = 0; voice < 32; ++voice) {
            EXPECT_NE(rig.data().voiceName(bank, voice), "");
            ASSERT_TRUE(rig.data().loadToEditBuffer(bank, voice, false));
            EXPECT_EQ(rig.editBuffer(), rig.storedVoice(bank, voice));
        }
    }
}

TEST(LibraryFile, NamesLoseTheirPaddingAndAnEmptyHeaderTakesAnyFile)
{
    const QString file = filledLibraryFile("padded.w9e");
    Bytes bytes = readBytes(file);
    // Voice 0-5 and 0-6: the name in the list of names, then at the start of the voice.
    for (const std::size_t place : {198, 12952})
        putText(bytes, place, "Pad       ");
    // A name of nothing but blanks must come back empty, from memory as well as from an import.
    for (const std::size_t place : {198 + 14, 12952 + 952})
        putText(bytes, place, "          ");
    CoreRig rig;
    ASSERT_TRUE(openFile(rig, fileWith("names.w9e", bytes)));
    EXPECT_EQ(nameOf(rig, 0, 5), "Pad");
    EXPECT_EQ(nameOf(rig, 0, 6), "");
    const auto import = importFile(rig, scratchPath("names.w9e"));
    ASSERT_TRUE(import);
    EXPECT_EQ(import->voiceName(0, 5), "Pad");
    EXPECT_EQ(import->voiceName(0, 6), "");
    // User banks are 0 to 5; an import answers 0 for any of these numbers beyond them instead of
    // failing.
    for (const int bank : {6, 7, 100})
        EXPECT_EQ(import->voiceCount(bank), 0) << bank;

    Bytes foreign = readBytes(file);
    putText(foreign, 0, "SOMETHING ELSE ENTIRELY!");
    CoreRig tolerant(definitionWith("header=VANTO-ZEPH QZ VOICE LIBRARY 1.0\n", "header=\n"));
    EXPECT_TRUE(openFile(tolerant, fileWith("foreign.w9e", foreign)));
    EXPECT_EQ(nameOf(tolerant, 5, 63), "F5-63");
}
