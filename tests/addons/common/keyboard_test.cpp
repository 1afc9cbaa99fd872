#include "addons/common/forms/keyboard.h"

#include "tests/support/test_support.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Keyboard : public testing::Test {
protected:
    Keyboard()
    {
        QObject::connect(&keys, &CKeyboard::keyOn, [this](int note) { m_played.push_back(note); });
        QObject::connect(&keys, &CKeyboard::keyOff, [this](int note) { m_played.push_back(-note); });
    }

    /// The notes reported since the last call; a note-off is negative.
    std::vector<int> played() { return std::exchange(m_played, {}); }

    void press(int x, int y) { QTest::mousePress(&keys, Qt::LeftButton, {}, {x, y}); }
    void release(int x, int y) { QTest::mouseRelease(&keys, Qt::LeftButton, {}, {x, y}); }
    void drag(int x, int y, Qt::MouseButton held = Qt::LeftButton)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, held, {});
        QCoreApplication::sendEvent(&keys, &move);
    }
    void limitRange()
    {
        keys.rangeLimited = true;
        keys.lowKey = 24;
        keys.highKey = 96;
    }

private:
    std::vector<int> m_played;

protected:
    CKeyboard keys;
};

TEST_F(Keyboard, FindsTheKeyUnderAPoint)
{
    constexpr int none = CKeyboard::kNoKey;
    const std::array<int, 3> cases[] = {
        {0, 25, 21},     {6, 2, 21},     {7, 2, 22},     {13, 21, 22},    {14, 21, 23},
        {25, 10, 24},    {26, 10, 25},   {230, 33, 60},  {241, 10, 61},   {519, 2, 108},
        {520, 25, none}, {-1, 25, none}, {100, 1, none}, {100, 34, none},
    };
    for (const auto& [x, y, note] : cases)
        EXPECT_EQ(CKeyboard::keyAt(x, y), note) << x << ", " << y;
    EXPECT_FALSE(CKeyboard::keyGeometry(20));
    EXPECT_FALSE(CKeyboard::keyGeometry(109));
}

TEST_F(Keyboard, NamesNotesFromC0)
{
    const std::pair<int, const char*> cases[] = {
        {23, ""}, {24, "C 0"}, {25, "C# 0"}, {71, "B 3"}, {127, "G 8"}};
    for (const auto& [note, name] : cases)
        EXPECT_EQ(CKeyboard::noteName(note), name);
}

TEST_F(Keyboard, GlidesWithTheLeftButtonAndStopsOffTheKeys)
{
    press(230, 25);
    EXPECT_EQ(keys.grab().toImage().pixelColor(232, 15), QColor(0, 255, 255));
    drag(235, 25);
    drag(250, 25, Qt::RightButton);
    drag(240, 25);
    drag(240, 60);
    EXPECT_THAT(played(), ElementsAre(60, -60, 62, -62));
    release(240, 60);
    EXPECT_THAT(played(), IsEmpty());
    EXPECT_NE(keys.grab().toImage().pixelColor(232, 15), QColor(0, 255, 255));
}

TEST_F(Keyboard, WithALimitedRangeEveryReleaseEndsTheSoundingNoteAndKeepsItsMark)
{
    limitRange();
    for (const QPoint end : {QPoint(230, 25), QPoint(515, 25), QPoint(230, 80)}) {
        press(230, 25);
        played();
        drag(end.x(), end.y());
        release(end.x(), end.y());
        EXPECT_THAT(played(), ElementsAre(-60));
        EXPECT_TRUE(keys.isHighlighted(60));
        EXPECT_EQ(keys.lastKey(), 60);
    }
    press(515, 25);
    release(515, 25);
    EXPECT_THAT(played(), IsEmpty());
}

TEST_F(Keyboard, AMarkedKeyIsSilentUntilTheNextPressReleasesIt)
{
    limitRange();
    keys.markKey(100);
    keys.markKey(30);
    keys.markKey(40);
    EXPECT_THAT(played(), IsEmpty());
    press(230, 25);
    EXPECT_THAT(played(), ElementsAre(-40, 60));
    EXPECT_TRUE(keys.isHighlighted(30));
    EXPECT_FALSE(keys.isHighlighted(40));
    EXPECT_FALSE(keys.isHighlighted(100));
}

TEST_F(Keyboard, PlaysFromComputerKeysAndLeavesNoNoteHangingWhenHidden)
{
    keys.show();
    QTest::keyClick(&keys, Qt::Key_Right);
    QTest::keyPress(&keys, Qt::Key_Up);
    keys.hide();
    EXPECT_THAT(played(), ElementsAre(61, -61, 73, -73));
}

TEST(KeyboardFocus, AClickTakesItSoThatTheArrowsPlayThere)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* keys = new CKeyboard(&window, "keys");
    keys->move(0, 30);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTest::mouseClick(keys, Qt::LeftButton, {}, {25, 28});
    EXPECT_TRUE(keys->hasFocus());
}

} // namespace
