/*
 * Checks the common LFO window against the voice being edited, then the add-on library that
 * provides it and its sister windows. The window tests start from a fresh normal voice with an
 * empty message record, and look both ways: a control must write exactly its own parameter, and a
 * change from the core must show without being written back. Writing back matters because it would
 * send a second change and mark an untouched voice as modified. The add-on tests load the library
 * directly and call its interface without a running editor.
 */
#include "contracts/add_on.h"
#include "platform/component/com_ptr.h"
#include "tests/addons/lfo/lfo_test.h"

#include <QLibrary>
#include <QScrollArea>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zeph::Address;

constexpr Address kTempoSync{0x40, 0x06, 0x04};
// Listed in the order of the envelope's corners from left to right; the drag test pairs the two by
// index.
constexpr Address kTimes[] = {{0x40, 0x06, 0x05}, {0x40, 0x06, 0x06}, {0x40, 0x06, 0x07}, {0x40, 0x06, 0x08}};

class CommonLFO : public LFOTest {
protected:
    // A fatal failure in open() makes GoogleTest skip the test body, so the tests need not check
    // m_window again.
    void SetUp() override { open(zeph::Kind::Normal, LFOEditor::CommonLFO); }
    bool isOn(const char* name) { return control<COnOffButton>(name).isOn(); }
};

TEST_F(CommonLFO, TitleFollowsTheVoiceAndItsModifiedMark)
{
    EXPECT_EQ(m_window->windowTitle(), "Normal - Init Voice - CtrlSet/ComLFO");
    control<CDial>("cDial1").setValue(1);
    EXPECT_EQ(m_window->windowTitle(), "Normal - Init Voice - CtrlSet/ComLFO*");
    // The new name is given while the voice is still marked as modified. Storing it is what
    // removes the asterisk.
    m_rig.voices().setEditVoiceName("Slow Sweep", IVantoVoiceData::kNormalVoice);
    m_rig.voices().storeEditBuffer(0, 1);
    EXPECT_EQ(m_window->windowTitle(), "Normal - Slow Sweep - CtrlSet/ComLFO");
}

TEST_F(CommonLFO, AnElementSwitchWritesOnlyItsOwnBit)
{
    constexpr Address kSetsOfElement2{0x41, 0x01, 0x18};
    // 0x41 has bits 0 and 6 set. The third switch of the element stands for bit 2, so the click
    // gives 0x41 + 0x04 = 0x45 and the other bits survive.
    m_rig.setValue(kSetsOfElement2, 0x41);
    m_rig.takeSent();
    control<COnOffButton>("CSetEl2_3").click();
    EXPECT_THAT(m_rig.takeParameterChanges(), ElementsAre(kSetsOfElement2));
    EXPECT_EQ(moduleValue(kSetsOfElement2), 0x45);

    // Here the second switch clears bit 1, and 0b101 is left of the 0b111 a fresh voice has. The
    // middle byte of the address is the element number less one, so element 3 is 0x02.
    control<COnOffButton>("CLFOEl3_2").click();
    EXPECT_EQ(moduleValue({0x41, 0x02, 0x1A}), 0b101);
}

TEST_F(CommonLFO, ElementSwitchesFollowWithoutWritingBack)
{
    constexpr Address kLFOOfElement4{0x41, 0x03, 0x1A};
    m_rig.setValue(kLFOOfElement4, 0b010);
    // The one change is the setValue() above. A switch that wrote its new state back would add
    // another.
    EXPECT_THAT(m_rig.takeParameterChanges(), ElementsAre(kLFOOfElement4));
    // 0b010 lights only the second switch of element 4. The switch of element 1 stays on, as its
    // own byte has not changed.
    EXPECT_THAT((std::array{isOn("CLFOEl4"), isOn("CLFOEl4_2"), isOn("CLFOEl4_3"), isOn("CLFOEl1")}),
                ElementsAre(false, true, false, true));

    m_rig.editVoice(zeph::Voice(zeph::Kind::Normal));
    EXPECT_TRUE(isOn("CLFOEl4"));
    EXPECT_FALSE(m_rig.voices().isEditBufferDirty());
}

