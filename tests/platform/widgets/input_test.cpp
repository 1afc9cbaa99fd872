#include "platform/widgets/widgets.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

void dragAlong(QWidget& widget, const QList<QPoint>& path)
{
    QTest::mousePress(&widget, Qt::LeftButton, {}, path.first());
    for (const QPointF point : path) {
        QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&widget, &move);
    }
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, path.last());
}

void turnWheel(QWidget& widget, int angle)
{
    QWheelEvent event({1, 1}, {1, 1}, {}, {0, angle}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

/// One event of a wheel or touch pad: its angle, its pixels and whether the desktop inverts it.
struct Turn {
    QPoint angle;
    QPoint pixels{};
    bool inverted = false;
    Qt::ScrollPhase phase = Qt::NoScrollPhase;
};

void turnWheel(QWidget& widget, const Turn& turn, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent event({1, 1}, {1, 1}, turn.pixels, turn.angle, Qt::NoButton, modifiers, turn.phase,
                      turn.inverted);
    QCoreApplication::sendEvent(&widget, &event);
}

QList<Turn> repeated(const Turn& turn, int times)
{
    return QList<Turn>(times, turn);
}

QListWidget& openList(CPopup& popup)
{
    popup.click();
    return *QApplication::activePopupWidget()->findChild<QListWidget*>();
}

TEST(Dial, TurnsFromWhereItWasInEitherMode)
{
    CDial dial;
    dial.resize(26, 26);
    dial.setRange(0, 270);
    dial.setValue(100);
    dragAlong(dial, {{23, 13}});
    EXPECT_EQ(dial.value(), 100);
    dragAlong(dial, {{13, 3}, {23, 13}});
    EXPECT_EQ(dial.value(), 190);
    dragAlong(dial, {{23, 13}, {13, 23}, {3, 13}});
    EXPECT_EQ(dial.value(), 270) << "turning past the end does not wrap round";

    CDial::setVerticalMode(true);
    dragAlong(dial, {{13, 13}, {13, 93}});
    EXPECT_EQ(dial.value(), 135);
}

TEST(TextSlider, StepsByClickAndWheelAndFollowsADrag)
{
    CTextSlider field;
    field.resize(40, 15);
    field.setValue(50);
    dragAlong(field, {{30, 7}});
    EXPECT_EQ(field.value(), 51);
    dragAlong(field, {{5, 7}});
    EXPECT_EQ(field.value(), 50);
    dragAlong(field, {{30, 7}, {30, -13}});
    EXPECT_EQ(field.valueText(), "60");
    for (const int angle : {120, 60, 60})
        turnWheel(field, angle);
    EXPECT_EQ(field.value(), 62);
}

// Whatever the wheel, whole notches add up to whole steps, a part of a notch is neither lost nor made a whole
// step, turning back steps back at once, and a sideways wheel steps as well.
TEST(Wheel, EveryKindOfWheelStepsByItsWholeNotches)
{
    const Turn up{{0, 120}};
    const Turn down{{0, -120}};
    const struct {
        const char* wheel;
        QList<Turn> turns;
        int steps;
    } cases[] = {
        {"notched", {up, up, down, up}, 2},
        {"eighths of a notch", repeated({{0, 15}}, 16), 2},
        {"single units", repeated({{0, 1}}, 1000), 8},
        {"units of 8, then back", repeated({{0, 8}}, 29) + repeated({{0, -8}}, 15), 0},
        {"a part up, then a notch down", repeated({{0, 15}}, 7) << down, -1},
        {"a part down, then a notch up", repeated({{0, -40}}, 2) << up, 1},
        {"to the right and left", {{{-120, 0}}, {{-120, 0}}, {{120, 0}}}, 1},
        {"mostly sideways", {{{-120, 30}}, {{-120, -30}}}, 2},
        {"inverted by the desktop", {{{0, -120}, {}, true}, {{120, 0}, {}, true}}, 2},
        {"a touch pad", repeated({{0, 24}, {0, 12}, false, Qt::ScrollUpdate}, 10), 2},
        {"pixels alone", {{{}, {0, 40}, false, Qt::ScrollBegin}, {{}, {0, 40}, false, Qt::ScrollEnd}}, 0},
        {"momentum", repeated({{0, 30}, {0, 15}, false, Qt::ScrollMomentum}, 9), 2},
    };
    for (const auto& [wheel, turns, steps] : cases) {
        CTextSlider field;
        field.setValue(50);
        for (const Turn& turn : turns)
            turnWheel(field, turn);
        EXPECT_EQ(field.value(), 50 + steps) << wheel;
    }

    CTextSlider field;
    field.setValue(125);
    turnWheel(field, {{0, 5 * 120}});
    turnWheel(field, up);
    turnWheel(field, down);
    EXPECT_EQ(field.value(), 126) << "nothing is kept past an end";
    turnWheel(field, {{0, -120 * 3}}, Qt::ControlModifier);
    EXPECT_EQ(field.value(), 96);

    // A pop-up's list goes down as the wheel turns down, and on to the next item as it turns to the right.
    CPopup popup;
    popup.setLabels("A;B;C;D;");
    popup.setSelection(1);
    for (const Turn& turn : {up, up, down, Turn{{-120, 0}}, Turn{{-15, 0}}})
        turnWheel(popup, turn);
    EXPECT_EQ(popup.currentText(), "C");
}

// The wheel or a key may move a control while the mouse holds it; the drag goes on from there.
TEST(Drag, GoesOnFromWhereTheWheelOrAKeyMovedTheValue)
{
    CDial dial;
    CTextSlider field;
    CFader fader;
    // Where each is held, and a move that leaves a drag where it was.
    const struct {
        QAbstractSlider& control;
        QPoint grip;
        QPoint move;
    } controls[] = {{dial, {13, 3}, {}}, {field, {20, 7}, {4, 0}}, {fader, {27, 8}, {}}};
    for (const auto& [control, grip, move] : controls) {
        SCOPED_TRACE(control.metaObject()->className());
        control.resize(55, 26);
        control.setValue(63);
        QTest::mousePress(&control, Qt::LeftButton, {}, grip);
        turnWheel(control, {{0, -20 * 120}});
        EXPECT_EQ(control.value(), 43);
        QTest::keyClick(&control, Qt::Key_Down);
        EXPECT_EQ(control.value(), 42);
        const QPointF to = grip + move;
        QMouseEvent moved(QEvent::MouseMove, to, to, Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&control, &moved);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, to.toPoint());
        EXPECT_EQ(control.value(), 42);
    }
}

TEST(Fader, JumpsToAPressBesideTheThumbAndReachesBothEnds)
{
    CFader fader;
    fader.resize(55, 16);
    dragAlong(fader, {{27, 8}});
    EXPECT_NEAR(fader.value(), 63, 2);
    dragAlong(fader, {{27, 8}, {200, 8}});
    EXPECT_EQ(fader.value(), 127);
    dragAlong(fader, {{51, 8}, {-90, 8}});
    EXPECT_EQ(fader.value(), 0);
}

TEST(Popup, ASortedListReportsTheItemNotTheRowAndAlsoARepeatedPick)
{
    CPopup popup;
    popup.setLabels("100;9;32;");
    popup.setSorted(true);
    popup.show();
    QSignalSpy picked(&popup, &CPopup::selectionChanged);
    popup.setSelection(0);
    EXPECT_TRUE(picked.isEmpty());

    QListWidget& list = openList(popup);
    EXPECT_EQ(list.currentRow(), 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_EQ(popup.currentText(), "9");
    QTest::keyClick(&openList(popup), Qt::Key_Return);
    QTest::keyClick(&openList(popup), Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    QTest::keyClick(&popup, Qt::Key_Down);
    EXPECT_EQ(picked, (QList<QVariantList>{{1}, {1}, {2}}));
}

TEST(Popup, LaysOutItsColumnsAndStaysOnTheScreen)
{
    CPopup popup;
    popup.show();
    for (const auto& [count, columns] : {std::pair{21, 7}, std::pair{128, 1}}) {
        popup.setLabels(QString("Item;").repeated(count));
        popup.setColumnsCount(columns);
        QListWidget& list = openList(popup);
        EXPECT_TRUE(popup.screen()->availableGeometry().contains(list.window()->geometry()));
        EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(count - 1))));
        if (columns > 1) {
            EXPECT_EQ(list.visualItemRect(list.item(count / columns)).top(), 0);
        }
        list.window()->close();
    }
}

