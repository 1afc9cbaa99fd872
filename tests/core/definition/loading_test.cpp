/*
 * Feeds the loader a small sample definition, mostly with pieces of its text replaced, and checks
 * whether it loads, which reasons it gives and what the memory answers afterwards. The fixture's
 * tests share m_files: a case puts the sample back, edits its text and then calls load(), in that
 * order. exercise() walks parameters and voices with writes and reads; the damage test needs only
 * that it returns, while the line-end test compares the lists of two runs. The last two tests read
 * the shipped definition instead of the sample.
 */
#include "core/definition/failure_report.h"
#include "tests/core/definition/small_definition.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <random>

namespace {

using Loading = SmallDefinition;

/// Reads and writes every parameter and stored voice, and returns what was read.
QStringList exercise(CSynthMemory& memory, int voicesPerCategory)
{
    // The parameter and category walks ask by index until the memory has no answer, so a damaged
    // table is walked as far as it goes, with no count of its entries known beforehand.
    QStringList seen;
    for (int block = 0; block < memory.blockCount(); ++block) {
        for (int index = 0; const auto address = memory.parameterAddress(block, index); ++index) {
            const auto [high, mid, low] = *address;
            memory.setValue(high, mid, low, memory.maxValue(high, mid, low));
            // Where minimum and maximum are equal, one above the minimum is out of range, so
            // writes that do not fit are tried as well. The value is read back rather than
            // assumed.
            memory.setValue(high, mid, low, memory.minValue(high, mid, low) + 1);
            const int value = memory.getValue(high, mid, low);
            seen << memory.parameterName(high, mid, low).value_or("")
                 << memory.valueText(high, mid, low, value).value_or("");
        }
    }
    // The controller is used in this loop without a check, which relies on voiceCategory() finding
    // nothing when there is no controller.
    for (int category = 0; memory.voiceCategory(category); ++category) {
        for (int voice = 0; voice < voicesPerCategory; ++voice) {
            memory.storeEditBuffer(category, voice);
            memory.controller()->initVoice(category, voice);
            memory.loadToEditBuffer(category, voice);
            seen << memory.bankName(category) << memory.voiceName(category, voice).value_or("");
        }
    }
    // A failed load leaves no controller, and the damage test calls this function in that state
    // too.
    if (CPrmCtrl* controller = memory.controller()) {
        controller->applyCopyTriggers();
        controller->setPartSolo(0, true, true);
        // Both calls must get the same flag: an array made with true is refused when it is read
        // with false.
        controller->voiceMemory().arrayToEditBuffer(controller->voiceMemory().editBufferToArray(true), true);
    }
    return seen << memory.programText2(0, 0).value_or("");
}

TEST_F(Loading, AMissingFolderIsReportedOnceAndEveryAnswerIsNeutral)
{
    m_files.clear();
    EXPECT_FALSE(load());
    // Asks for the map again after the failed load; the list below must still hold a single text.
    memory().createMemoryMap();
    EXPECT_EQ(m_failures, QStringList{"VANTO-ZEPH QZ Voice Editor: Failed creating memory map!\n"
                                      " - Check your VTEditor folder is installed correctly"});
    // From here on, each question is put to a memory without a definition. The answers must be
    // null, 0, false, empty or -1, so that callers need not ask first whether the load succeeded.
    EXPECT_EQ(memory().controller(), nullptr);
    EXPECT_EQ(memory().getValue(0x4C, 0x20, 0x40), 0);
    EXPECT_FALSE(memory().setValue(0x40, 0, 7, 1));
    EXPECT_FALSE(memory().isDefinedParameter(1, 0, 0));
    EXPECT_FALSE(memory().voiceName(0, 0));
    EXPECT_FALSE(memory().programText2(0, 0));
    EXPECT_FALSE(memory().loadToEditBuffer(0, 0));
    EXPECT_EQ(memory().categoryKind(0), -1);
}

TEST_F(Loading, TheReasonsForFailuresComeInTheOrderOfTheTablesAndOnlyFromThoseThatAreRead)
{
    // A change that names no file applies to the main one, so only the board's fault has to give
    // its path.
    struct Change {
        QByteArray from;
        QByteArray to;
        QString file = kMainFile;
    };
    // The cases combine faults to show which table is read first. With both the links and a block
    // broken, only "element" is given, as the load stops before it gets to the links. A broken
    // board does not stop it, so "board native" can stand before "categories".
    const std::pair<std::vector<Change>, QStringList> cases[] = {
        // A sound definition lacks an optional section, which is read last.
        {{}, {"absent"}},
        {{{"[InitLinkList]", "[other]"}}, {"InitLinkList"}},
        // The links are read after the blocks, and only when those are sound; the boards after both.
        {{{"[InitLinkList]", "[other]"}, {"0=0A0000,0,0,2", "0=0A0000,1,0,2"}}, {"element"}},
        {{{"[InitLinkList]", "[other]"}, {"MemSize=1", "MemSize=0", "PlugIn/b.tpm"}}, {"InitLinkList"}},
        // Of the blocks, only the first that cannot be read gives its reason.
        {{{"MemSize=6", "MemSize=-1"}}, {"board"}},
        {{{"MemSize=6", "MemSize=-1"}, {"0=0A0000,0,0,2", "0=0A0000,1,0,2"}}, {"element"}},
        // The display styles follow the boards, and stop the load before the assign styles.
        {{{"szPrm=1\nsize=4", "szPrm=1\nsize=9"}}, {"categories"}},
        {{{"szPrm=1\nsize=4", "szPrm=1\nsize=9"}, {"MemSize=1", "MemSize=0", "PlugIn/b.tpm"}},
         {"board native", "categories"}},
        {{{"szPrm=1\nsize=4", "szPrm=1\nsize=9"}, {"0=0A0000,0,0,2", "0=0A0000,1,0,2"}}, {"element"}},
        {{{"[AssignStyleList]\nsize=2", "[AssignStyleList]\nsize=3"}}, {"AssignStyleList"}},
        {{{"szPrm=1\nsize=4", "szPrm=1\nsize=9"}, {"[AssignStyleList]\nsize=2", "[AssignStyleList]\nsize=3"}},
         {"categories"}},
    };
    for (const auto& [changes, sections] : cases) {
        m_files = sampleFiles();
        for (const auto& [from, to, file] : changes)
            change(from, to, file);
        // Made anew for each case, after the edits and before the load, so that the list holds the
        // reasons of this load alone.
        const GivenReasons given;
        // The result is not checked, because the cases mix definitions that load with others that
        // are refused; only the reasons matter here.
        load();
        EXPECT_EQ(given.sections(), sections);
    }
}

TEST_F(Loading, AnUnsoundDefinitionIsRefused)
{
    // Each pair is a fault of its own. A repeat of the element is four bytes long, so 3 is its
    // last offset: the faults put a parameter at 4 and at -1, just past either end. The sizes of
    // 2000000000 must be refused instead of being reserved or counted through.
    const std::pair<const char*, const char*> faults[] = {
        {"edit_mode=1", ""},
        {"edit_mode=1", "edit_mode=1\npart_mode=1"},
        {"6,0,Name", "6,0"},
        {"0=0A0000,0,0,2", "0=0A0000,1,0,2"},
        {"info0=0A", "info1=0A"},
        {"3=0A0003,0,3", "3=0A0003,0,4"},
        {"3=0A0003,0,3", "3=0A0003,0,-1"},
        {"000000,000300,4", "000000,FFFFFF,0"},
        {"1=0A0000,0,0,2,00,7F,40", ""},
        {"MemSize=16", "MemSize=2000000000"},
        {"[rule]\nsize=3", "[rule]\nsize=2000000000"},
        {"0=0,400008", "0=7,400008"},
        {"[voice_memory_template]", "[other]"},
        {"[categories]", "[other]"},
        {"1=500102", ""},
    };
    for (const auto& [from, to] : faults) {
        // Without a fresh sample the faults would pile up, and an earlier one could be the cause
        // of the refusal.
        m_files = sampleFiles();
        change(from, to);
        EXPECT_FALSE(load()) << from << " -> " << to;
    }
}

/// A list may name a section many times over, and each name costs a line while the section is read again:
/// a block with its images and repeats, a category with its voices, a table with its texts. What a
/// definition may take in all is bounded; the halves of the block list that are read side by side count
/// together.
TEST_F(Loading, ADefinitionThatAsksForMoreThanAModuleCouldHoldIsRefused)
{
    // Returns the header to find and its replacement, which carries the larger size and the added
    // entries. For three times the size becomes 11 and the entries 8, 9 and 10 are put in front of
    // the eight that the sample has, whose numbers stay as they are.
    const auto namedAgain = [](const QByteArray& block, int times) {
        QByteArray list = "[block_list]\nsize=" + QByteArray::number(8 + times) + "\n";
        for (int name = 0; name < times; ++name)
            list += QByteArray::number(8 + name) + "=" + block + "\n";
        return std::pair<QByteArray, QByteArray>{"[block_list]\nsize=8\n", list};
    };
    // A block of the largest size that no voice holds.
    const std::pair<QByteArray, QByteArray> spare{
        "[common]",
        "[spare]\nMemSize=1048576\nmidi=0\nadrsInfoSize=0\nName=Spare\nBlkPrmSize=0\nsize=0\n[common]"};
    // The element's three parameters repeat 4,096 times each, at the same place.
    const std::pair<QByteArray, QByteArray> repeated{"info0=0A0000,0A0303,000000,000300,4",
                                                     "info0=0A0000,0A0303,000000,003F3F,0"};
    // Works as namedAgain() does, for a list that starts with two entries: one more time gives
    // size=3 and the entry 2=categories.
    const auto stylesNamedAgain = [](int times) {
        QByteArray list = "[DispStyleList]\nsize=" + QByteArray::number(2 + times) + "\n";
        for (int name = 0; name < times; ++name)
            list += QByteArray::number(2 + name) + "=categories\n";
        return std::pair<QByteArray, QByteArray>{"[DispStyleList]\nsize=2\n", list};
    };
    // One table of 20,000 entries is within the bound by itself; it serves to multiply the cost of
    // naming it again. The closing 4=- has no line end, so it takes in the text that follows the
    // header in the sample.
    const auto longTable = [] {
        QByteArray table = "[categories]\nszPrm=1\nsize=20000\n";
        for (int entry = 0; entry < 20000; ++entry)
            table += QByteArray::number(entry) + "=01,Old\n";
        return std::pair<QByteArray, QByteArray>{"[categories]\nszPrm=1\nsize=4\n", table + "4=-"};
    };
    struct Case {
        std::vector<std::pair<QByteArray, QByteArray>> changes;
        bool loads;
    };
    // Most cases come in pairs on either side of a bound. The 139 voices with the element take
    // 55.6 million bytes at a MemSize of 400000 and 83.4 million at 600000. The repeated element
    // has 3 x 4,096 = 12,288 parameters: named five times in all it makes 61,440 and loads, named
    // six times it makes 73,728 and is refused.
    const Case cases[] = {
        {{namedAgain("element", 2000)}, true},
        {{stylesNamedAgain(100)}, true},
        {{longTable()}, true},
        {{longTable(), stylesNamedAgain(1)}, true},
        {{longTable(), stylesNamedAgain(200)}, false},
        // The voices of all categories: 128 + 8 + 3 voices with the element.
        {{{"MemSize=16", "MemSize=400000"}}, true},
        {{{"MemSize=16", "MemSize=600000"}}, false},
        {{spare, namedAgain("spare", 3)}, true},
        {{spare, namedAgain("spare", 4)}, false},
        {{spare, namedAgain("spare", 30000)}, false},
        {{repeated}, true},
        {{repeated, namedAgain("element", 4)}, true},
        // The element stands in the earlier half of the list, which is read beside the later one.
        {{repeated, namedAgain("element", 5)}, false},
        {{repeated, namedAgain("element", 30000)}, false},
    };
    for (const auto& [changes, loads] : cases) {
        m_files = sampleFiles();
        for (const auto& [from, to] : changes)
            change(from, to);
        // The last change is the one that sets the amount, so its start is enough to tell a
        // failing case.
        EXPECT_EQ(load(), loads) << changes.back().second.left(60).constData();
    }
}

TEST_F(Loading, ANewDocumentForgetsEveryEdit)
{
    // An own copy of the bytes, taken before the edits, as the slot itself is overwritten by
    // storeEditBuffer() below.
    const Bytes plugInVoice = toBytes(voices().voiceData(1, 1));
    memory().setValue(0x4C, 0x20, 0x40, 1);
    memory().setValue(0x4C, 0x20, 0, 0x33);
    memory().setValue(0x40, 0, 7, 1);
    memory().storeEditBuffer(1, 1);
    controller().setPartMute(0, true, false);

    memory().createMemoryMap();
    EXPECT_EQ(toBytes(voices().voiceData(1, 1)), plugInVoice);
    // The write of 1 to 40 00 07 had renamed this row through its link, so the old name shows that
    // the links' effects are gone too, besides the values.
    EXPECT_EQ(memory().parameterName(0x40, 0, 8), "Row 1");
    EXPECT_FALSE(controller().isPartMuted(0));
    // Loading a second time must replace the tables and not add to them, or these counts would
    // double. The MIDI port is the exception: it was given from outside and must outlast the new
    // map.
    EXPECT_EQ(controller().voiceCategoryCount(), 5);
    EXPECT_EQ(controller().pluginBoardCount(), 2);
    EXPECT_EQ(controller().midiPort(0), &m_port);
}

TEST_F(Loading, NoDamageCrashesOrHangsIt)
{
    const QByteArray replacements[] = {"",    "0",   "1",     "2",          "4",           "-1",
                                       "100", "255", "32767", "2147483647", "-2147483648", "FFFFFF"};
    // Matches a whole field after an equals sign or a comma. Keys and section names stay intact
    // unless they follow such a sign, so the damage hits values rather than hiding entire
    // sections.
    const QRegularExpression token("(?<=[=,])[^,\n]+");
    // The main file stands here four times out of seven, so it takes more of the damage. Each name
    // must be in the sample: the lookup would add an empty text for another, and its size is a
    // divisor below.
    const QStringList names{kMainFile,      kMainFile,      kMainFile,  kMainFile,
                            "PlugIn/b.tpm", "PlugIn/b.ini", "parts.ini"};
    // The fixed seed and plain remainders give the same damage on every platform, which the
    // standard distributions do not promise, so a failing round can be repeated.
    std::mt19937 random(1);
    int loaded = 0;
    for (int round = 0; round < 600; ++round) {
        m_files = sampleFiles();
        for (int damage = 0; damage < 4; ++damage) {
            QByteArray& text = m_files[names[random() % names.size()]];
            // Latin-1 makes one character of each byte, so positions in the match are also
            // positions in the byte array. The search runs forward from a random place; if no
            // field begins there or later, this damage is skipped.
            const auto match = token.match(QString::fromLatin1(text), random() % text.size());
            if (match.hasMatch())
                text.replace(match.capturedStart(), match.capturedLength(),
                             replacements[random() % std::size(replacements)]);
        }
        loaded += load();
        // Called whatever load() returned, since a refused definition must leave a memory that can
        // be used without harm.
        exercise(memory(), 2);
    }
    EXPECT_GT(loaded, 100); // or the damaged tables were hardly ever used
}

TEST(ShippedDefinition, LoadsAlikeWithEitherLineEnd)
{
    const auto seenWith = [](const char* lineEnd) {
        DefinitionFiles files;
        const QDir shipped(shippedDefinitionsPath());
        for (QDirIterator file(shipped.path(), QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
            const QString path = file.next();
            // Carriage returns go first, so the shipped files may have either line end; otherwise
            // \r\n would turn into \r\r\n.
            files[shipped.relativeFilePath(path)] = readFile(path).replace("\r", "").replace("\n", lineEnd);
        }
        CSynthMemory memory({.definitionFolder = writeDefinition(files)});
        QStringList seen = exercise(memory, 1);
        // The board names are added last so that the caller can pick them off the end of the list.
        for (int board = 1; board <= 7; ++board)
            seen << memory.valueText(0x4C, 0x20, 0x40, board).value_or("");
        return seen;
    };
    // Set before the first load, so that a definition that fails to load is an error in itself and
    // not just two equally empty lists.
    setFailureReporter([](const QString&, const QString&) { ADD_FAILURE() << "not loaded"; });
    const QStringList seen = seenWith("\n");
    EXPECT_EQ(seen.last(7).join(' '),
              "XBD300-KQ XBD300-KW XBD300-KY XBD300-KZ XBD300-KH XBD300-KM XBD300-KT");
    // Compared inside EXPECT_TRUE so that a difference does not print both long lists.
    EXPECT_TRUE(seen == seenWith("\r\n"));
}

TEST(ShippedDefinition, HasTheUserBanksThatLibraryFilesHold)
{
    const CSynthMemory memory;
    // Pairs of voice count and bytes per voice, in the order of the categories. A change to either
    // number would alter the layout of the banks.
    const std::pair<int, int> countAndSize[] = {{128, 952}, {128, 952}, {128, 952},
                                                {32, 3919}, {64, 353},  {64, 353}};
    for (int category = 0; category < std::ssize(countAndSize); ++category) {
        const VCEMEM_INFO* info = memory.voiceCategory(category);
        ASSERT_TRUE(info);
        EXPECT_EQ(std::pair(info->voiceCount, info->voiceSize), countAndSize[category]);
    }
}

} // namespace