TEST_F(CommonLFO, ALoadedVoiceShowsItsSpeedFieldAndStaysUnmodified)
{
    zeph::Voice synced(zeph::Kind::Normal);
    synced.setValue(kTempoSync, 1);
    m_rig.putVoice(0, 2, synced);
    // isHidden() tells whether the field itself was hidden, whatever the state of the windows
    // around it. Of the two speed fields only the one that suits tempo sync may show.
    EXPECT_FALSE(control("CCtrlDepth_7_4").isHidden());
    EXPECT_TRUE(control("CCtrlDepth_7_4_2").isHidden());

    ASSERT_TRUE(m_rig.voices().loadToEditBuffer(0, 2, false));
    EXPECT_TRUE(control("CCtrlDepth_7_4").isHidden());
    EXPECT_FALSE(control("CCtrlDepth_7_4_2").isHidden());
    EXPECT_EQ(m_rig.value(kTempoSync), 1);
    EXPECT_THAT(m_rig.takeParameterChanges(), IsEmpty());
    EXPECT_FALSE(m_rig.voices().isEditBufferDirty());
}

// Speed and tempo speed follow tempo sync, which the window switches to and fro on a load. A speed outside
// its range, as a module may hold one, stays as the module has it.
TEST_F(CommonLFO, ALoadLeavesTheSpeedsOfEitherTempoSyncAsTheyAre)
{
    constexpr Address kSpeed{0x40, 0x06, 0x02};
    constexpr Address kTempoSpeed{0x40, 0x06, 0x03};
    for (const std::uint8_t sync : {0, 1}) {
        SCOPED_TRACE(sync);
        zeph::Voice odd(zeph::Kind::Normal);
        // applyChange() puts the raw bytes into the voice, and its result is asserted so that the
        // test cannot pass on a voice that never took the odd values.
        ASSERT_TRUE(odd.applyChange(kTempoSync, Bytes{sync}));
        ASSERT_TRUE(odd.applyChange(kSpeed, Bytes{0x7F}));
        ASSERT_TRUE(odd.applyChange(kTempoSpeed, Bytes{0x5F}));
        m_rig.editVoice(odd);
        EXPECT_EQ(m_rig.value(kSpeed), 0x7F);
        EXPECT_EQ(m_rig.value(kTempoSpeed), 0x5F);
        EXPECT_EQ(m_rig.value(kTempoSync), sync);
        // Values that neither the plain numbers nor the note lengths expect show as plain numbers.
        EXPECT_EQ(control<CTextSlider>("CCtrlDepth_7_4").valueText(), "127");
        EXPECT_EQ(control<CTextSlider>("CCtrlDepth_7_4_2").valueText(), "95");
        EXPECT_THAT(m_rig.takeParameterChanges(), IsEmpty());
        EXPECT_FALSE(m_rig.voices().isEditBufferDirty());
    }
}

TEST_F(CommonLFO, AnAnnouncedLoadLeavesBothModifiedFlagsAsTheyWere)
{
    // Saving first makes the session start unmodified. The unedited pass has to come before the
    // edited one, because the edit stays in place for the rest of the test.
    ASSERT_TRUE(m_rig.session().save());
    for (const bool edited : {false, true}) {
        if (edited)
            m_rig.setValue(kTimes[0], 9);
        m_rig.voices().flush(true);
        EXPECT_EQ(m_rig.voices().isEditBufferDirty(), edited);
        EXPECT_EQ(m_rig.session().isDirty(), edited);
    }
}

TEST_F(CommonLFO, TheEnvelopeIsMirroredAndItsCornersDragTheTimes)
{
    for (const Address time : kTimes)
        m_rig.setValue(time, 127);
    // With the times at 127 the upper line runs through the corners listed below. (55, 30) is
    // halfway between (38, 40) and (72, 20), and its mirror image about y = 40 is (55, 50).
    for (const QPoint point : {QPoint(20, 40), {55, 30}, {55, 50}, {90, 20}, {90, 60}, {123, 30}, {123, 50}})
        EXPECT_TRUE(isDrawnAt(point)) << point.x() << ',' << point.y();

    const QPoint corners[] = {{38, 40}, {72, 20}, {106, 20}, {140, 40}};
    // Works from right to left, so that a shortened time cannot shift the corners still to be
    // grabbed away from their listed places.
    for (int i = 3; i >= 0; --i) {
        m_rig.takeSent();
        // Ten pixels to the left take 10 off the time: 127 - 10 = 117. The five pixels downwards
        // must write nothing.
        dragHandle(corners[i], {-10, 5});
        EXPECT_THAT(m_rig.takeParameterChanges(), ElementsAre(kTimes[i]));
        EXPECT_EQ(moduleValue(kTimes[i]), 117);
    }
}

