// The window against a recording shell: which editors it asks for, and how it ends.

#include "addons/common/forms/form_builder.h"
#include "contracts/add_on.h"
#include "platform/widgets/widgets.h"
#include "tests/support/core_rig.h"

#include <QLibrary>
#include <QSignalSpy>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr short kPluginBank = 4;
// The values are rows of the board popup. Row 0 means no board, so the number in the signals is
// one less: kKZ is row 4 and is reported as 3, kNoBoard as -1.
enum Board { kNoBoard, kKQ, kKW, kKY, kKZ, kKH, kKM, kKT };

class VoiceEditRequests : public testing::Test {
protected:
    void SetUp() override
    {
        // The factory comes from the built add-on library by name. If it is not found, SetUp stops
        // here instead of calling a null pointer.
        const auto factory = reinterpret_cast<AddOnFactory>(
            QLibrary::resolve(buildPath("lib/vanto-editor/editors/zeph_qz_vid21_editor_voicedit_addon.so"),
                              kAddOnFactorySymbol));
        ASSERT_TRUE(factory);
        *addOn.put() = factory();
        addOn->initialise(&rig.api(), &rig.services);
        // The voice is loaded before the window exists, and the window is connected last, so it
        // starts on a plug-in voice.
        rig.data().loadToEditBuffer(kPluginBank, 0, false);
        window.reset(addOn->createEditor(1, nullptr));
        addOn->editorExtensions(window.get(), nullptr)->setMemAPI(&rig.api());
    }

    // The key goes straight to the widget, so this also works for buttons on the pages that are
    // not raised.
    void press(const QString& name) { QTest::keyClick(form::child(*window, name), Qt::Key_Space); }
    void pickBoard(Board board) { form::child<CPopup>(*window, "cPluginBoardName")->pick(board); }
    void pretendOpen(const QString& board, DetailEditor dialog)
    {
        rig.data().NP_setCurrentNativeParamsEditor(board, rig.services.addWindow(dialog));
    }
    // Waits first, as a request may come through the event loop, and empties the record, so each
    // call returns only what is new since the last.
    std::vector<EditorRef> opened()
    {
        settle();
        return std::exchange(rig.services.opened, {});
    }

    // Members go in reverse order: the window before the add-on that made it, and both before the
    // rig whose services they use.
    CoreRig rig;
    TComPtr<IGenericEditorPluginInterface> addOn;
    std::unique_ptr<QWidget> window;
};

TEST_F(VoiceEditRequests, EachButtonAsksForItsEditor)
{
    // %1 becomes the page's name, and the three numbers are for Normal, Drum and Plugin in that
    // order: on the Drum page the first insert effect's button asks for 21. The arpeggio label
    // asks for the same dialog on every page.
    const std::tuple<const char*, QUuid, std::array<int, 3>> onEveryPage[] = {
        {"cHotspotLabelArpeggioBankType%1", DialogsAddOnId, {10, 10, 10}},
        {"cHotspotLabelAuditionPhrase%1", DialogsAddOnId, {39, 40, 41}},
        {"cOnOffButtonCtrl%1", LFOAddOnId, {1, 2, 3}},
        {"cOnOffButtonInsEffADetail%1", DetailDialogsAddOnId, {5, 21, 13}},
        {"cOnOffButtonInsEffBDetail%1", DetailDialogsAddOnId, {6, 22, 14}},
        {"cOnOffButtonReverbDetail%1", DetailDialogsAddOnId, {7, 23, 15}},
        {"cOnOffButtonArpDetail%1", DetailDialogsAddOnId, {8, 24, 16}},
        {"cOnOffButtonChorusDetail%1", DetailDialogsAddOnId, {9, 25, 17}},
    };
    std::vector<std::pair<QString, EditorRef>> cases = {
        {"butt_normal_elt_3", {NormalElementAddOnId, 3}},
        {"cOnOffButtonPortaDetailNormal", {DetailDialogsAddOnId, 12}},
        {"cOnOffButtonKeyDrum", {DrumKeyAddOnId, 1}},
        {"cOnOffButtonElmDetailPlugin", {DetailDialogsAddOnId, 20}},
    };
    const std::array pages = {"Normal", "Drum", "Plugin"};
    // Eight rows for three pages join the four single cases, 28 in all.
    for (const auto& [name, target, indexes] : onEveryPage) {
        for (std::size_t page = 0; page < pages.size(); ++page)
            cases.push_back({QString(name).arg(pages.at(page)), {target, indexes.at(page)}});
    }
    for (const auto& [name, editor] : cases) {
        press(name);
        // Exactly one request is allowed, so a button that asks twice fails too.
        EXPECT_THAT(opened(), ElementsAre(editor)) << name.toStdString();
    }
}

