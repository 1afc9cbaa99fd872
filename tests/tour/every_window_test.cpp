/*
 * Puts each window that parameterWindows() lists through three tests, each with an EditorRig of
 * its own. The first steps through the parameters that others depend on and compares the window's
 * controls before and after a forced update. The second expects silence on opening, then moves the
 * visible controls by keyboard, checks that the module follows, and compares the stored voice with
 * the module's edit buffer. The third opens the window on a voice of arbitrary bytes and expects
 * silence again. Values that a test changes are put back before the next control or source gets
 * its turn, since one parameter can hide the controls of another.
 */
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"
#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <QTest>
#include <gmock/gmock.h>

#include <random>

namespace {

/// Changes the control's value with the keyboard, whichever way it can go. False when it has nowhere to go.
bool operate(QWidget& control, const TMemProxy& proxy)
{
    const int before = proxy.parameterValue();
    // A CPopup is an abstract button too, but its choice moves with the arrow keys, so it is kept
    // out of the Space case.
    const bool isButton = qobject_cast<QAbstractButton*>(&control) && !qobject_cast<CPopup*>(&control);
    // At one end of the range the first arrow key changes nothing and the other gets its turn. The
    // loop stops at the first change, or the second key would undo it.
    for (const Qt::Key key : isButton ? QList{Qt::Key_Space} : QList{Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(&control, key);
        if (proxy.parameterValue() != before)
            return true;
    }
    return false;
}

// Moves one control and compares editor and module. A failed ASSERT leaves just this function, so
// the caller goes on with the next control.
void checkControl(EditorRig& rig, QWidget& control, TMemProxy& proxy)
{
    SCOPED_TRACE((control.objectName() + ' ' + proxy.namedAddress()).toStdString());
    // A visible control whose parameter is unused is accepted only if its proxy opts out of being
    // hidden.
    ASSERT_TRUE(proxy.isParameterUsable() || proxy.disableAutoHide());
    EXPECT_FALSE(control.accessibleName().isEmpty());

    const auto* radio = qobject_cast<CRadioButton*>(&control);
    // These have nothing to move: Space on a checked radio button leaves it checked, and a range
    // whose ends are equal holds one value.
    if (!proxy.isParameterUsable() || !control.isEnabled() || proxy.disabledUI() ||
        (radio && radio->isChecked()) || proxy.parameterMinimum() == proxy.parameterMaximum())
        return;

    const zeph::Address address{proxy.address().high, proxy.address().mid, proxy.address().low};
    const int before = rig.value(address);
    const std::optional<int> moduleBefore = rig.module().value(address);
    ASSERT_TRUE(moduleBefore);
    ASSERT_TRUE(operate(control, proxy));
    // Contains, not equality, because one key press may change further parameters as well.
    EXPECT_THAT(rig.takeParameterChanges(), testing::Contains(address));
    EXPECT_NE(rig.module().value(address), moduleBefore);

    // A type or a switch may have hidden controls that are still to come.
    rig.setValue(address, before);
    // Drops what the restoring sent, so that it is not taken for the work of the next control.
    rig.takeSent();
}

class EveryWindow : public testing::TestWithParam<TourStop> {};

/// What the window's parameter controls show, one line each.
QStringList shown(const QWidget& window)
{
    QStringList lines;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const auto* proxy = dynamic_cast<ParameterControl*>(control);
        if (!proxy || !proxy->isConnected())
            continue;
        // isHidden() tells whether the control itself was hidden, while isVisible() would also be
        // false for controls on a tab page that is not in front.
        QString line = control->objectName() + (control->isHidden() ? " hidden" : " shown");
        // A slider adds its range and value, such as " 0..127 64", so a range that was not
        // refreshed shows up even when the value stays the same.
        if (const auto* slider = qobject_cast<QAbstractSlider*>(control))
            line += QString::asprintf(" %d..%d %d", slider->minimum(), slider->maximum(), slider->value());
        // The whole list of labels is included, since a source can change the texts behind an
        // unchanged current one.
        if (const auto* popup = qobject_cast<CPopup*>(control))
            line += " " + popup->currentText() + " [" + popup->labels().join('|') + ']';
        lines << line;
    }
    return lines;
}

/// Parameters that decide whether others are used, and what their ranges and texts are.
struct Source {
    const char* address;
    /// Elements and keys: the window's own, else index 0.
    bool indexed = false;
};

// Banks 3 and 4 have tables of their own; any other number gets the normal voice's.
std::vector<Source> sourcesOf(int bank)
{
    switch (bank) {
    case 3:
        return {{"FEkDrumKeyEQ/kDrmKeyEQType", true},
                {"FEkDrumKey/kDrmKeyWaveType", true},
                {"00kDrumCommonExtra/kDrmComVoiceMainCategory"},
                {"00kDrumCommonInsA/kDrmInsAType"},
                {"00kDrumCommonInsB/kDrmInsBType"},
                {"00kDrumCommonReverb/kDrmRevType"},
                {"00kDrumCommonChorus/kDrmChoType"}};
    case 4:
        return {{"00kPluginNative/kPlgNtvPluginBoardType"}, {"00kPluginCommonExtra/kPlgComVoiceMainCategory"},
                {"00kPluginCommonInsA/kPlgInsAType"},       {"00kPluginCommonInsB/kPlgInsBType"},
                {"00kPluginCommonReverb/kPlgRevType"},      {"00kPluginCommonChorus/kPlgChoType"}};
    default:
        return {{"00kNormalCommonLFO/kNrmComLFOTempoSync"},
                {"FEkNormalCommonLFO/kNrmComUserWaveTotalStep"},
                {"00kNormalCommon/kNrmComMicroTuningScale"},
                {"00kNormalCommonExtra/kNrmComVoiceMainCategory"},
                {"00kNormalCommonInsA/kNrmInsAType"},
                {"00kNormalCommonInsB/kNrmInsBType"},
                {"00kNormalCommonReverb/kNrmRevType"},
                {"00kNormalCommonChorus/kNrmChoType"},
                {"00kNormalCommonExtra/kNrmComARPType"},
                {"FEkNormalElementEQ/kNrmElmEQType", true},
                {"FEkNormalElementFilter/kNrmElmFilterType", true},
                {"FEkNormalElement/kNrmElmKeyOnDelayTempoSync", true}};
    }
}

/// A few values across the parameter's range, ending with the one it had.
std::vector<int> valuesToTry(const CSimpleNotifier& source)
{
    const int minimum = source.parameterMinimum();
    const int maximum = source.parameterMaximum();
    std::vector<int> values;
    constexpr int kEveryValueUpTo = 12;
    constexpr int kMostSteps = 24;
    // A range of 0 to 5 is tried in full. For 0 to 127 the step is the larger of 7 and 127 / 24 =
    // 5, giving 0, 7, up to 126. For 0 to 1000 it is 41, which keeps the number of refreshes
    // small.
    const int step = maximum - minimum < kEveryValueUpTo ? 1 : std::max(7, (maximum - minimum) / kMostSteps);
    for (int value = minimum; value <= maximum; value += step)
        values.push_back(value);
    // The steps can miss the upper end, as 126 + 7 does with 127. A repeated value does no harm.
    values.push_back(maximum);
    // Ending with the original value puts the source back before the next one is tried.
    values.push_back(source.getValue());
    return values;
}

} // namespace