TEST_F(CommonLFO, ItsButtonOpensTheUserLFO)
{
    control<COnOffButton>("cOnOffButton1").click();
    const QWidget* user = m_rig.find(LFOEditor::UserLFO);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->size(), QSize(376, 465));
    EXPECT_EQ(user->windowTitle(), "Vanto ... User LFO");
}

/// The add-on as the shell loads it, outside any editor.
TComPtr<IGenericEditorPluginInterface> loadAddOn()
{
    // resolve() loads the library and returns null if the library or the symbol is not found. The
    // pointer returned is then empty, which the tests assert on.
    const auto factory = reinterpret_cast<AddOnFactory>(QLibrary::resolve(
        buildPath("lib/vanto-editor/editors/zeph_qz_vid21_editor_voicelfo_addon.so"), kAddOnFactorySymbol));
    TComPtr<IGenericEditorPluginInterface> addOn;
    if (factory)
        *addOn.put() = factory();
    return addOn;
}

// The four windows are opened by number only: no menu item, one window each, hidden on close.
TEST(LFOAddOn, OffersFourEditorsThatNoMenuShows)
{
    const TComPtr<IGenericEditorPluginInterface> addOn = loadAddOn();
    ASSERT_TRUE(addOn);
    HRESULT result = E_FAIL;
    EXPECT_EQ(addOn->editorCount(&result), 4);
    EXPECT_EQ(result, S_OK);
    const char* const captions[] = {"Common LFO", "Drum Control Set", "Plugin Control Set", "User LFO"};
    // Editor numbers count from 1, so 0 and 5 are the nearest ones outside the range.
    for (int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        result = E_FAIL;
        EditorInfo* info = addOn->menuEditorInfo(index, &result);
        ASSERT_TRUE(info);
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(info->id, LFOAddOnId);
        EXPECT_EQ(info->caption, captions[index - 1]);
        EXPECT_TRUE(info->menuPath.isEmpty());
        EXPECT_EQ(std::tuple(info->sortGroup, info->sortOrder, info->flags),
                  std::tuple(0, 0, EI_SingleInstance | EI_KeepOnClose));
        // Each description obtained is handed back to the add-on that made it.
        EXPECT_EQ(addOn->releaseEditorInfo(info), S_OK);
    }
    for (const int index : {0, 5}) {
        result = S_OK;
        EXPECT_EQ(addOn->editorInfo(index, &result), nullptr) << index;
        EXPECT_EQ(result, E_FAIL) << index;
    }
    result = E_FAIL;
    // An unknown number gives no window here, yet the result is S_OK, unlike the E_FAIL of
    // editorInfo() above.
    EXPECT_EQ(addOn->createEditor(5, &result), nullptr);
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(addOn->notifyUIState(UIState::Removed), S_OK);
    EXPECT_EQ(addOn->editorOpened(nullptr, 1), E_NOTIMPL);
}

TEST(LFOAddOn, FindsTheWindowThatAScrollViewShows)
{
    const TComPtr<IGenericEditorPluginInterface> addOn = loadAddOn();
    ASSERT_TRUE(addOn);

    QScrollArea scrollView;
    HRESULT result = E_FAIL;
    // A scroll view with nothing in it is no error: null comes with S_OK.
    EXPECT_EQ(addOn->editorExtensions(&scrollView, &result), nullptr);
    EXPECT_EQ(result, S_OK);

    QWidget* window = addOn->createEditor(int(LFOEditor::UserLFO), nullptr);
    ASSERT_TRUE(window);
    IEditorExtensions* extensions = addOn->editorExtensions(window, nullptr);
    ASSERT_TRUE(extensions);
    // The scroll area now owns the window and deletes it. It was declared after addOn, so it is
    // destroyed first, while the add-on is still held.
    scrollView.setWidget(window);
    EXPECT_EQ(addOn->editorExtensions(&scrollView, nullptr), extensions);
}

} // namespace
