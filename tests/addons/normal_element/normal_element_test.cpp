/*
 * Tests the element window as a whole in the running editor: opening it, the dialogs it asks for,
 * and how it follows a loaded voice and compare mode. One test also takes the add-on from the
 * services and has it create windows directly, for numbers that name no element. Many checks
 * expect silence, so the messages sent so far are dropped just before the gesture that must send
 * nothing.
 */
#include "contracts/add_on.h"
#include "platform/widgets/widgets.h"
#include "tests/addons/normal_element/element_test.h"

#include <QListWidget>

using ElementWindow = ElementTest;

TEST_F(ElementWindow, OpensOnceAndAsksForTheDialogsOfItsElement)
{
    EXPECT_EQ(m_window->windowTitle(), "Normal Element 3");
    EXPECT_EQ(m_window->maximumSize(), QSize(487, 359));
    // Asking again must return the window that is already there, not a second one.
    EXPECT_EQ(m_rig.open(NormalElementEditor::Element3), m_window);

    auto& wave = child<QLabel>(m_window, "waveSelectorHotspot");
    QString chosen;
    m_rig.takeSent();
    // The handler has to be in place before the click, since the click opens the dialog that it
    // answers. Moving down one row makes sure that OK chooses another wave.
    m_rig.dialogs().expect("Wave", [&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        QTest::keyClick(list, Qt::Key_Down);
        chosen = list->currentItem()->text();
        pressButton(dialog, "OK");
    });
    QTest::mouseClick(&wave, Qt::LeftButton);
    EXPECT_THAT(m_rig.takeParameterChanges(), testing::Contains(zeph::Address{0x41, kIndex, 0x03}));
    // Every string contains the empty one, so an empty label has to be ruled out separately.
    EXPECT_TRUE(!wave.text().isEmpty() && chosen.contains(wave.text()));

    child<QAbstractButton>(m_window, "detailButton").click();
    EXPECT_TRUE(m_rig.find(DetailEditor::Element3));
}

TEST_F(ElementWindow, ANumberBeyondTheElementsGivesAWindowThatEditsNothing)
{
    IGenericEditorPluginInterface* addOn = nullptr;
    ASSERT_EQ(m_rig.services().findAddOn(NormalElementAddOnId, &addOn), S_OK);
    // One number on either side of the four elements.
    for (const int id : {0, 5}) {
        HRESULT result = E_FAIL;
        const std::unique_ptr<QWidget> other(addOn->createEditor(id, &result));
        EXPECT_EQ(result, S_OK) << id;
        ASSERT_NE(other, nullptr) << id;
        // The two windows have one meta-object, so an unusable number still gives the same class
        // of window.
        EXPECT_EQ(other->metaObject(), m_window->metaObject()) << id;
        // Connected to the running editor's memory, as a regular window is; without this the
        // silence below would prove nothing.
        addOn->editorExtensions(other.get(), nullptr)->setMemAPI(&m_rig.api());
        m_rig.takeSent();
        child<CDial>(other.get(), "pitchDial").setValue(1);
        EXPECT_THAT(m_rig.takeParameterChanges(), testing::IsEmpty()) << id;
        // Nor does its wave selector open a dialog, where the number before the first wave list is the
        // plug-in phrase list's.
        QStringList opened;
        // Rejects whatever opens, so that a dialog cannot hold up the test, and keeps its title
        // for the check.
        m_rig.dialogs().setFallback([&](QDialog& dialog) {
            opened << dialog.windowTitle();
            dialog.reject();
        });
        QTest::mouseClick(&child<QLabel>(other.get(), "waveSelectorHotspot"), Qt::LeftButton);
        EXPECT_THAT(opened, testing::IsEmpty()) << id;
        // The handler refers to the local list, so it must go before the list does.
        m_rig.dialogs().setFallback({});
    }
}

TEST_F(ElementWindow, FollowsALoadedVoice)
{
    zeph::Voice voice(zeph::Kind::Normal);
    voice.setValue(kFilterType, 16);
    voice.setValue(kDistance, 9);
    m_rig.editVoice(voice);
    ASSERT_EQ(m_rig.find(NormalElementEditor::Element3), m_window);
    // Type 16 has four handles, and the last one's horizontal value is the distance.
    ASSERT_EQ(graph("filter_edit").pointCount(), 4);
    EXPECT_EQ(graph("filter_edit").points().back().xValue, 9);
}

TEST_F(ElementWindow, ComparingGreysTheCurvesAndLocksEverything)
{
    CGraphEdit& filter = graph("filter_edit");
    const QWidget& wave = child(m_window, "waveSelectorHotspot");
    // Takes the curve at x 30, level with the first handle. The position is worked out at each
    // call, since comparing may move the handle.
    const auto curveColour = [&] { return colourAt(filter, {30, filter.placedPoints().front().py}); };
    set({{kGain, 100}});

    m_rig.voices().setCompareMode(true);
    settle();
    m_rig.takeSent();
    EXPECT_EQ(curveColour(), QColor(128, 128, 128));
    EXPECT_FALSE(wave.isEnabled());
    // Pointer and keys are tried on the graph, and the keys on a knob: none of them may send
    // anything.
    drag(filter, 1, {-5, -5});
    QTest::keyClick(&filter, Qt::Key_Up);
    QTest::keyClick(&child(m_window, "pitchDial"), Qt::Key_Up);
    EXPECT_THAT(m_rig.takeSent(), testing::IsEmpty());

    m_rig.voices().setCompareMode(false);
    EXPECT_EQ(curveColour(), QColor(0, 255, 255));
    // The gain set before comparing is back.
    EXPECT_EQ(filter.points().front().yValue, 100);
    EXPECT_TRUE(wave.isEnabled());
}

namespace {

// Controls and graphs stand where the form's table puts them.
TEST_F(ElementWindow, ControlsStandAtTheirPlaces)
{
    const std::pair<const char*, QRect> places[] = {
        {"pitchDial", {176, 63, 26, 26}},
        {"amplitudeDisplay", {314, 69, 24, 13}},
        {"waveTypePulldown", {92, 47, 38, 14}},
        {"lfoSpeedSlider", {93, 65, 38, 14}},
        {"keyOnDelaySlider", {92, 101, 38, 14}},
        {"detailButton", {436, 106, 40, 11}},
        {"filterTypePulldown", {247, 132, 65, 14}},
        {"eqTypePulldown", {409, 132, 65, 14}},
        {"waveSelectorHotspot", {38, 151, 114, 19}},
        {"note_vel_limit", {39, 177, 112, 51}},
        {"filter_edit", {171, 152, 142, 74}},
        {"amp_env_edit", {332, 272, 142, 74}},
    };
    // A geometry is relative to the widget's direct parent, so moving a whole group does not show
    // here.
    for (const auto& [name, rect] : places)
        EXPECT_EQ(child(m_window, name).geometry(), rect) << name;
}

} // namespace
