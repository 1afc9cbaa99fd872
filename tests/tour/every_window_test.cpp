#include "platform/widgets/widgets.h"
#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <QTest>
#include <gmock/gmock.h>

namespace {

/// Changes the control's value with the keyboard, whichever way it can go. False when it has nowhere to go.
bool operate(QWidget& control, const TMemProxy& proxy)
{
    const int before = proxy.parameterValue();
    const bool isButton = qobject_cast<QAbstractButton*>(&control) && !qobject_cast<CPopup*>(&control);
    for (const Qt::Key key : isButton ? QList{Qt::Key_Space} : QList{Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(&control, key);
        if (proxy.parameterValue() != before)
            return true;
    }
    return false;
}

void checkControl(EditorRig& rig, QWidget& control, TMemProxy& proxy)
{
    SCOPED_TRACE((control.objectName() + ' ' + proxy.namedAddress()).toStdString());
    ASSERT_TRUE(proxy.isParameterUsable() || proxy.disableAutoHide());
    EXPECT_FALSE(control.accessibleName().isEmpty());

    const auto* radio = qobject_cast<CRadioButton*>(&control);
    if (!proxy.isParameterUsable() || !control.isEnabled() || proxy.disabledUI() ||
        (radio && radio->isChecked()) || proxy.parameterMinimum() == proxy.parameterMaximum())
        return;

    const zeph::Address address{proxy.address().high, proxy.address().mid, proxy.address().low};
    const int before = rig.value(address);
    const std::optional<int> moduleBefore = rig.module().value(address);
    ASSERT_TRUE(moduleBefore);
    ASSERT_TRUE(operate(control, proxy));
    EXPECT_THAT(rig.takeParameterChanges(), testing::Contains(address));
    EXPECT_NE(rig.module().value(address), moduleBefore);

    // A type or a switch may have hidden controls that are still to come.
    rig.setValue(address, before);
    rig.takeSent();
}

class EveryWindow : public testing::TestWithParam<TourStop> {};

} // namespace

TEST_P(EveryWindow, OpensQuietlyAndEditsTheModule)
{
    const TourStop& stop = GetParam();
    EditorRig rig;
    rig.editVoice(stop.bank, stop.voice);
    ASSERT_TRUE(rig.session().save());

    QWidget* window = rig.open(stop.editor);
    ASSERT_TRUE(window);
    forEachTab(*window, [](const QString&) {});
    EXPECT_THAT(rig.takeParameterChanges(), testing::IsEmpty());
    EXPECT_FALSE(rig.voices().isEditBufferDirty());
    EXPECT_FALSE(rig.session().isDirty());

    int checked = 0;
    forEachTab(*window, [&](const QString&) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            auto* proxy = dynamic_cast<ParameterControl*>(control);
            if (proxy && control->isVisible() && !proxy->namedAddress().isEmpty()) {
                checkControl(rig, *control, *proxy);
                ++checked;
            }
        }
    });
    EXPECT_GT(checked, 0);

    ASSERT_TRUE(rig.voices().storeEditBuffer(short(stop.bank), 1));
    EXPECT_EQ(toHex(rig.storedRecord(stop.bank, 1)),
              toHex(rig.module().editBuffer(rig.module().currentKind()).record()));
}

INSTANTIATE_TEST_SUITE_P(, EveryWindow, testing::ValuesIn(parameterWindows()),
                         [](const auto& stop) { return stop.param.name; });