TEST(HotspotLabel, AnswersItsButtonsInsideItsHotSpot)
{
    CHotspotLabel label;
    label.resize(100, 14);
    label.setHotSpot({0, 0, 82, 34});
    label.setHotButtons(Qt::LeftButton | Qt::RightButton);
    QSignalSpy clicks(&label, &CHotspotLabel::hotspotClicked);
    QTest::mouseClick(&label, Qt::MiddleButton, {}, {10, 5});
    QTest::mouseClick(&label, Qt::LeftButton, {}, {90, 5});
    dragAlong(label, {{10, 5}, {10, 40}});
    EXPECT_EQ(clicks.size(), 0);
    QTest::mouseClick(&label, Qt::RightButton, {}, {10, 5});
    QTest::keyClick(&label, Qt::Key_Space);
    EXPECT_EQ(clicks.size(), 2);
}

TEST(LabelDisplay, OffersAnElidedTextAsItsToolTip)
{
    CLabelDisplay label;
    label.resize(40, 14);
    for (const auto& [text, tip] :
         {std::pair{"A text far too long", "A text far too long"}, std::pair{"Fits", ""}}) {
        label.setText(text);
        label.grab();
        EXPECT_EQ(label.toolTip(), tip);
    }
}

TEST(GroupFrame, PaintsEachPartAloneAsItsWholePaintShowsIt)
{
    CGroupFrame group("Filter");
    group.resize(160, 90);
    QImage whole(group.size(), QImage::Format_ARGB32);
    whole.fill(Qt::magenta);
    group.render(&whole);
    const QRect inside = theme::groupInterior(group.rect());
    // The inside, an edge, and a part of the title.
    for (const QRect part : {inside.adjusted(10, 10, -10, -10), QRect(0, 40, 12, 12), QRect(20, 2, 30, 8)}) {
        QImage image(part.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        group.render(&image, {}, QRegion(part));
        EXPECT_EQ(image, whole.copy(part)) << part.x() << ',' << part.y();
    }
}

} // namespace

