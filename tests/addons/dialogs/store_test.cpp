/*
 * Works the store dialog through its name field, voice list and bank list, and reads the result
 * back from the voice library. The voice being edited decides which banks are offered and which
 * place is selected at the start, so tests that depend on this load one with rig.editVoice before
 * they open the dialog. Banks and places count from zero in the calls, while the rows show places
 * from one. A typed name is converted and cut on its way into the library, but one left alone
 * keeps its bytes.
 */
#include "tests/addons/dialogs/dialogs_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class StoreDialog : public DialogsFixture {
protected:
    static QLineEdit& nameField(QDialog& dialog) { return child<QLineEdit>(&dialog, "cVoiceNameEdit"); }
    static QTreeWidget& voiceList(QDialog& dialog) { return child<QTreeWidget>(&dialog, "cVoiceList"); }
    static QComboBox& bankList(QDialog& dialog) { return child<QComboBox>(&dialog, "MemBankComboBox"); }

    /// A voice whose name is only made of `fill`, which a library shows as a blank name.
    void putNamelessVoice(int bank, int number, char fill)
    {
        zeph::Voice nameless(zeph::Kind::Normal);
        // Ten characters fill the whole name. The count is given because a plain literal of NULs
        // would end at its first one.
        nameless.setName(std::string(10, fill));
        rig.putVoice(bank, number, nameless);
    }

    QString storedName(short bank, short voice)
    {
        QString category;
        // Blanks at both ends are cut off, so a name of spaces reads as empty; where the bytes
        // matter, rig.storedRecord shows them.
        return rig.voices().voiceNameCategory(bank, voice, category).trimmed();
    }
};

TEST_F(StoreDialog, StoresUnderTheTypedNameInABankOfTheSameKind)
{
    putNamelessVoice(2, 120, '\0');
    rig.editVoice(1, 7);

    inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
        IVantoVoiceData& voices = rig.voices();
        EXPECT_EQ(itemsOf(bankList(dialog)),
                  QStringList({voices.bankName(0), voices.bankName(1), voices.bankName(2)}));
        EXPECT_EQ(bankList(dialog).currentIndex(), 1);
        choose(dialog, "MemBankComboBox", voices.bankName(2));
        EXPECT_EQ(voiceList(dialog).topLevelItemCount(), 128);
        EXPECT_EQ(voiceList(dialog).selectedItems().at(0)->text(0), "  8");

        voices.flush(true);
        // Bank 2 is on show by now, yet the field keeps the name of the edited voice from bank 1.
        EXPECT_EQ(nameField(dialog).text().trimmed(), storedName(1, 7));

        voiceList(dialog).setCurrentItem(voiceList(dialog).topLevelItem(100));
        // Fifteen characters go in. The yen sign becomes a backslash and the rest is cut to ten,
        // which leaves Up\Down St.
        nameField(dialog).setText("Up¥Down Strings");
        QTest::keyClick(&voiceList(dialog), Qt::Key_Return);
    });
    EXPECT_EQ(storedName(2, 100), "Up\\Down St");

    inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
        choose(dialog, "MemBankComboBox", rig.voices().bankName(2));
        voiceList(dialog).setCurrentItem(voiceList(dialog).topLevelItem(101));
        // A character such as this one is stored as a question mark, whereas the é of a later test
        // is refused with a message.
        nameField(dialog).setText(QStringLiteral("Koto \u3042"));
        QTest::keyClick(&voiceList(dialog), Qt::Key_Return);
    });
    EXPECT_EQ(storedName(2, 101), "Koto ?");
    EXPECT_TRUE(rig.voices().isDocDirty());
}

// A voice without a name is a place like any other, and the voices after it are still there to store into.
TEST_F(StoreDialog, ListsTheWholeBankAlsoPastAVoiceWithoutAName)
{
    putNamelessVoice(1, 3, ' ');
    rig.editVoice(1, 7);

    inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
        QTreeWidget& voices = voiceList(dialog);
        ASSERT_EQ(voices.topLevelItemCount(), 128);
        EXPECT_EQ(voices.topLevelItem(3)->text(0), "  4");
        EXPECT_TRUE(voices.topLevelItem(3)->text(1).trimmed().isEmpty());
        ASSERT_EQ(voices.selectedItems().size(), 1);
        EXPECT_EQ(voices.selectedItems().at(0)->text(0), "  8");
        nameField(dialog).setText("Past Blank");
        pressButton(dialog, "Store");
    });
    EXPECT_EQ(storedName(1, 7), "Past Blank");
    EXPECT_TRUE(storedName(1, 3).isEmpty());
}

TEST_F(StoreDialog, OffersTheEditedVoicesPlaceAfterAMoveAndAsksAsForANewVoiceOnceItIsGone)
{
    rig.editVoice(1, 7);
    // Opens the dialog only to read what it offers, and cancels so that one reading does not alter
    // the next.
    const auto offered = [&] {
        std::pair<QString, QString> place;
        inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
            const QList<QTreeWidgetItem*> selected = voiceList(dialog).selectedItems();
            place = {bankList(dialog).currentText(), selected.isEmpty() ? QString() : selected[0]->text(0)};
            pressButton(dialog, "Cancel");
        });
        return place;
    };
    IVantoVoiceData& voices = rig.voices();
    // Places count from zero: 6 and 7 move to 2 and 3, so the edited voice, first at 7, is now at
    // 3 and its row reads 4. Moving 0 and 1 down to 10 then lets it slide up two, to 1, shown as
    // 2. Clearing that place leaves it none, and the dialog falls back to the first row of the
    // first bank.
    voices.moveVoices(1, 6, 7, 2);
    EXPECT_EQ(offered(), std::pair(voices.bankName(1), QString("  4")));
    voices.moveVoices(1, 0, 1, 10);
    EXPECT_EQ(offered(), std::pair(voices.bankName(1), QString("  2")));
    voices.initVoice(1, 1);
    EXPECT_EQ(offered(), std::pair(voices.bankName(0), QString("  1")))
        << "Store would replace another voice";
}

