/*
 * Tests the native parameter dialogs, one for each plug-in board, and the rule that the open
 * dialog belongs to the current board. The board changes in three ways: by the popup of the voice
 * edit window, by loading a voice of another board, or by reloading the project. After each,
 * openBoards() lets the event loop run and lists the dialogs still showing. Other tests follow one
 * parameter, the KW board's delay time, through editing, comparing, storing and loading.
 */
#include "tests/addons/detail_dialogs/detail_test.h"

#include <QApplication>
#include <QListWidget>

namespace {

// The order matters: the values are used as offsets from DetailEditor::NativeKQ, as voice numbers
// in the plug-in bank and, plus one, as items of the board popup.
enum Board { KQ, KW, KY, KZ, KH, KM, KT };

class BoardDialogs : public DetailTest {
protected:
    static DetailEditor editorOf(int board) { return nthEditor(DetailEditor::NativeKQ, board); }

    std::vector<int> openBoards()
    {
        // One turn for the voice edit window, one for the dialogs' own check.
        settle();
        settle();
        std::vector<int> boards;
        for (int board = KQ; board <= KT; ++board) {
            const QWidget* dialog = m_rig.find(editorOf(board));
            // A dialog counts as open while either it or the widget that holds it is visible.
            if (dialog && (dialog->isVisible() || dialog->parentWidget()->isVisible()))
                boards.push_back(board);
        }
        return boards;
    }

    CPopup& boardPopup() { return child<CPopup>(m_rig.find(VoiceEditEditor::VoiceEdit), "cPluginBoardName"); }

    QWidget* openWithButton(int board)
    {
        // Item 0 of the popup stands for no board, so KQ is item 1 and KT item 7.
        boardPopup().pick(board + 1);
        child<QAbstractButton>(m_rig.find(VoiceEditEditor::VoiceEdit), "cOnOffButtonNativeParamPlugin")
            .click();
        settle();
        return m_rig.find(editorOf(board));
    }

    // Saves the session and loads it straight back, which makes the windows go through being
    // restored. The wait is needed because the page is ready only some time after load() returns.
    void reloadProject()
    {
        ASSERT_TRUE(m_rig.session().load(*m_rig.session().save()));
        m_rig.waitForPage();
    }
};

} // namespace

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(BoardDialogs, EveryBoardHasAllItsRowsLive)
{
    // For each board: the tab titles with the number of rows on each tab, one label from the form,
    // and the last byte of the address that its row has to write. KW's delay time, for example,
    // writes to 4C 20 17.
    const struct {
        QString tabs;
        QString label;
        int low;
    } boards[] = {
        {"XBD300-KQ NATIVE PARAMETER 21,EG 11", "Unison Switch", 0x00},
        {"XBD300-KW NATIVE PARAMETER 16", "INS Delay Time", 0x17},
        {"XBD300-KY NATIVE PARAMETER 24,INSERTION EFFECT 8", "Note Select 1", 0x00},
        {"XBD300-KZ NATIVE PARAMETER 20", "Rcv Kz Sys Ex", 0x13},
        {"XBD300-KH NATIVE PARAMETER 24,INSERTION EFFECT 8", "Note Select 4  Rev Send", 0x22},
        {"XBD300-KM NATIVE PARAMETER 14,EFFECT 10", "AC1 EL4 Level 4", 0x0D},
        {"XBD300-KT NATIVE PARAMETER 22", "Throat Formant Control Depth", 0x0E},
    };
    m_rig.editVoice(kPluginBank);
    m_rig.open(VoiceEditEditor::VoiceEdit);
    // The second round meets dialogs that were hidden while other boards were current.
    for (const int board : {KQ, KW, KY, KZ, KH, KM, KT, KQ, KY}) {
        SCOPED_TRACE(board);
        const QWidget* dialog = openWithButton(board);
        // Exactly one dialog may be open, so this also proves that the previous board's dialog has
        // gone.
        ASSERT_THAT(openBoards(), ElementsAre(board));
        EXPECT_EQ(tabs(dialog).join(','), boards[board].tabs);
        // One label for each fader: a row without a name or a name without a row would upset the
        // balance.
        EXPECT_EQ(labels(dialog).size(), dialog->findChildren<CFader*>().size());
        expectWrites(row(dialog, boards[board].label), {0x4C, 0x20, boards[board].low});
    }
}

// A row's caption stands right above its own value, wide enough for its text at the caption's font.
TEST_F(BoardDialogs, EveryCaptionStandsAboveItsValue)
{
    m_rig.editVoice(kPluginBank);
    m_rig.open(VoiceEditEditor::VoiceEdit);
    for (int board = KQ; board <= KT; ++board) {
        const QWidget* dialog = openWithButton(board);
        ASSERT_TRUE(dialog);
        for (const CCaption* caption : dialog->findChildren<CCaption*>()) {
            // Captions without text belong to no row, so there is no slider to look up for them.
            if (caption->text().isEmpty())
                continue;
            SCOPED_TRACE(caption->text().toStdString());
            const QRect slider = row(dialog, caption->text()).geometry();
            const QRect place = caption->geometry();
            // The slider's left edge has to lie within the caption's width.
            EXPECT_LE(place.left(), slider.left());
            EXPECT_GE(place.right(), slider.left());
            // QRect's bottom() is the last row inside the rectangle, so one more is the slider's
            // top when the two touch without a gap.
            EXPECT_EQ(place.bottom() + 1, slider.top());
            EXPECT_LE(QFontMetricsF(caption->font()).horizontalAdvance(caption->text()), place.width());
        }
    }
}