// Setting the colour that a widget's palette has already leaves the palette alone; anything else sets both
// text roles in every group again, a group that was changed meanwhile included.
TEST(TextColour, IsSetOnlyWhereThePaletteLacksIt)
{
    QWidget widget;
    const auto textOf = [&](QPalette::ColorGroup group, QPalette::ColorRole role) {
        return widget.palette().color(group, role);
    };
    setTextColor(widget, Qt::cyan);
    const qint64 set = widget.palette().cacheKey();
    setTextColor(widget, Qt::cyan);
    EXPECT_EQ(widget.palette().cacheKey(), set);

    QPalette changed = widget.palette();
    changed.setColor(QPalette::Disabled, QPalette::Text, Qt::red);
    widget.setPalette(changed);
    setTextColor(widget, Qt::cyan);
    EXPECT_EQ(textOf(QPalette::Disabled, QPalette::Text), QColor(Qt::cyan));

    setTextColor(widget, Qt::gray);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(textOf(group, QPalette::WindowText), QColor(Qt::gray));
        EXPECT_EQ(textOf(group, QPalette::Text), QColor(Qt::gray));
    }
}

// Widgets that are given the same colour share its brush, but a colour is never taken for one that only
// looks like it: each widget shows exactly the colour it was given, in the notation it was given in.
TEST(TextColour, EachWidgetKeepsTheColourItWasGiven)
{
    const QColor given[] = {QColor(Qt::cyan), QColor::fromHsv(180, 255, 255), QColor(0, 255, 255, 128),
                            QColor(Qt::cyan)};
    std::vector<std::unique_ptr<QWidget>> widgets;
    for (const QColor& colour : given) {
        setTextColor(*widgets.emplace_back(std::make_unique<QWidget>()), colour);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const QColor shown = widgets[i]->palette().color(QPalette::Disabled, QPalette::Text);
            EXPECT_EQ(shown, given[i]) << i;
            EXPECT_EQ(shown.spec(), given[i].spec()) << i;
        }
    }
}