TEST_F(StoreDialog, RefusesOtherThanAsciiAndCallsABlankNameUntitled)
{
    rig.editVoice(kDrumBank, 4);
    inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
        EXPECT_EQ(itemsOf(bankList(dialog)), QStringList{rig.voices().bankName(kDrumBank)});
        const QString initial = nameField(dialog).text();
        // After the refusal the field must show its first name again and the library be
        // unmodified. The same dialog then goes on to store.
        nameField(dialog).setText("Café");
        rig.dialogs().answer("Use the ASCII characters only");
        pressButton(dialog, "Store");
        EXPECT_EQ(nameField(dialog).text(), initial);
        EXPECT_FALSE(rig.voices().isDocDirty());

        nameField(dialog).setText("  ");
        pressButton(dialog, "Store");
    });
    EXPECT_EQ(storedName(kDrumBank, 4), "Untitled");
}

TEST_F(StoreDialog, StaysOpenWhenTheCoreRefuses)
{
    rig.editVoice(kNormalBank);
    inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
        // One row more than the bank has places: rows 0 to 127 are real, and this one is 128,
        // which the core refuses. The list owns the item as its parent.
        auto* pastTheBank = new QTreeWidgetItem(&voiceList(dialog));
        voiceList(dialog).setCurrentItem(pastTheBank);
        rig.dialogs().answer("Error storing voice");
        pressButton(dialog, "Store");
        EXPECT_TRUE(dialog.isVisible());
    });
}

// Typed at once, a name goes into the name and not into the bank list, where its letters would pick a bank.
TEST_F(StoreDialog, ANameTypedAtOnceIsStoredAtTheEditedVoicesPlace)
{
    rig.editVoice(0, 4);
    // Row 4 of the next bank would be overwritten if the letters moved the bank list instead of
    // filling the name.
    const QString elsewhere = storedName(1, 4);
    inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
        ASSERT_TRUE(waitUntil([&] { return dialog.isActiveWindow() && QApplication::focusWidget(); }));
        // Takes whichever widget has the focus rather than the name field, since where the keys
        // land is the point of the test.
        QWidget* keys = QApplication::focusWidget();
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(keys, "Night Pad");
        QTest::keyClick(keys, Qt::Key_Return);
    });
    EXPECT_EQ(storedName(0, 4), "Night Pad");
    EXPECT_EQ(storedName(1, 4), elsewhere);
}

TEST_F(StoreDialog, ControlsStandAtTheirPlacesAndTheKeysGoFromTheBank)
{
    inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
        QStringList order;
        // The focus chain is a ring through the dialog itself, so the walk ends on coming back to
        // it. It also holds widgets that Tab does not stop at, which the policy check sorts out.
        for (QWidget* next = dialog.nextInFocusChain(); next != &dialog; next = next->nextInFocusChain()) {
            if (next->focusPolicy() & Qt::TabFocus)
                order << next->objectName();
        }
        EXPECT_EQ(order, QStringList({"MemBankComboBox", "StoreButton", "CancelButton", "cVoiceNameEdit",
                                      "cVoiceList"}));
        const std::pair<const char*, QRect> places[] = {
            {"groupBox1", {11, 1, 270, 70}},        {"cVoiceNameEdit", {80, 10, 180, 20}},
            {"MemBankComboBox", {80, 40, 180, 20}}, {"VoiceNameLabel", {11, 10, 70, 21}},
            {"cVoiceList", {10, 80, 271, 240}},     {"StoreButton", {80, 330, 101, 31}},
            {"CancelButton", {190, 330, 101, 31}},
        };
        for (const auto& [name, rect] : places)
            EXPECT_EQ(child(&dialog, name).geometry(), rect) << name;
        pressButton(dialog, "Cancel");
    });
}

} // namespace

// A name from the module that the field shows as it is, or only up to a NUL, is stored byte for byte when the
// field is left alone: control characters, spaces in front and whatever follows a NUL.
TEST_F(StoreDialog, AnUntouchedNameKeepsEveryByte)
{
    for (const Bytes& name : {Bytes{'A', 0x01, 'B', 0x1B, 'C', 0x7F, 'D', 0x09, ' ', ' '},
                              Bytes{' ', ' ', 'L', 'e', 'a', 'd', ' ', ' ', ' ', ' '},
                              Bytes{'A', 0x00, 'B', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
                              Bytes{0x09, 0x0A, 0x0D, 'x', ' ', ' ', ' ', ' ', ' ', ' '}}) {
        zeph::Voice odd(zeph::Kind::Normal);
        for (int i = 0; i < zeph::kNameLength; ++i)
            ASSERT_TRUE(odd.applyChange({0x40, 0x70, i}, Bytes{name[std::size_t(i)]}));
        // A voice loaded by itself has no place, so the dialog opens on bank 0, as for a new
        // voice; row 9 there is the record read back below.
        rig.editVoice(odd);
        inDialog(DialogsCommand::Store, [&](QDialog& dialog) {
            voiceList(dialog).setCurrentItem(voiceList(dialog).topLevelItem(9));
            pressButton(dialog, "Store");
        });
        const Bytes stored = rig.storedRecord(0, 9);
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + zeph::kNameLength), name);
    }
}
