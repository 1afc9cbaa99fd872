/*
 * Checks widgets that are bound to core parameters by a named address. The fixture loads an edit
 * buffer, and bound() makes a widget, gives it its address and rebinds the panel, after which its
 * range, text and value come from the core. The tests then act on one widget, or write to the core
 * directly, and look at the other widgets on the same address, the messages sent and the edit
 * buffer.
 */
#include "platform/widgets/widgets.h"
#include "tests/support/core_rig.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr char kTempo[] = "00kNormalCommonExtra/kNrmComARPTempo";
constexpr char kVolume[] = "00kNormalCommon/kNrmComVolume";
constexpr char kElementSwitch[] = "00kNormalElement/kNrmElmAssign";
constexpr char kInsertion[] = "00kNormalElement/kNrmElmInsEffSwitch";

class BoundControls : public testing::Test {
protected:
    BoundControls() { rig.data().loadToEditBuffer(0, 0, false); }

    // The panel owns the widget, so the reference holds until the fixture ends. The address is set
    // before the rebind so that the rebind finds it.
    template <typename Widget>
    Widget& bound(const QString& address)
    {
        auto* widget = new Widget(&panel);
        widget->setNamedAddress(address);
        rig.api().MAPI_rebindProxies(&panel, 0);
        return *widget;
    }

    void write(const TMemProxy& proxy, int value)
    {
        rig.setValue(proxy.address().high, proxy.address().mid, proxy.address().low, value);
    }

    // Declared before the panel, so the panel and its widgets are destroyed first, while the core
    // still exists.
    CoreRig rig;
    QWidget panel;
};

TEST_F(BoundControls, TakeRangeAndTextFromTheCoreAndFollowEachOtherWithOneWrite)
{
    // Drops what was sent while the buffer loaded, so that the count below covers the binding
    // alone.
    rig.port.takeSent();
    auto& dial = bound<CDial>(kTempo);
    auto& field = bound<CTextSlider>(kTempo);
    auto& fader = bound<CFader>(kTempo);
    auto& popup = bound<CPopup>(kTempo);
    QSignalSpy picked(&popup, &CPopup::selectionChanged);
    EXPECT_EQ(rig.port.sentCount(), 0U);
    EXPECT_FALSE(rig.data().isEditBufferDirty());
    ASSERT_GT(dial.maximum(), 127);
    ASSERT_GT(dial.minimum(), 0);

    QTest::keyClick(&dial, Qt::Key_End);
    EXPECT_EQ(rig.port.takeSent().size(), 1U);
    EXPECT_EQ(fader.value(), dial.maximum());
    EXPECT_EQ(field.valueText(), field.parameterText(dial.maximum()));
    EXPECT_EQ(popup.currentText(), field.valueText());
    EXPECT_TRUE(picked.isEmpty());

    // Items count from the minimum, so item 2 stands for minimum + 2. Unlike following the dial, a
    // pick emits selectionChanged.
    popup.pick(2);
    EXPECT_EQ(dial.value(), dial.minimum() + 2);
    EXPECT_EQ(picked.size(), 1);
}

TEST_F(BoundControls, TableDivisorAndMaximumShapeTextAndRange)
{
    auto& field = bound<CTextSlider>(kTempo);
    write(field, 123);
    EXPECT_EQ(field.valueText(), field.parameterText(123).trimmed());
    field.setTableId(IMemAPI::kParameterName);
    EXPECT_EQ(field.valueText(), field.parameterName().trimmed());
    field.setUseTableId(false);
    // 123 divided by 10 shows as 12, without the fraction.
    field.setRangeDiv(10);
    EXPECT_EQ(field.valueText(), "12");

    const int minimum = field.minimum();
    field.setMaxValue(minimum + 5);
    EXPECT_EQ(field.maximum(), minimum + 5);
    EXPECT_EQ(field.parameterValue(), 123) << "showing a value never writes it";
    // The field may already stand at the narrowed maximum, where End alone would change nothing,
    // so Home moves it away first.
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(&field, key);
    EXPECT_EQ(field.parameterValue(), minimum + 5);
    field.setMaxValue(100000);
    EXPECT_EQ(field.maximum(), field.parameterMaximum());
}