// Whatever another parameter decides of a control (whether it is used, its range, its texts) is shown as
// soon as that parameter changes: a full refresh afterwards changes nothing.
TEST_P(EveryWindow, ControlsFollowTheParametersThatTheyDependOn)
{
    const TourStop& stop = GetParam();
    EditorRig rig;
    rig.editVoice(stop.bank, stop.voice);
    QWidget* window = rig.open(stop.editor);
    ASSERT_TRUE(window);
    // The detail dialogs up to Element4 belong to an element as well, so they need its index too.
    const bool elementWindow = stop.editor.addOn == NormalElementAddOnId ||
                               (stop.editor.addOn == DetailDialogsAddOnId &&
                                stop.editor.index <= static_cast<int>(DetailEditor::Element4));
    // Window indices of elements start at 1 and parameter indices at 0, so index 4 becomes 3. A
    // drum window follows the key that is current in the editor.
    const int index = stop.bank == 3  ? rig.voices().getCurrDrumKeyChannel()
                      : elementWindow ? stop.editor.index - 1
                                      : 0;
    for (const Source& source : sourcesOf(stop.bank)) {
        // The callback is empty because the notifier serves here just to read the range and to set
        // values.
        auto* notifier =
            CSimpleNotifier::watch(rig.api(), window, source.address, source.indexed ? index : 0, [] {});
        ASSERT_TRUE(notifier->isConnected()) << source.address;
        for (const int value : valuesToTry(*notifier)) {
            SCOPED_TRACE(source.address + QString(" = %1").arg(value).toStdString());
            notifier->setValue(value);
            // Taken right after setValue(), without running the event loop, so a control that
            // catches up later counts as stale.
            const QStringList before = shown(*window);
            rig.api().MAPI_forceRecursiveUpdate(window);
            EXPECT_EQ(before, shown(*window));
        }
        delete notifier;
    }
}

