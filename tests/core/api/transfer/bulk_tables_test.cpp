/*
 * Loads the bulk tables from the shipped definition with single pieces of text replaced, and
 * checks which changes make the load fail and which only leave a gap. load() reads the formats
 * from the same edited file first, then hands both to BulkTables::load().
 */
#include "core/api/transfer/engine/bulk_tables.h"

#include "core/definition/midi/midi_format.h"
#include "tests/core/api/transfer/transfer_rig.h"

#include <gtest/gtest.h>

namespace {

std::optional<BulkTables> load(const DefinitionEdits& edits)
{
    const QString file = editedDefinitionFile(edits);
    CMidiFormat formats;
    EXPECT_TRUE(formats.loadDefinition(file));
    return BulkTables::load(file, formats);
}

TEST(BulkTables, AMissingOrImpossiblePieceFailsTheLoad)
{
    const DefinitionEdits faults{
        {"[hooter]", "[other]"},
        {"ReqWaitTime=", "other="},
        {"[Request Drum User]", "[other]"},
        {"LibCateNo=0", "other=0"},
        {"0=Normal User 1,1,0", "0=Normal User 1,-1,0"},
        {"0=0,0A0001,1,00", "0=99,0A0001,1,00"},
    };
    // The unedited file must load first; otherwise the failures below would prove nothing.
    ASSERT_TRUE(load({}));
    for (const auto& fault : faults)
        EXPECT_FALSE(load({fault})) << fault.first.constData() << " -> " << fault.second.constData();
}

TEST(BulkTables, ItemNumbersAreBytesAndMayNameNoItem)
{
    // 256 wraps to 0 as a byte, whereas 6 is kept although it names no item.
    const auto wrapped = load({{"0=Normal User 1,1,0", "0=Normal User 1,1,256"}});
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->outList[0].itemNumbers, std::vector<int>{0});

    const auto missing = load({{"0=Normal User 1,1,0", "0=Normal User 1,1,6"}});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->outList[0].itemNumbers, std::vector<int>{6});

    // The number after the name is the count: with 2, the items 0 and 1 are read and 5 and 7
    // ignored.
    const auto two = load({{"0=Normal User 1,1,0", "0=Normal User 1,2,0,1,5,7"}});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->outList[0].itemNumbers, (std::vector<int>{0, 1}));
}

TEST(BulkTables, TheOptionalPartsMayBeMissing)
{
    const auto bare = load({{"[multiple_bulk_control]", "[other]"}, {"[Request Presets]", "[another]"}});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->multipleHeader(0), nullptr);
    EXPECT_TRUE(bare->presetRequests.entries.empty());

    const auto partial = load({{"header1=0,0E70", "other=0,0E70"}});
    ASSERT_TRUE(partial);
    EXPECT_NE(partial->multipleHeader(0), nullptr);
    EXPECT_EQ(partial->multipleHeader(1), nullptr);
    EXPECT_NE(partial->multipleFooter(1), nullptr);
    EXPECT_EQ(partial->multipleHeader(7), nullptr);
}

} // namespace
