/*
 * Plays the user in the list dialogs that choose waves, arpeggios, phrases and voices, and follows
 * the chosen value at its address. The value is checked both in the editor and in the module,
 * since moving through a list sends at once, before OK. OK keeps the last choice, while Cancel has
 * to bring back the old value and the voice's modified mark. The static voice list is the
 * exception and sends nothing.
 */
#include "contracts/settings_keys.h"
#include "tests/addons/dialogs/dialogs_fixture.h"

#include <QLayout>
#include <QListWidget>
#include <QTest>

namespace {

class Pickers : public DialogsFixture {
protected:
    static QListWidget& listOf(QDialog& dialog) { return *dialog.findChild<QListWidget*>(); }

    // Resolves a name to the start of its first segment, which is enough for a single parameter.
    // The name must resolve to at least one segment.
    zeph::Address addressOf(const QString& namedAddress)
    {
        IMemAPI::TAddressBlock segments;
        rig.api().MAPI_parseNamedAddress(&segments, namedAddress);
        return {segments.at(0).high, segments.at(0).mid, segments.at(0).low};
    }
};

TEST_F(Pickers, EachHighlightIsSentAndCancelSendsTheOldValue)
{
    // The key is both the middle byte of the drum address below and the current key set in the
    // loop; the two must agree, or the dialog would edit another key.
    constexpr int kKey = 9;
    constexpr int kPluginBank = 4;
    const struct {
        DialogsCommand command;
        int bank;
        zeph::Address address;
    } cases[] = {
        {nthEditor(DialogsCommand::WaveListElement, 2), kNormalBank, {0x41, 0x02, 0x03}},
        {DialogsCommand::WaveListDrumKey, kDrumBank, {0x47, kKey, 0x06}},
        {DialogsCommand::ArpSelect, kNormalBank, addressOf("00kNormalCommonExtra/kNrmComARPType")},
        {DialogsCommand::ArpSelect, kPluginBank, addressOf("00kPluginCommonExtra/kPlgComARPType")},
        {nthEditor(DialogsCommand::ArpSubFunction, 2), kDrumBank,
         addressOf("00kDrumCommonExtra/kDrmComARPSF3")},
        {DialogsCommand::PhraseListNormal, kNormalBank, addressOf("00kNormalAudition/kNrmAudPhraseNumber")},
        {DialogsCommand::PhraseListDrum, kDrumBank, addressOf("00kDrumAudition/kDrmAudPhraseNumber")},
        {DialogsCommand::PhraseListPlugin, kPluginBank, addressOf("00kPluginAudition/kPlgAudPhraseNumber")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(int(test.command));
        rig.editVoice(test.bank);
        rig.voices().setCurrDrumKeyChannel(kKey);
        // Starting at 3 leaves room both ways: Down gives 4 and Up gives 2. The mark and the sent
        // messages are cleared afterwards, so that this setup does not count as the dialog's
        // doing.
        rig.setValue(test.address, 3);
        rig.voices().setEditBufferDirty(false);
        rig.takeSent();

        // Cancel takes back what browsing wrote, the voice's modified mark too, but only that.
        for (const bool modified : {false, true}) {
            rig.voices().setEditBufferDirty(modified);
            inDialog(test.command, [&](QDialog& dialog) {
                EXPECT_TRUE(rig.takeSent().empty());
                QTest::keyClick(&listOf(dialog), Qt::Key_Down);
                EXPECT_EQ(rig.module().value(test.address), 4);
                pressButton(dialog, "Cancel");
            });
            EXPECT_EQ(rig.module().value(test.address), 3);
            EXPECT_EQ(rig.voices().isEditBufferDirty(), modified);
            // Drops what Cancel sent to restore the value, or the next round would find it when it
            // checks that opening sends nothing.
            rig.takeSent();
        }

        rig.voices().setEditBufferDirty(false);
        inDialog(test.command, [](QDialog& dialog) {
            QTest::keyClick(&listOf(dialog), Qt::Key_Up);
            QTest::keyClick(&listOf(dialog), Qt::Key_Return);
        });
        EXPECT_EQ(rig.module().value(test.address), 2);
        EXPECT_TRUE(rig.voices().isEditBufferDirty());
    }
}

TEST_F(Pickers, AUserWaveSurvivesTheWaveList)
{
    constexpr zeph::Address kWave{0x41, 0x00, 0x03};
    constexpr int kUserWave = 8192;
    zeph::Voice voice(zeph::Kind::Normal);
    // The two data bytes carry seven bits each: 0x40 * 128 + 0 = 8192.
    ASSERT_TRUE(voice.applyChange(kWave, fromHex("40 00")));
    rig.editVoice(voice);
    ASSERT_EQ(rig.value(kWave), kUserWave);

    inDialog(DialogsCommand::WaveListElement, [](QDialog& dialog) {
        // A Qt item view without a current row moves to its first one when it gets the focus by
        // Tab. That must not count as a choice and overwrite the wave.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&listOf(dialog), &focus);
        pressButton(dialog, "OK");
    });
    EXPECT_EQ(rig.value(kWave), kUserWave);

    // The dialog is left open, so inDialog() cancels it and the browsed row has to be taken back.
    inDialog(DialogsCommand::WaveListElement, [](QDialog& dialog) { listOf(dialog).setCurrentRow(5); });
    EXPECT_EQ(rig.value(kWave), kUserWave);
    EXPECT_EQ(rig.module().value(kWave), kUserWave);
}

TEST_F(Pickers, TheArpeggioListShowsTheBankOfItsValue)
{
    const zeph::Address type = addressOf("00kNormalCommonExtra/kNrmComARPType");
    const struct {
        // The rows depend on the bank that the value falls in: 8193 is row 1 of a bank of 256 that
        // starts at 8192, and 0x3FFF has a list of its own with one row. 5000 belongs to no bank,
        // so the first list opens at row 0 and OK writes 0.
        int value, rows, row, valueAfter;
    } cases[] = {{1786, 1787, 1786, 1786}, {8193, 256, 1, 8193}, {0x3FFF, 1, 0, 0x3FFF}, {5000, 1787, 0, 0}};

    rig.editVoice(kNormalBank);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        rig.setValue(type, test.value);
        inDialog(DialogsCommand::ArpSelect, [&](QDialog& dialog) {
            EXPECT_EQ(listOf(dialog).count(), test.rows);
            EXPECT_EQ(listOf(dialog).currentRow(), test.row);
            pressButton(dialog, "OK");
        });
        EXPECT_EQ(rig.value(type), test.valueAfter);
    }
}

class VoiceList : public Pickers {
protected:
    static constexpr zeph::Address kKeyVoice{0x47, 0x05, 0x08};
    // A voice is three bytes in one number, with its row in the last: kUser1 + 20 is 0x3F0814. The
    // second bank differs only in the middle byte.
    static constexpr int kUser1 = 0x3F0800;
    static constexpr int kUser2 = 0x3F0900;

