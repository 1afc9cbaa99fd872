/*
 * Copies voices between banks, the clipboard and import files, and checks which requests are
 * refused. A clipboard block is a four-byte header, with a bank and its first and last voice after
 * the leading byte, followed by the voices one after another. Voices go only to a bank of the same
 * kind, and a refused request changes neither voice memory nor the clipboard. Tests read and
 * replace the block directly, to check its layout or to damage it.
 */
#include "tests/core/library/library_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

constexpr char kFormat[] = "application/x-orvane-vanto-editor-2";
constexpr short kPresetBank = 6;

Bytes clipboardBytes()
{
    return toBytes(byteView(QGuiApplication::clipboard()->mimeData()->data(kFormat)));
}

void putOnClipboard(ByteView bytes)
{
    auto* content = new QMimeData;
    content->setData(kFormat, toByteArray(bytes));
    // The clipboard takes ownership of the content and deletes it when other content replaces it.
    QGuiApplication::clipboard()->setMimeData(content);
}

/// Counts how often its content is asked for, as a program that holds the clipboard is asked each time.
class CountedContent : public QMimeData {
public:
    explicit CountedContent(int& reads) : m_reads(reads) {}

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        // The override is const, but it can still count, because the counter belongs to the test
        // and is held by reference. The counter must outlive the time this content spends on the
        // clipboard.
        ++m_reads;
        return QMimeData::retrieveData(format, type);
    }

private:
    int& m_reads;
};

class VoiceExchange : public testing::Test {
protected:
    VoiceExchange() { fillLibrary(rig); }

    CoreRig rig;
    IVantoVoiceData& data = rig.data();
};

} // namespace

TEST_F(VoiceExchange, CopiedVoicesArePastedUpToTheEndOfTheBank)
{
    EXPECT_FALSE(data.canPasteFromClipboard(0, 0) || data.pasteFromClipboard(0, 0));
    ASSERT_TRUE(data.copyToClipboard(0, 3, 5, nullptr));
    const Bytes blob = clipboardBytes();
    // Voices 3 to 5 make three voices of 952 bytes, so voice 5 starts at 4 + 2 * 952.
    ASSERT_EQ(blob.size(), 4U + 3 * 952);
    EXPECT_EQ(hexAt(blob, 0, 4), "75 00 03 05");
    EXPECT_EQ(slice(blob, 4 + 2 * 952, 952), rig.storedVoice(0, 5));

    EXPECT_TRUE(data.canPasteFromClipboard(1, 0));
    for (const short bank : {kDrumBank, kPresetBank, short{-1}})
        EXPECT_FALSE(data.canPasteFromClipboard(bank, 0) || data.pasteFromClipboard(bank, 0)) << bank;

    // Three voices are pasted at 126 and only two fit. The third is dropped and does not run on
    // into bank 2, whose first name is checked below.
    ASSERT_TRUE(data.pasteFromClipboard(1, 126));
    EXPECT_EQ(nameOf(rig, 1, 125), "V1-125");
    EXPECT_EQ(rig.storedVoice(1, 126), rig.storedVoice(0, 3));
    EXPECT_EQ(rig.storedVoice(1, 127), rig.storedVoice(0, 4));
    EXPECT_EQ(nameOf(rig, 2, 0), "V2-0");
    EXPECT_FALSE(data.isDocDirty());
}

TEST_F(VoiceExchange, BadRangesAndDamagedClipboardsAreRefused)
{
    ASSERT_TRUE(data.copyToClipboard(0, 3, 4, nullptr));
    const Bytes blob = clipboardBytes();
    const Bytes voices = rig.voiceMemory();

    // A negative start, a reversed range, an end one past the bank and an unknown bank.
    for (const auto& [bank, first, last] :
         {std::array<short, 3>{0, -1, 2}, {0, 5, 4}, {0, 127, 128}, {99, 0, 0}})
        EXPECT_FALSE(data.copyToClipboard(bank, first, last, nullptr)) << first;
    EXPECT_EQ(clipboardBytes(), blob);
    EXPECT_FALSE(data.pasteFromClipboard(0, -1) || data.pasteFromClipboard(0, 128));

    // In turn: another leading byte, a last voice before the first, three voices announced where
    // two follow, and a first voice of 128, one past the bank.
    for (const char* header : {"76 00 03 04", "75 00 04 03", "75 00 03 05", "75 00 80 7F"}) {
        Bytes damaged = blob;
        putHex(damaged, 0, header);
        putOnClipboard(damaged);
        EXPECT_FALSE(data.pasteFromClipboard(0, 0)) << header;
    }
    // Paste is offered by the kind of bank that the second byte names; the paste itself checks the rest.
    putOnClipboard(slice(blob, 0, 2));
    EXPECT_TRUE(data.canPasteFromClipboard(0, 0));
    EXPECT_FALSE(data.pasteFromClipboard(0, 0));
    putOnClipboard(slice(blob, 0, 1));
    EXPECT_FALSE(data.canPasteFromClipboard(0, 0));
    // The second byte names a bank that does not exist, so there is no kind to compare.
    putOnClipboard(fromHex("75 FF"));
    EXPECT_FALSE(data.canPasteFromClipboard(0, 0));
    EXPECT_TRUE(rig.voiceMemory() == voices);
}