// Widgets whose palettes differ only outside the text roles, given the same colour one after the other, each
// keep their own other colours; a child that had only its text colour set still follows its parent's later
// changes of the other roles.
TEST(TextColour, EachWidgetKeepsItsOtherColours)
{
    const QColor grounds[] = {Qt::darkBlue, Qt::darkRed, Qt::darkBlue};
    QWidget parent;
    std::vector<QWidget*> widgets;
    for (const QColor& ground : grounds) {
        auto* widget = widgets.emplace_back(new QWidget(&parent));
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, ground);
        widget->setPalette(palette);
        setTextColor(*widget, Qt::cyan);
    }
    auto* plain = new QWidget(&parent);
    setTextColor(*plain, Qt::cyan);
    for (std::size_t i = 0; i < std::size(grounds); ++i) {
        EXPECT_EQ(widgets[i]->palette().color(QPalette::Window), grounds[i]) << i;
        EXPECT_EQ(widgets[i]->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::cyan)) << i;
    }

    QPalette changed = parent.palette();
    changed.setColor(QPalette::Window, Qt::darkGreen);
    changed.setColor(QPalette::Base, Qt::yellow);
    changed.setColor(QPalette::WindowText, Qt::magenta);
    parent.setPalette(changed);
    EXPECT_EQ(plain->palette().color(QPalette::Window), QColor(Qt::darkGreen));
    EXPECT_EQ(plain->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), QColor(Qt::cyan));
    EXPECT_EQ(widgets[1]->palette().color(QPalette::Window), QColor(Qt::darkRed));
    EXPECT_EQ(widgets[1]->palette().color(QPalette::Base), QColor(Qt::yellow));
}

// Two palettes alike in every brush, one of which sets a role itself: the one that sets it keeps it, and the
// other goes on following its parent there. A disabled widget keeps showing its disabled colours.
TEST(TextColour, AWidgetThatSetsARoleItselfKeepsItWhileAnEqualOneFollowsItsParent)
{
    QWidget parent;
    auto* explicitWindow = new QWidget(&parent);
    QPalette palette = explicitWindow->palette();
    palette.setColor(QPalette::Window, parent.palette().color(QPalette::Window));
    explicitWindow->setPalette(palette);
    auto* plain = new QWidget(&parent);
    ASSERT_TRUE(explicitWindow->palette() == plain->palette());
    setTextColor(*explicitWindow, Qt::cyan);
    setTextColor(*plain, Qt::cyan);

    QPalette changed = parent.palette();
    changed.setColor(QPalette::Window, Qt::darkGreen);
    parent.setPalette(changed);
    EXPECT_EQ(plain->palette().color(QPalette::Window), QColor(Qt::darkGreen));
    EXPECT_NE(explicitWindow->palette().color(QPalette::Window), QColor(Qt::darkGreen));
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), QColor(Qt::cyan));

    auto* disabled = new QWidget(&parent);
    disabled->setEnabled(false);
    setTextColor(*disabled, Qt::cyan);
    EXPECT_EQ(disabled->palette().currentColorGroup(), QPalette::Disabled);
}