/// Counts the paint events of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int take() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_count += event->type() == QEvent::Paint;
        // Returning false lets the event go on, so the widget still paints.
        return false;
    }

private:
    int m_count = 0;
};

TEST_F(BoundControls, RepaintWhenTheirLookChangesAndOnlyThen)
{
    auto& field = bound<CTextSlider>(kTempo);
    panel.show();
    settle();
    PaintCount paints(field);
    field.forceUpdate();
    settle();
    EXPECT_EQ(paints.take(), 1);

    rig.data().NotifyAll();
    settle();
    EXPECT_EQ(paints.take(), 0) << "nothing changed";

    // The same value and range with another text.
    field.setTableId(IMemAPI::kParameterName);
    settle();
    EXPECT_EQ(paints.take(), 1);
    write(field, field.parameterValue() + 1);
    settle();
    EXPECT_EQ(paints.take(), 1);
}

TEST_F(BoundControls, TheParameterDrivesRadioButtonsAndSwitches)
{
    auto& a = bound<CRadioButton>(kInsertion);
    auto& b = bound<CRadioButton>(kInsertion);
    a.setOnValue(1);
    b.setOnValue(2);
    a.click();
    b.click();
    // Clicking the checked button again must leave it checked and the value at 2.
    b.click();
    EXPECT_EQ(a.parameterValue(), 2);
    EXPECT_TRUE(b.isChecked() && !a.isChecked());
    write(a, 0);
    EXPECT_FALSE(a.isChecked() || b.isChecked());

    auto& plain = bound<COnOffButton>(kElementSwitch);
    auto& inverted = bound<COnOffButton>(kElementSwitch);
    inverted.setInvertedLogic(true);
    write(plain, 0);
    EXPECT_TRUE(inverted.isOn() && !plain.isOn());
    // On means 0 for this button, so the click that turns it off writes 1.
    inverted.click();
    EXPECT_EQ(plain.parameterValue(), 1);
    EXPECT_TRUE(plain.isOn() && !inverted.isOn());
}

TEST_F(BoundControls, RefuseInputWhileComparing)
{
    auto& dial = bound<CDial>(kVolume);
    auto& button = bound<COnOffButton>(kElementSwitch);
    auto& popup = bound<CPopup>(kInsertion);
    auto& menu = bound<CPullDownMenu>(kInsertion);
    QSignalSpy picked(&popup, &CPopup::selectionChanged);
    dial.setValue(7);
    rig.data().setCompareMode(true);
    // Taken after compare mode is on, so that a difference can come only from the attempts below.
    const Bytes stored = rig.editBuffer();

    dial.setValue(9);
    button.click();
    popup.click();
    popup.pick(2);
    QTest::keyClick(&menu, Qt::Key_End);
    EXPECT_EQ(rig.editBuffer(), stored);
    EXPECT_EQ(dial.value(), dial.parameterValue());
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_FALSE(QApplication::activePopupWidget());

    // Leaving compare mode brings back the 7 set before it, not the refused 9.
    rig.data().setCompareMode(false);
    EXPECT_EQ(dial.value(), 7);
    // The same key now works: End selects the last item, and the popup on the same parameter
    // follows.
    QTest::keyClick(&menu, Qt::Key_End);
    EXPECT_EQ(popup.currentSelection(), 2);
}

TEST_F(BoundControls, HideWhileTheirParameterIsUnusable)
{
    auto& board = bound<CPopup>("00kPluginNative/kPlgNtvPluginBoardType");
    auto& voice = bound<CPopup>("00kPluginElement/kPlgElmVoiceNumber");
    panel.show();
    EXPECT_TRUE(voice.isHidden());
    board.pick(1);
    // Makes voice look again at whether its parameter can be used, now that the board has changed.
    voice.forceUpdate();
    EXPECT_FALSE(voice.isHidden());
}

} // namespace