// The library asks at every change of selection whether it can paste, and a program that holds the
// clipboard and does not answer holds up each read for seconds.
TEST_F(VoiceExchange, WhetherVoicesCanBePastedIsReadOnceForEveryChangeOfTheClipboard)
{
    ASSERT_TRUE(data.copyToClipboard(0, 3, 5, nullptr));
    int reads = 0;
    auto* held = new CountedContent(reads);
    held->setData(kFormat, toByteArray(clipboardBytes()));
    QGuiApplication::clipboard()->setMimeData(held);
    // The drum bank gets a different answer without another read, so it is the kind of the copied
    // voices that is remembered and not a single yes or no.
    for (const short bank : {short{0}, short{1}, kDrumBank, short{0}, short{1}, kDrumBank})
        EXPECT_EQ(data.canPasteFromClipboard(bank, 0), bank != kDrumBank) << bank;
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(data.pasteFromClipboard(1, 0));
    // The paste needs the voices themselves and reads the content once more.
    EXPECT_EQ(reads, 2);

    // New content must replace the remembered answer. It also ends the counted content while its
    // counter still exists.
    putOnClipboard(fromHex("75 FF"));
    EXPECT_FALSE(data.canPasteFromClipboard(0, 0));
}

TEST_F(VoiceExchange, AnImportFileIsListedAndCopiedFromWithoutTouchingOtherVoices)
{
    const Bytes voices = rig.voiceMemory();
    const QString name = filledLibraryFile("a.w9e");
    const auto file = data.loadImportFile(name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(data.importVoiceCount(file, kDrumBank), 32);
    EXPECT_EQ(data.importVoiceCount(file, kPresetBank), 0);
    EXPECT_EQ(data.importBankType(file, kPresetBank), -1);
    EXPECT_EQ(data.importVoiceName(file, 5, 63), "F5-63");
    // Bank 5 has 64 voices, so 64 is one past the end; both bad numbers give an empty name.
    EXPECT_EQ(data.importVoiceName(file, 5, 64) + data.importVoiceName(file, 5, -1), "");

    ASSERT_TRUE(data.copyToClipboard(kDrumBank, 1, 2, file));
    // A drum voice takes 3919 bytes on the clipboard but 4138 in the file, so the second voice is
    // found with a different step on each side.
    EXPECT_EQ(slice(clipboardBytes(), 4 + 3919, 3919), slice(readBytes(name), 373760 + 2 * 4138, 3919));
    EXPECT_FALSE(data.copyToClipboard(kDrumBank, 30, 32, file));
    for (const auto& [bank, voice, targetBank, targetVoice] : {std::array<short, 4>{0, 128, 0, 0},
                                                               {0, -1, 0, 0},
                                                               {0, 0, 0, 128},
                                                               {0, 0, 99, 0},
                                                               {0, 0, kDrumBank, 0}})
        EXPECT_FALSE(data.copyToMainVoices(file, bank, voice, targetBank, targetVoice, true)) << targetBank;
    EXPECT_TRUE(rig.voiceMemory() == voices);

    ASSERT_TRUE(data.copyToMainVoices(file, 0, 5, 2, 9, true));
    // Voice 5 of the first bank lies at 8192 + 5 * 952 = 12952 in the file.
    EXPECT_EQ(rig.storedVoice(2, 9), slice(readBytes(name), 12952, 952));

    data.setMonitorVoice(0, 5, file, true);
    // Closing the file must also clear it as the monitored one, or the data object would keep a
    // handle to a closed file.
    data.closeImportFile(file);
    int bank = 0;
    int voice = 0;
    IVantoVoiceData::ImportFile monitored = nullptr;
    data.getMonitorVoice(bank, voice, monitored);
    EXPECT_EQ(monitored, nullptr);
}

TEST_F(VoiceExchange, TheVoicesThatAnOlderFileLacksAreInitialVoices)
{
    Bytes older = firstEditorFile();
    putText(older, 139584 + 15 * 5024, "Old Kit");
    const auto file = data.loadImportFile(fileWith("a.w2e", older));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(data.importVoiceName(file, kDrumBank, 15), "Old Kit");
    // The file ends its drum bank at voice 15. An import shows initial voices from there on,
    // whereas opening such a file keeps what memory holds.
    EXPECT_EQ(data.importVoiceName(file, kDrumBank, 16), "Init Drum");
    EXPECT_EQ(data.importVoiceName(file, 2, 127), "Init Voice");

    ASSERT_TRUE(data.copyToMainVoices(file, 1, 0, 0, 0, false));
    // The temporary lock lasts to the end of this statement, long enough for toBytes to copy the
    // template.
    EXPECT_EQ(rig.storedVoice(0, 0), toBytes(rig.api().lockedMemory()->categoryTemplate(0)));
    data.closeImportFile(file);
}