TEST_F(VoiceEditRequests, EveryNumberGivesTheOneWindowWhichHasNoMenuItem)
{
    const std::unique_ptr<QWidget> other(addOn->createEditor(5, nullptr));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->metaObject(), window->metaObject());
    EXPECT_NE(addOn->editorExtensions(other.get(), nullptr), nullptr);

    EditorInfo* info = addOn->editorInfo(1, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::tie(info->sortGroup, info->sortOrder, info->flags), std::tuple(2100, 2100, 0x101));
    EXPECT_TRUE(info->menuPath.isEmpty());
    // The add-on made the record, so it is handed back to it rather than deleted here.
    addOn->releaseEditorInfo(info);
}

TEST_F(VoiceEditRequests, TheBoardSignalsCarryTheBoardsNameAndNumber)
{
    // Connected by signature, because the test knows the window only as a QWidget; its class lives
    // in the add-on.
    QSignalSpy changed(window.get(), SIGNAL(pluginBoardChanged(QString, int)));
    QSignalSpy asked(window.get(), SIGNAL(pluginNativeParamClick(QString, int)));
    pickBoard(kKZ);
    press("cOnOffButtonNativeParamPlugin");
    pickBoard(kNoBoard);
    press("cOnOffButtonNativeParamPlugin");

    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0), QVariantList({"XBD300-KZ", 3}));
    EXPECT_EQ(changed.at(1), QVariantList({"----------", -1}));
    // Of the two presses only the one with a board chosen gives a signal.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0), QVariantList({"XBD300-KZ", 3}));
}

TEST_F(VoiceEditRequests, ABoardChoiceReplacesAnOpenBoardDialogButOpensNone)
{
    press("cOnOffButtonNativeParamPlugin");
    pickBoard(kKQ);
    // Neither a press without a board nor the choice of a board while no dialog is open asks for
    // anything.
    EXPECT_THAT(opened(), IsEmpty());
    press("cOnOffButtonNativeParamPlugin");
    EXPECT_THAT(opened(), ElementsAre(DetailEditor::NativeKQ));

    pretendOpen("XBD300-KQ", DetailEditor::NativeKQ);
    // With a board dialog open, the choice closes it and asks for the new board's. With no board
    // chosen, further down, it only closes.
    pickBoard(kKT);
    EXPECT_THAT(opened(), ElementsAre(DetailEditor::NativeKT));

    pretendOpen("XBD300-KT", DetailEditor::NativeKT);
    pickBoard(kNoBoard);
    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_THAT(rig.services.closed, ElementsAre(DetailEditor::NativeKQ, DetailEditor::NativeKT));
}

TEST_F(VoiceEditRequests, LoadingAVoiceOfAnotherBoardReplacesTheBoardDialog)
{
    pickBoard(kKY);
    // Leaves a KY voice at position 1, then turns the edited voice to KQ, so that the load below
    // changes the board.
    rig.data().storeEditBuffer(kPluginBank, 1);
    pickBoard(kKQ);
    pretendOpen("XBD300-KQ", DetailEditor::NativeKQ);
    rig.data().flush(true);
    EXPECT_THAT(opened(), IsEmpty()) << "a mere refresh must not raise the dialog";

    rig.data().loadToEditBuffer(kPluginBank, 1, false);
    EXPECT_THAT(opened(), ElementsAre(DetailEditor::NativeKY));
    EXPECT_THAT(rig.services.closed, ElementsAre(DetailEditor::NativeKQ));
}

TEST_F(VoiceEditRequests, DestroyingTheWindowDropsAHalfTypedName)
{
    const Bytes before = rig.editBuffer();
    auto* editor = form::child<CNameEditor>(*window, "cNameEditorPlugin");
    // A hidden widget cannot take the focus, and the name must be half typed in a focused field.
    window->show();
    editor->setFocus();
    ASSERT_TRUE(waitUntil([editor] { return editor->hasFocus(); }));
    QTest::keyClick(editor, Qt::Key_Backspace);
    // Destroying a focused field takes its focus away, and losing the focus is otherwise what
    // stores a name. The edit buffer must still be unchanged, byte for byte.
    window.reset();
    EXPECT_EQ(rig.editBuffer(), before);
}

} // namespace