TEST_F(BoardDialogs, AChangeOfBoardReplacesTheOpenDialogAlsoARestoredOne)
{
    m_rig.editVoice(kPluginBank, KQ);
    m_rig.open(VoiceEditEditor::VoiceEdit);
    openWithButton(KQ);
    // From here on the open dialog is a restored one, and it has to follow a change of board just
    // as one opened with the button does.
    reloadProject();
    ASSERT_THAT(openBoards(), ElementsAre(KQ));

    boardPopup().pick(KT + 1);
    EXPECT_THAT(openBoards(), ElementsAre(KT));
    // This voice brings the KZ board with it, so loading it changes the board without the popup.
    m_rig.editVoice(kPluginBank, KZ);
    EXPECT_THAT(openBoards(), ElementsAre(KZ));
    boardPopup().pick(0);
    EXPECT_THAT(openBoards(), IsEmpty());
    // Choosing a board replaces an open dialog but opens none when none was open.
    boardPopup().pick(KW + 1);
    EXPECT_THAT(openBoards(), IsEmpty());
}

TEST_F(BoardDialogs, ABoardPickedWithTheMouseReplacesTheOpenDialog)
{
    m_rig.editVoice(kPluginBank, KQ);
    m_rig.open(VoiceEditEditor::VoiceEdit);
    openWithButton(KQ);
    ASSERT_THAT(openBoards(), ElementsAre(KQ));

    // Closing the old dialog lets events run while the list is still delivering the click.
    for (const int board : {KW, KQ}) {
        boardPopup().click();
        auto* list = QApplication::activePopupWidget()->findChild<QListWidget*>();
        ASSERT_TRUE(list);
        // visualItemRect() is in the coordinates of the list's viewport, so the click has to go to
        // the viewport and not to the list.
        const QPoint item = list->visualItemRect(list->item(board + 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_THAT(openBoards(), ElementsAre(board));
    }
}

TEST_F(BoardDialogs, ADialogFollowsTheBoardWithoutTheVoiceEditWindow)
{
    m_rig.editVoice(kPluginBank, KW);
    // The dialog is opened directly, without the voice edit window, so it has to notice the board
    // by itself.
    nudge(row(m_rig.open(DetailEditor::NativeKW), "INS Delay Time"));
    const int edited = m_rig.value({0x4C, 0x20, 0x17});
    reloadProject();
    ASSERT_THAT(openBoards(), ElementsAre(KW));
    EXPECT_EQ(row(m_rig.find(DetailEditor::NativeKW), "INS Delay Time").value(), edited);

    m_rig.editVoice(kPluginBank, KT);
    // Without the voice edit window the outdated dialog only closes; nobody opens the one for KT.
    EXPECT_THAT(openBoards(), IsEmpty());
}

TEST_F(BoardDialogs, OpeningADialogKeepsEarlierEdits)
{
    m_rig.editVoice(kPluginBank, KW);
    m_rig.open(VoiceEditEditor::VoiceEdit);
    // Flipping the lowest bit gives a value that surely differs from the present one: 4 becomes 5
    // and 5 becomes 4.
    const int edited = m_rig.value({0x4C, 0x20, 0x17}) ^ 1;
    m_rig.setValue({0x4C, 0x20, 0x17}, edited);
    EXPECT_EQ(row(m_rig.open(DetailEditor::NativeKW), "INS Delay Time").value(), edited);
}

TEST_F(BoardDialogs, AnEditSurvivesOpeningTheVoiceWindowComparingAndStoring)
{
    m_rig.editVoice(kPluginBank, KW);
    // The same control is read until the end of the test, after its dialog has been closed and
    // shown again, so the dialog has to be kept and not built anew.
    auto& time = row(m_rig.open(DetailEditor::NativeKW), "INS Delay Time");
    const int stored = time.value();
    nudge(time);
    const int edited = time.value();
    m_rig.open(VoiceEditEditor::VoiceEdit);
    EXPECT_EQ(time.parameterValue(), edited);

    m_rig.voices().setCompareMode(true);
    // While comparing, the control shows the stored value and is locked; afterwards the edit must
    // return unchanged.
    EXPECT_EQ(time.value(), stored);
    EXPECT_FALSE(time.isEnabled());
    m_rig.voices().setCompareMode(false);
    EXPECT_EQ(time.value(), edited);

    ASSERT_TRUE(m_rig.voices().storeEditBuffer(kPluginBank, 9));
    // Loads another board's voice first, so that the edited value can only come back from the
    // stored voice.
    m_rig.editVoice(kPluginBank, KQ);
    ASSERT_TRUE(m_rig.voices().loadToEditBuffer(kPluginBank, 9, false));
    ASSERT_THAT(openBoards(), ElementsAre(KW));
    EXPECT_EQ(time.value(), edited);
}

TEST_F(BoardDialogs, ALoadedVoiceBringsItsOwnNativeParameters)
{
    m_rig.open(VoiceEditEditor::VoiceEdit);
    for (const int board : {KQ, KW, KT}) {
        m_rig.editVoice(kPluginBank, board);
        // Every fader is compared with the value in the module, so a row still holding the
        // previous voice's value is found whichever it is.
        for (const CFader* fader : m_rig.open(editorOf(board))->findChildren<CFader*>()) {
            ASSERT_EQ(fader->parameterValue(), m_rig.module().value(addressOf(*fader)))
                << qPrintable(fader->namedAddress());
        }
    }
}
