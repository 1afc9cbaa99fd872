/*
 * Exercises the form helpers and form::Builder, which turns table rows into child widgets of a
 * panel. The tests build small panels by hand and then ask Qt what came out: which widget lies at
 * a point, where the Tab key leads, which palette and font a label ends up with. Several of them
 * show the panel first, because hit testing and focus are examined on a visible panel.
 */
#include "addons/common/forms/form_builder.h"
#include "addons/common/forms/form_helpers.h"
#include "platform/widgets/widgets.h"
#include "tests/support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using form::Kind;
using form::Side;

TEST(FormHelpers, LatinOneLettersAreRefusedAndAYenSignBecomesABackslash)
{
    // The yen sign is Latin-1 (0xA5) yet accepted, because isAsciiOnly() rewrites it in the
    // caller's string as a backslash before the verdict.
    QString yen = QStringLiteral("A\u00A5B");
    EXPECT_TRUE(isAsciiOnly(yen));
    EXPECT_EQ(yen, "A\\B");
    // The refused range is probed at both ends, 0x80 and 0xFF. Letters above it pass, as U+0100 in
    // the next list shows, so a true result does not mean that the string is pure ASCII.
    for (QString refused : {QStringLiteral("Caf\u00E9"), QStringLiteral("\u0080"), QStringLiteral("\u00FF")})
        EXPECT_FALSE(isAsciiOnly(refused));
    for (QString passed : {QStringLiteral("\u3042"), QStringLiteral("\u0100x"), QStringLiteral("~")})
        EXPECT_TRUE(isAsciiOnly(passed));
}

TEST(FormBuilder, ACaptionNamesItsControlAndHidesWithIt)
{
    QWidget panel;
    // The line break in the caption is for display only; the accessible name gets a space in its
    // place.
    QWidget* knob = form::Builder(panel).add({Kind::Dial, "level", {}, {40, 20, 26, 26}, "Output\nLevel"});
    const QWidget* caption = form::child(panel, "levelCaption");
    EXPECT_EQ(knob->accessibleName(), "Output Level");
    EXPECT_GT(caption->y(), knob->geometry().bottom());

    // The knob is hidden before the panel is ever shown, so the caption has to follow the knob's
    // own state and not merely its visibility on screen.
    knob->hide();
    panel.show();
    EXPECT_TRUE(caption->isHidden());
    knob->show();
    EXPECT_FALSE(caption->isHidden());
}

TEST(FormBuilder, BackdropsNeverCoverControlsAndTabFollowsTheTable)
{
    QWidget panel;
    form::Builder builder(panel);
    // A row with a parent is placed relative to that parent: "second" at (35, 0) inside "box" at
    // (0, 20) covers the panel from (35, 20) to (69, 32), which is why it is looked for at (40,
    // 25) below.
    builder.add({
        {Kind::Container, "box", {}, {0, 20, 70, 13}},
        {Kind::Dial, "first", {}, {100, 20, 26, 26}, "First"},
        {Kind::Switch, "lamp", {}, {130, 20, 10, 10}, "Lamp", Side::None, {.focusable = false}},
        {Kind::Radio, "second", {}, {35, 0, 35, 13}, "Second", Side::None, {.parent = "box"}},
    });
    // The group comes last and spans every control. Stacked in order of creation it would lie on
    // top and childAt() would find it instead of the controls.
    builder.addGroup({"Group", {0, 0, 200, 100}});
    panel.show();

    EXPECT_EQ(panel.childAt(110, 30)->objectName(), "first");
    EXPECT_EQ(panel.childAt(40, 25)->objectName(), "second");
    form::child(panel, "first")->setFocus();
    // "lamp" stands between the two in the table but is not focusable, so one Tab goes from
    // "first" straight to "second".
    QTest::keyClick(panel.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(panel.focusWidget()->objectName(), "second");
}

// Each stretch of a wire is filled in its own wire's colour, also where wires of other colours came first.
TEST(FormBuilder, AWireIsFilledInItsOwnColour)
{
    QWidget panel;
    form::Builder builder(panel);
    // The second entry is the same red as the first, but specified as HSV. QColor's comparison
    // includes the spec, so a fill reused from the first wire would be noticed. Red returns at the
    // end, after other colours have been used.
    const QColor colours[] = {Qt::red, QColor::fromHsv(0, 255, 255), Qt::green, Qt::red};
    for (int i = 0; i < int(std::size(colours)); ++i)
        builder.addWire(QPolygon({QPoint(10, 10 + 10 * i), QPoint(60, 10 + 10 * i), QPoint(60, 15 + 10 * i)}),
                        colours[i]);
    panel.resize(100, 100);
    panel.show();
    for (int i = 0; i < int(std::size(colours)); ++i) {
        // One point on each leg of the bent wire: for i = 0 the wire runs along y = 10 to x = 60
        // and then down to y = 15, so (30, 10) and (60, 13) are probed.
        for (const QPoint point : {QPoint(30, 10 + 10 * i), QPoint(60, 13 + 10 * i)}) {
            const QWidget* stretch = panel.childAt(point);
            ASSERT_NE(stretch, nullptr) << i;
            EXPECT_TRUE(stretch->autoFillBackground());
            EXPECT_EQ(stretch->palette().color(QPalette::Window), colours[i]) << i;
            EXPECT_EQ(stretch->palette().color(QPalette::Window).spec(), colours[i].spec()) << i;
        }
    }
}

// A text is made in its role's font and colour, keeps them when the panel's font changes, and still follows
// the panel's other colours.
TEST(FormBuilder, ATextKeepsItsRoleFontAndColourAndFollowsThePanelOtherwise)
{
    struct Case {
        theme::Font font;
        QColor colour;
        QString shown;
    };
    // The title role alone changes the text itself, into capitals; the others differ in font and
    // colour.
    const Case cases[] = {
        {theme::Font::Caption, theme::kCaption, "Level"}, {theme::Font::Title, theme::kTitle, "LEVEL"},
        {theme::Font::Heading, theme::kText, "Level"},    {theme::Font::Legend, theme::kCaption, "Level"},
        {theme::Font::Value, theme::kCaption, "Level"},
    };
    for (const Case& c : cases) {
        QWidget panel;
        auto* label = static_cast<QLabel*>(
            form::Builder(panel).addText("Level", {0, 0, 60, 12}, Qt::AlignLeft, c.font));
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(label->font(), theme::font(c.font));
        // Every colour group is checked, since a colour set for the active group alone would be
        // lost when the window is inactive or the label disabled.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            EXPECT_EQ(label->palette().color(group, QPalette::WindowText), c.colour) << c.shown.toStdString();
            EXPECT_EQ(label->palette().color(group, QPalette::Text), c.colour) << c.shown.toStdString();
        }

        // Changes the panel only after the label exists, so the new background can reach the label
        // by palette inheritance alone, while its own text colour and font must resist the same
        // inheritance.
        QPalette changed = panel.palette();
        changed.setColor(QPalette::Window, Qt::darkRed);
        panel.setPalette(changed);
        panel.setFont(theme::font(theme::Font::Dialog));
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::darkRed));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(label->font(), theme::font(c.font));
    }
}

} // namespace