TEST_P(EveryWindow, OpensQuietlyAndEditsTheModule)
{
    const TourStop& stop = GetParam();
    EditorRig rig;
    rig.editVoice(stop.bank, stop.voice);
    // Saving first gives isDirty() a clean start; otherwise the check after the opening could not
    // tell what the window did.
    ASSERT_TRUE(rig.session().save());

    QWidget* window = rig.open(stop.editor);
    ASSERT_TRUE(window);
    // The visitor is empty because going through the tabs is itself the act under test.
    forEachTab(*window, [](const QString&) {});
    EXPECT_THAT(rig.takeParameterChanges(), testing::IsEmpty());
    EXPECT_FALSE(rig.voices().isEditBufferDirty());
    EXPECT_FALSE(rig.session().isDirty());

    int checked = 0;
    forEachTab(*window, [&](const QString&) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            auto* proxy = dynamic_cast<ParameterControl*>(control);
            // Visibility is asked when the control's turn comes, which leaves out the pages of
            // other tabs and controls that are hidden at that moment.
            if (proxy && control->isVisible() && !proxy->namedAddress().isEmpty()) {
                checkControl(rig, *control, *proxy);
                ++checked;
            }
        }
    });
    // Without this a window in which no control was found would pass.
    EXPECT_GT(checked, 0);

    ASSERT_TRUE(rig.voices().storeEditBuffer(short(stop.bank), 1));
    // Both records are compared as hex text, so that a failure prints readable bytes.
    EXPECT_EQ(toHex(rig.storedRecord(stop.bank, 1)),
              toHex(rig.module().editBuffer(rig.module().currentKind()).record()));
}

// A damaged library, or a program that puts bytes of its own on the clipboard under the voices' type, brings
// values beyond every range and table. The window shows them without telling the module anything and
// without taking the voice for edited.
TEST_P(EveryWindow, ShowsAVoiceOfArbitraryBytesQuietly)
{
    const TourStop& stop = GetParam();
    EditorRig rig;
    QByteArray blob;
    ASSERT_TRUE(rig.voices().getVoiceData(short(stop.bank), 0, 0, blob));
    // The seed is the bank number, so each run gives a bank the same bytes and a failure can be
    // repeated.
    std::mt19937 random(unsigned(stop.bank));
    for (const bool allHigh : {false, true}) {
        SCOPED_TRACE(allHigh ? "every byte FF" : "arbitrary bytes");
        // The first four bytes of the blob stay as they were; the rest is overwritten.
        for (qsizetype i = 4; i < blob.size(); ++i)
            blob[i] = char(allHigh ? 0xFF : random());
        rig.voices().setVoiceData(short(stop.bank), 0, blob);
        rig.voices().loadToEditBuffer(short(stop.bank), 0, false);
        settle();
        // Noted after the voice was replaced and loaded, so that the comparison below judges the
        // window alone.
        const bool projectModified = rig.session().isDirty();

        QWidget* window = rig.open(stop.editor);
        ASSERT_TRUE(window);
        // grab() paints each tab, which takes the drawing code through the odd values too; the
        // picture itself is not needed.
        forEachTab(*window, [&](const QString&) { window->grab(); });
        EXPECT_THAT(rig.takeParameterChanges(), testing::IsEmpty());
        EXPECT_FALSE(rig.voices().isEditBufferDirty());
        EXPECT_EQ(rig.session().isDirty(), projectModified);
    }
}

// The stop's name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, EveryWindow, testing::ValuesIn(parameterWindows()),
                         [](const auto& stop) { return stop.param.name; });