    // PartVoice edits the current drum key, so the key is taken from the address that the tests
    // read.
    VoiceList()
    {
        rig.receiveBank(kNormalBank);
        rig.editVoice(kDrumBank);
        rig.voices().setCurrDrumKeyChannel(kKeyVoice.mid);
    }
};

TEST_F(VoiceList, KeepsTheVoiceAcrossSearchModesAndRemembersTheMode)
{
    rig.setValue(kKeyVoice, kUser1 + 20);
    inDialog(DialogsCommand::PartVoice, [&](QDialog& dialog) {
        EXPECT_EQ(child<QComboBox>(&dialog, "SearchModeComboBox").currentText(), "Category");
        EXPECT_EQ(dialog.maximumSize(), QSize(300, 32767));
        for (const char* name : {"OKButton", "CancelButton"})
            EXPECT_EQ(child(&dialog, name).sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
        const QString entry = listOf(dialog).currentItem()->text();
        choose(dialog, "SearchModeComboBox", "Bank");
        EXPECT_EQ(listOf(dialog).currentRow(), 20);
        // By category, an entry carries its bank's short name and a dash before the text that the
        // bank's own list shows.
        EXPECT_EQ(entry, rig.voices().shortBankName(0x3F, 8) + '-' + listOf(dialog).currentItem()->text());
        EXPECT_EQ(rig.value(kKeyVoice), kUser1 + 20);

        // Choosing a bank sends its first voice at once. Row 7 then makes it 0x3F0907.
        choose(dialog, "BankComboBox", rig.voices().bankName(1));
        EXPECT_EQ(rig.module().value(kKeyVoice), kUser2);
        listOf(dialog).setCurrentRow(7);
        pressButton(dialog, "OK");
    });
    EXPECT_EQ(rig.module().value(kKeyVoice), kUser2 + 7);

    inDialog(DialogsCommand::PartVoice, [](QDialog& dialog) {
        EXPECT_EQ(child<QComboBox>(&dialog, "SearchModeComboBox").currentText(), "Bank");
    });
}

TEST_F(VoiceList, ReplacesAnUnlistedVoiceUntilItIsCancelled)
{
    constexpr int kUnlisted = 0x112233;
    // The search mode is kept in the user settings and outlasts a dialog, so it is set here rather
    // than left to what was used before.
    openUserSettings().setValue(SettingsKey::kVoiceSearchMode, 0);
    rig.setValue(kKeyVoice, kUnlisted);
    rig.voices().setEditBufferDirty(false);
    // Opening alone already replaces the unlisted voice with the first listed one. Nothing is
    // pressed, so inDialog() cancels and the old value must return.
    inDialog(DialogsCommand::PartVoice, [&](QDialog&) { EXPECT_EQ(rig.module().value(kKeyVoice), kUser1); });
    EXPECT_EQ(rig.value(kKeyVoice), kUnlisted);
    EXPECT_EQ(rig.module().value(kKeyVoice), kUnlisted);
    EXPECT_FALSE(rig.voices().isEditBufferDirty());
}

TEST_F(VoiceList, EveryPartEditsTheCurrentKey)
{
    constexpr int kPartCount = 16;
    openUserSettings().setValue(SettingsKey::kVoiceSearchMode, 0);
    rig.setValue(kKeyVoice, kUser1);
    for (int part = 0; part < kPartCount; ++part) {
        inDialog(nthEditor(DialogsCommand::PartVoice, part), [](QDialog& dialog) {
            QTest::keyClick(&listOf(dialog), Qt::Key_Down);
            pressButton(dialog, "OK");
        });
        // All parts write to the same key, so the steps add up: part 0 leaves kUser1 + 1 and part
        // 15 leaves kUser1 + 16.
        EXPECT_EQ(rig.module().value(kKeyVoice), kUser1 + part + 1);
    }
}

TEST_F(VoiceList, TheStaticFormClosesOnReturnAndWritesNothing)
{
    rig.takeSent();
    inDialog(DialogsCommand::VoiceList, [](QDialog& dialog) {
        // The check box stands between two spaces, before OK and Cancel.
        const QRect monitor = child(&dialog, "MonitorCheckBox").geometry();
        EXPECT_GE(monitor.left(), dialog.layout()->contentsMargins().left() + 61);
        EXPECT_GE(child(&dialog, "OKButton").x() - monitor.right(), 81);
        QTest::keyClick(&listOf(dialog), Qt::Key_Down);
        // Return has to close the form by itself; inDialog() would otherwise cancel it and hide
        // the difference.
        QTest::keyClick(&listOf(dialog), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(rig.takeSent().empty());
}

// Built on Pickers and not on VoiceList, so no bank has been received and the category stays
// empty.
TEST_F(Pickers, AnEmptyCategoryWritesNothingAndDisablesOk)
{
    rig.editVoice(kDrumBank);
    inDialog(DialogsCommand::PartVoice, [&](QDialog& dialog) {
        // Forgets what opening the dialog may have sent, so that only the change of category is
        // judged.
        rig.takeSent();
        choose(dialog, "BankComboBox", "Organ");
        EXPECT_EQ(listOf(dialog).count(), 0);
        EXPECT_FALSE(child(&dialog, "OKButton").isEnabled());
        EXPECT_TRUE(rig.takeSent().empty());
    });
}

} // namespace
