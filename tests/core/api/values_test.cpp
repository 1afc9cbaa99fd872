/*
 * Checks single parameters at the core's interface: what a change sends to the port, how it marks
 * the document and the edit buffer as dirty, how texts and block tables are read, and when MIDI
 * output is held back. A value that differs from the stored one is written and then goes on to the
 * port. An address is passed in two orders: MAPI_setValue and MAPI_parameterState take high, low,
 * mid, whereas rig.setValue and rig.value take high, mid, low.
 */
#include "tests/support/core_rig.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ValuesTest : public testing::Test {
protected:
    QString text(int kind, int value, short high = 0, short mid = 0, short low = 0)
    {
        // If the query leaves the text alone, it stays "stale" and cannot pass for an empty
        // answer.
        QString answer = "stale";
        rig.api().MAPI_queryText(mid, kind, &answer, nullptr, value, 0, high, low);
        return answer;
    }

    CoreRig rig;
    QSignalSpy dirtySignals{&rig.data(), &VantoIMemAPIQObject::onDirty};
};

TEST_F(ValuesTest, AChangeIsSentAndMarksTheDocumentButRepeatingItDoesNothing)
{
    EXPECT_EQ(rig.api().MAPI_setValue(0x41, 0x20, 0x03, 0x40, 0, 1), S_OK);
    EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("F0 7D 11 22 41 03 20 40 F7"));
    EXPECT_TRUE(rig.data().isModified());
    EXPECT_EQ(dirtySignals.count(), 1);

    // The flag is cleared so that the repeat, which finds 40 hex already there, would be seen if
    // it set the flag again.
    rig.data().setModified(false);
    EXPECT_EQ(rig.api().MAPI_setValue(0x41, 0x20, 0x03, 0x40, 0, 1), S_OK);
    EXPECT_THAT(rig.port.takeSent(), IsEmpty());
    EXPECT_FALSE(rig.data().isModified());
}

TEST(PartValuesTest, APartsBankAndProgramAreSentAgainWhenUnchanged)
{
    const QString file = shippedDefinitionsPath() + "/VEVANTO-ZEPHQZ.tpm";
    QString text = QString::fromLatin1(readFile(file));
    const QRegularExpressionMatch list = QRegularExpression(R"(\[block_list\]\s+size=(\d+))").match(text);
    const int blocks = list.captured(1).toInt();
    // The new block takes the next free index: a list of size N becomes N + 1, and the entry
    // N=Part comes right after the size line.
    text.replace(list.captured(), QString("[block_list]\nsize=%1\n%2=Part").arg(blocks + 1).arg(blocks));
    writeFile(file, text.toLatin1() + R"(
[Part]
Name=Part
MemSize=2
midi=0
adrsInfoSize=1
info0=370000,370003,000000,000000,2
BlkPrmSize=2
size=2
0=370001,0,0,1,00,7F,05,0,0,-1,Bank LSB
1=370003,0,1,1,00,7F,05,0,0,-1,Volume
)");
    CoreRig rig;
    // Both rows hold 5 from the start. Volume, at 370003, is therefore no change and sends
    // nothing, while Bank LSB, at 370001, goes out even so.
    EXPECT_EQ(rig.setValue(0x37, 0x00, 0x03, 5), S_OK);
    EXPECT_EQ(rig.setValue(0x37, 0x00, 0x01, 5), S_OK);
    EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("F0 7D 11 22 37 00 01 05 F7"));
    EXPECT_TRUE(rig.data().isModified());
}

TEST_F(ValuesTest, AFailedWriteReportsTheFailureAndStillMarksTheDocument)
{
    EXPECT_EQ(rig.setValue(0x7E, 0x00, 0x00, 1), E_FAIL);
    EXPECT_THAT(rig.port.takeSent(), IsEmpty());
    EXPECT_TRUE(rig.data().isModified());
    EXPECT_TRUE(rig.data().isEditBufferDirty());
    EXPECT_EQ(dirtySignals.count(), 1);

    // The value that is already there is no write at all.
    rig.data().setModified(false);
    EXPECT_EQ(rig.setValue(0x7E, 0x00, 0x00, 0), S_OK);
    EXPECT_FALSE(rig.data().isModified());
}

TEST_F(ValuesTest, OnlyTheGuiThreadAnnouncesTheDirtyFlag)
{
    // The first change sets the flag off the GUI thread, without a signal; the second comes from
    // the GUI thread but finds the flag set and has nothing to announce.
    std::thread([this] { rig.setValue(0x41, 0x03, 0x20, 1); }).join();
    rig.setValue(0x41, 0x03, 0x20, 2);
    settle();
    EXPECT_TRUE(rig.data().isEditBufferDirty());
    EXPECT_EQ(dirtySignals.count(), 0);
}

