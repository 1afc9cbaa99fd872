#include "tests/core/definition/small_definition.h"

namespace {

using Boards = SmallDefinition;

TEST_F(Boards, ChoosingOneStoresItsIdentityAndFirstBank)
{
    EXPECT_EQ(memory().maxValue(0x4C, 0x20, 0x40), 2);
    EXPECT_EQ(memory().valueText(0x4C, 0x20, 0x40, 0), "----------");
    EXPECT_EQ(memory().valueText(0x4C, 0x20, 0x40, 1), "Largest");
    EXPECT_FALSE(memory().valueText(0x4C, 0x20, 0x40, 3));
    EXPECT_FALSE(memory().valueText(0x4C, 0x10, 2, 0));
    EXPECT_FALSE(memory().setValue(0x4C, 0x20, 0x40, 3));

    EXPECT_TRUE(memory().setValue(0x4C, 0x20, 0x40, 2));
    EXPECT_EQ(takeSent(), (Messages{"4C 20 40 51 01 05", "4C 10 00 20", "4C 10 01 02"}));
    EXPECT_EQ(takeChanges().size(), 66U);
    EXPECT_EQ(memory().getValue(0x4C, 0x20, 0x40), 2);
    EXPECT_EQ(memory().parameterName(0x4C, 0x20, 0), "Small Tone");
    EXPECT_EQ(memory().valueText(0x4C, 0x20, 0, 0), "First");

    EXPECT_TRUE(memory().setValue(0x4C, 0x20, 0x40, 0));
    EXPECT_EQ(memory().getValue(0x4C, 0x20, 0x40), 0);
    EXPECT_EQ(takeChanges(), Changes{});
    EXPECT_EQ(controller().boards().current(), 1);
}

TEST_F(Boards, BanksAreChosenByPositionAndNameTheirVoices)
{
    memory().setValue(0x4C, 0x20, 0x40, 1);
    for (const auto& [program, text] : {std::pair{4, "005: Reed"}, {64, "065: Horn"}, {70, "071: Silence"}})
        EXPECT_EQ(memory().valueText(0x4C, 0x10, 2, program), text);
    EXPECT_EQ(memory().maxValue(0x4C, 0x10, 1), 2);
    EXPECT_EQ(memory().valueText(0x4C, 0x10, 1, 1), "5");

    takeSent();
    memory().setValue(0x4C, 0x10, 1, 1);
    EXPECT_EQ(memory().getValue(0x4C, 0x10, 1), 1);
    memory().setValue(0x4C, 0x10, 0, 1);
    EXPECT_EQ(memory().getValue(0x4C, 0x10, 0), 1);
    memory().setValue(0x4C, 0x10, 0, 2);
    EXPECT_EQ(takeSent(), (Messages{"4C 10 01 05", "4C 10 02 00", "4C 10 00 3F", "4C 10 01 02", "4C 10 02 00",
                                    "4C 10 00 00"}));
    EXPECT_EQ(memory().valueText(0x4C, 0x10, 2, 4), "005: Silent");
}

TEST_F(Boards, NativeValuesTravelWithTheVoice)
{
    memory().setValue(0x4C, 0x20, 0x40, 2);
    memory().setValue(0x4C, 0x20, 0, 0x33);
    ASSERT_TRUE(memory().storeEditBuffer(1, 0));

    controller().resetPluginBoardData();
    EXPECT_EQ(memory().getValue(0x4C, 0x20, 0), 5);
    controller().selectPluginBoard(-1, true);
    ASSERT_TRUE(memory().loadToEditBuffer(1, 0));
    controller().selectPluginBoard(1, false);
    EXPECT_EQ(memory().getValue(0x4C, 0x20, 0), 0x33);

    const Bytes copy = voices().editBufferToArray(true);
    memory().setValue(0x4C, 0x20, 0, 0x44);
    EXPECT_FALSE(voices().arrayToEditBuffer(copy, false));
    EXPECT_TRUE(voices().arrayToEditBuffer(copy, true));
    EXPECT_EQ(controller().boards().current(), -1);
    controller().selectPluginBoard(1, false);
    EXPECT_EQ(memory().getValue(0x4C, 0x20, 0), 0x33);
}

// A board's file is one whose name ends in the board suffix, in any letter case; other files beside it are
// no boards.
TEST_F(Boards, AreTheFilesEndingInTheirSuffixInAnyCase)
{
    const auto boardTexts = [&] {
        QStringList texts;
        for (int board = 1; board <= controller().pluginBoardCount(); ++board)
            texts << controller().boardText(board);
        return texts;
    };
    const QStringList usual = boardTexts();
    ASSERT_EQ(usual.size(), 2);

    m_files = sampleFiles();
    m_files["PlugIn/b.TPM"] = m_files.take("PlugIn/b.tpm");
    m_files["PlugIn/c.tpm.old"] = m_files["PlugIn/b.TPM"];
    m_files["PlugIn/tpm"] = m_files["PlugIn/b.TPM"];
    ASSERT_TRUE(load());
    EXPECT_EQ(boardTexts(), usual);
}

TEST_F(Boards, ABrokenOneIsLeftOut)
{
    const std::tuple<const char*, const char*, const char*> faults[] = {
        {"PlugIn/b.ini", "0=0,63,low", "0=0,63,ranges"},
        {"PlugIn/b.ini", "type=2", "type=1"},
        {"PlugIn/b.tpm", "b.ini", "c.ini"},
        {"PlugIn/b.tpm", "MemSize=1", "MemSize=0"}};
    for (const auto& [file, from, to] : faults) {
        m_files = sampleFiles();
        change(from, to, file);
        ASSERT_TRUE(load());
        EXPECT_EQ(controller().pluginBoardCount(), 1) << to;
        EXPECT_EQ(controller().boardText(1), "Small");
    }
}

// Each range that names a section has all of its entries read again, so a few thousand ranges over a list of
// a few thousand programs, in a file of a hundred kilobytes, would hold the start for many seconds.
TEST_F(Boards, OneWhoseRangesReadTheSameProgramsOverAndOverIsLeftOut)
{
    constexpr int kRanges = 2100;
    constexpr int kPrograms = 2000;
    QByteArray list =
        "[vce_list]\nsize=1\n0=32,ranges\n[ranges]\ntype=0\nsize=" + QByteArray::number(kRanges) + "\n";
    for (int range = 0; range < kRanges; ++range)
        list += QByteArray::number(range) + "=0,127,programs\n";
    list += "[programs]\ntype=2\nsize=" + QByteArray::number(kPrograms) + "\n";
    for (int program = 0; program < kPrograms; ++program)
        list += QByteArray::number(program) + '=' + QByteArray::number(program % 128) + ',' +
                QByteArray::number(program / 128) + ",Tone\n";
    m_files = sampleFiles();
    m_files["PlugIn/b.ini"] = list;
    ASSERT_TRUE(load());
    EXPECT_EQ(controller().pluginBoardCount(), 1);
    EXPECT_EQ(controller().boardText(1), "Small");
}

// Bank select names at most 128 x 128 banks. A list that makes more holds numbers that no message carries,
// and each bank keeps a name for every program: a few lists naming one section of many banks, in a file of
// under a megabyte, would otherwise have kept gigabytes and looked through every bank for each entry.
TEST_F(Boards, OneThatNamesMoreBanksThanBankSelectCanIsLeftOut)
{
    for (const auto& [banksPerList, loaded] : {std::pair{8192, true}, {8193, false}}) {
        QByteArray list = "[vce_list]\nsize=2\n0=32,programs\n1=33,programs\n[programs]\ntype=2\nsize=" +
                          QByteArray::number(banksPerList) + "\n";
        for (int bank = 0; bank < banksPerList; ++bank)
            list += QByteArray::number(bank) + '=' + QByteArray::number(bank % 128) + ',' +
                    QByteArray::number(bank) + ",Tone\n";
        m_files = sampleFiles();
        m_files["PlugIn/b.ini"] = list;
        ASSERT_TRUE(load());
        EXPECT_EQ(controller().pluginBoardCount(), loaded ? 2 : 1) << banksPerList << " banks a list";
    }
}

TEST_F(Boards, ABrokenOnesReasonComesInItsPlaceAndOnlyWhenTheLoadGetsToTheBoards)
{
    const auto reasonsWith = [this](const QByteArray& from, const QByteArray& to) {
        m_files = sampleFiles();
        change("MemSize=1", "MemSize=0", "PlugIn/b.tpm");
        if (!from.isEmpty())
            change(from, to);
        const GivenReasons given;
        load();
        return given.sections();
    };
    // A sound definition lacks an optional section, which is read after the boards.
    EXPECT_EQ(reasonsWith({}, {}), QStringList({"board native", "absent"}));
    // The assignment styles are read after the boards, the voice memory before them.
    EXPECT_EQ(reasonsWith("1=500102", ""), QStringList({"board native", "codes"}));
    EXPECT_EQ(reasonsWith("[voice_memory_template]", "[other]"), QStringList{"voice_memory_template"});
}

} // namespace