TEST_F(ValuesTest, MidiSuppressionNests)
{
    {
        const MidiSuppression outer(&rig.data());
        {
            const MidiSuppression inner(&rig.data());
        }
        rig.setValue(0x41, 0x03, 0x20, 1);
    }
    // The value is stored although no message left, and the inner object's end did not lift the
    // outer one's hold.
    EXPECT_EQ(rig.value(0x41, 0x03, 0x20), 1);
    rig.setValue(0x41, 0x03, 0x20, 2);
    EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("F0 7D 11 22 41 03 20 02 F7"));

    // An end without its start still counts and leaves the messages as they are; the start that follows only
    // makes up for it, and one more holds the messages back.
    rig.data().suppressMIDI(false);
    rig.setValue(0x41, 0x03, 0x20, 3);
    EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("F0 7D 11 22 41 03 20 03 F7"));
    {
        // Counted out: the stray end makes -1, this object brings it to 0 and the next one to 1,
        // and messages are held back above 0.
        const MidiSuppression makingUp(&rig.data());
        rig.setValue(0x41, 0x03, 0x20, 4);
        EXPECT_THAT(rig.port.takeSentHex(), ElementsAre("F0 7D 11 22 41 03 20 04 F7"));
        const MidiSuppression holding(&rig.data());
        rig.setValue(0x41, 0x03, 0x20, 5);
        EXPECT_THAT(rig.port.takeSent(), IsEmpty());
    }
}

TEST_F(ValuesTest, TheStateTellsWhetherAParameterMayBeEdited)
{
    const auto state = [this](short high) {
        bool usable = false;
        bool editable = false;
        const HRESULT result = rig.api().MAPI_parameterState(high, 0x20, 0x00, &usable, &editable);
        return std::tuple(result, usable, editable);
    };
    EXPECT_EQ(state(0x41), std::tuple(S_OK, true, true));
    EXPECT_EQ(state(0x7E), std::tuple(E_FAIL, true, false));
    rig.data().setCompareMode(true);
    EXPECT_EQ(state(0x41), std::tuple(S_OK, true, false));
    EXPECT_EQ(state(0x7E), std::tuple(E_FAIL, true, true));
}

TEST_F(ValuesTest, TextsByKind)
{
    EXPECT_EQ(text(IMemAPI::kValueText, 0, 0x4C, 0x20, 0x40), "----------");
    EXPECT_EQ(text(IMemAPI::kValueText, 64, 0x7E), "64");
    EXPECT_NE(text(IMemAPI::kParameterName, 0, 0x41, 0x00, 0x20), "");
    EXPECT_EQ(text(IMemAPI::kParameterName, 0, 0x7E), "");
    EXPECT_EQ(text(IMemAPI::kReceiveTypeName, 0), "Normal User 1");
    EXPECT_EQ(text(IMemAPI::kTransmitTypeName, 99), "");

    constexpr short kUserMsb = 63;
    constexpr short kUser2Lsb = 9;
    rig.data().setVoiceName(1, 4, "Marker");
    // For a program's text the high place carries the bank select LSB and the low place the MSB,
    // so 63 and 9 lead to bank 1, whose voice 4 was just named.
    EXPECT_TRUE(text(IMemAPI::kProgramText, 4, kUser2Lsb, 0, kUserMsb).contains("Marker"));
}

TEST_F(ValuesTest, BlockIntrospectionStaysInsideTheList)
{
    VantoIMemAPI& api = rig.api();
    const short count = api.MAPI_blockCount();
    int flags = -1;
    IMemAPI::TSingleBaseAddress address;
    // count is one past the last block. MAPI_blockInfo returns 0 here and for block 0 alike, so
    // the flags tell the two apart: -1 means that they were left untouched.
    EXPECT_EQ(api.MAPI_blockInfo(count, &flags, nullptr), 0);
    EXPECT_EQ(flags, -1);
    EXPECT_EQ(api.MAPI_blockInfo(0, &flags, nullptr), 0);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(api.MAPI_testBlockBits(2, 0, 0x100), S_OK);
    EXPECT_EQ(api.MAPI_testBlockBits(1, 5, 0x80000000U), S_OK);
    // The drum-key blocks have 73 indexes, the others 16.
    for (const short word : {0x47, 0x48, 0x49, 0x4A})
        EXPECT_EQ(api.MAPI_indexCount(word), 73) << word;
    for (const short word : {0x41, 0x4000})
        EXPECT_EQ(api.MAPI_indexCount(word), 16) << word;
    EXPECT_EQ(api.MAPI_testBlockBits(3, 1000, 0xFF), E_FAIL);
    EXPECT_EQ(api.MAPI_parameterAddress(count, 0, &address), 1);
    ASSERT_EQ(api.MAPI_parameterAddress(0, 0, &address), 0);
    EXPECT_EQ(api.MAPI_parameterState(address.high, address.low, address.mid, nullptr, nullptr), S_OK);
}

} // namespace
