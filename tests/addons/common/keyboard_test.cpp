/*
 * Tests the piano keyboard widget: how points map to notes, what it reports for mouse and computer
 * keys, which keys stay marked, and how it paints. The fixture records keyOn and keyOff in one
 * signed list, so that a test can compare the exact order of the notes with a single matcher.
 * Painting is checked against a plain second painter, KeyByKey, pixel by pixel.
 */
#include "addons/common/forms/keyboard.h"

#include "platform/widgets/theme.h"
#include "tests/support/test_support.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Keyboard : public testing::Test {
protected:
    Keyboard()
    {
        // Both signals feed one list, which keeps their relative order: a glide from 60 to 62
        // reads 60, -60, 62.
        QObject::connect(&keys, &CKeyboard::keyOn, [this](int note) { m_played.push_back(note); });
        QObject::connect(&keys, &CKeyboard::keyOff, [this](int note) { m_played.push_back(-note); });
    }

    /// The notes reported since the last call; a note-off is negative.
    std::vector<int> played() { return std::exchange(m_played, {}); }

    void press(int x, int y) { QTest::mousePress(&keys, Qt::LeftButton, {}, {x, y}); }
    void release(int x, int y) { QTest::mouseRelease(&keys, Qt::LeftButton, {}, {x, y}); }
    // The event is built by hand so that a test can choose the button held during the move; a move
    // itself has no button of its own, hence NoButton.
    void drag(int x, int y, Qt::MouseButton held = Qt::LeftButton)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, held, {});
        QCoreApplication::sendEvent(&keys, &move);
    }
    // Narrows the playable keys to 24 to 96. The keys outside remain in place, but stay silent and
    // refuse marks.
    void limitRange()
    {
        keys.rangeLimited = true;
        keys.lowKey = 24;
        keys.highKey = 96;
    }

private:
    std::vector<int> m_played;

protected:
    // Declared after m_played so that it is destroyed first; a signal sent while it goes away
    // would still find the list alive.
    CKeyboard keys;
};

TEST_F(Keyboard, FindsTheKeyUnderAPoint)
{
    constexpr int none = CKeyboard::kNoKey;
    // Each entry is x, y and the expected note. White keys are 10 pixels wide, so note 60, the
    // 24th white key, begins at x = 230, and 52 of them end at 519. Black keys win where they
    // overlap: x = 7 lies within the first white key but gives 22. Rows 1 and 34 are just outside
    // the keys.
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
    // Octaves count from note 24, and lower notes have no name. For 71, 71 - 24 = 47 is three
    // octaves and 11 semitones, which makes B 3.
    const std::pair<int, const char*> cases[] = {
        {23, ""}, {24, "C 0"}, {25, "C# 0"}, {71, "B 3"}, {127, "G 8"}};
    for (const auto& [note, name] : cases)
        EXPECT_EQ(CKeyboard::noteName(note), name);
}

TEST_F(Keyboard, GlidesWithTheLeftButtonAndStopsOffTheKeys)
{
    press(230, 25);
    // Looks at a pixel in the face of key 60, which shows the highlight colour while the note
    // sounds.
    EXPECT_EQ(keys.grab().toImage().pixelColor(232, 15), QColor(0, 255, 255));
    // Still within key 60 (x 230 to 239), so nothing is reported. The next move is over another
    // key but holds the right button, and is ignored too.
    drag(235, 25);
    drag(250, 25, Qt::RightButton);
    drag(240, 25);
    // Below the keys: the sounding note ends here, which leaves the later release with nothing to
    // report.
    drag(240, 60);
    EXPECT_THAT(played(), ElementsAre(60, -60, 62, -62));
    release(240, 60);
    EXPECT_THAT(played(), IsEmpty());
    EXPECT_NE(keys.grab().toImage().pixelColor(232, 15), QColor(0, 255, 255));
}

TEST_F(Keyboard, WithALimitedRangeEveryReleaseEndsTheSoundingNoteAndKeepsItsMark)
{
    limitRange();
    // The three releases are on the key itself, on key 108 beyond the playable range, and off the
    // widget altogether.
    for (const QPoint end : {QPoint(230, 25), QPoint(515, 25), QPoint(230, 80)}) {
        press(230, 25);
        // Drops what the press reported, so that the check below sees only what the drag and the
        // release cause.
        played();
        drag(end.x(), end.y());
        release(end.x(), end.y());
        EXPECT_THAT(played(), ElementsAre(-60));
        EXPECT_TRUE(keys.isHighlighted(60));
        EXPECT_EQ(keys.lastKey(), 60);
    }
    // Key 108 is above highKey, so neither its press nor its release is reported.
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
    // Only the latest mark, 40, is released by the press. The earlier mark on 30 stays, and 100
    // was never marked because it is out of range.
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
    // The Up key is still held at this point. Hiding must send the note-off itself, because the
    // key release may never reach a hidden widget. Up plays an octave above the last note: 61 + 12
    // = 73.
    keys.hide();
    EXPECT_THAT(played(), ElementsAre(61, -61, 73, -73));
}

/// A keyboard that draws one key after the other: the white keys, each C with the number of its octave, then
/// the black keys. Its faces are those that a picture of `keys` shows on three keys at rest or out of range.
class KeyByKey : public QWidget {
public:
    // Takes the three face colours from the picture under test, so the comparison judges shapes
    // and places and not these shades. It relies on 26 and 25 being unmarked and in range, and on
    // 107 being out of range. The centre is scaled because pixelColor() counts device pixels.
    KeyByKey(const CKeyboard& keys, const QImage& drawn) : m_keys(keys)
    {
        const auto faceOf = [&](int note) {
            const QPointF centre = CKeyboard::keyGeometry(note)->first.center();
            return drawn.pixelColor((centre * drawn.devicePixelRatio()).toPoint());
        };
        m_ivory = faceOf(26);
        m_ebony = faceOf(25);
        m_outOfRange = faceOf(107);
        resize(keys.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), theme::kShadow);
        painter.fillRect(0, 0, width(), 1, theme::kSelection);
        // Black keys overlap their white neighbours, so they must be painted in a second pass.
        for (const bool black : {false, true}) {
            for (int note = CKeyboard::kLowestNote; note <= CKeyboard::kHighestNote; ++note) {
                if (const CKeyboard::KeyShape shape = *CKeyboard::keyGeometry(note); shape.black == black)
                    paintKey(painter, note, shape);
            }
        }
    }

private:
    void paintKey(QPainter& painter, int note, const CKeyboard::KeyShape& shape)
    {
        const bool on = m_keys.isHighlighted(note);
        if (shape.black) {
            theme::paintBox(painter, shape.first.adjusted(0, -1, 0, 0), on ? theme::kValue : m_ebony,
                            theme::kShadow, 1);
            // A lit black key has no raised strip near its lower end.
            if (!on)
                painter.fillRect(shape.first.adjusted(2, shape.first.height() - 4, -2, -2), theme::kRaised);
            return;
        }
        const bool playable = note >= m_keys.lowKey && note <= m_keys.highKey;
        const QColor face = on ? theme::kValue : playable ? m_ivory : m_outOfRange;
        // The face stops one pixel short of the key's right edge, and the shadow colour painted
        // before shows through as the gap between white keys.
        theme::paintBox(painter, QRect(QPoint(shape.first.left(), 2), QPoint(shape.first.right() - 1, 32)),
                        face, face, 1);
        // Every C carries its octave number, counted as in the note names: 24 gives 0 and 60 gives
        // 3.
        if (note % 12 == 0)
            theme::paintText(painter, shape.first.adjusted(0, 0, -1, -1), QString::number(note / 12 - 2),
                             theme::font(theme::Font::Legend), theme::kWire);
    }

    const CKeyboard& m_keys;
    QColor m_ivory;
    QColor m_ebony;
    QColor m_outOfRange;
};

// Octaves at rest are placed as pictures where that gives the same pixels, and drawn key by key elsewhere.
TEST_F(Keyboard, LooksAsIfEveryKeyWereDrawnInTurn)
{
    limitRange();
    // One mark lies inside an octave and one on the last playable key, so some octaves are not at
    // rest and cannot be placed as a plain picture.
    keys.markKey(60);
    keys.markKey(96);
    // The ratio 1.5 puts key edges between device pixels, the hard case for placed pictures.
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            QImage drawn((QSizeF(keys.size()) * ratio).toSize(), format);
            drawn.setDevicePixelRatio(ratio);
            QImage expected = drawn;
            // The second time from the pictures that the first one kept.
            for (int repeat = 0; repeat < 2; ++repeat) {
                keys.render(&drawn);
                // Built anew each time, because it samples its colours from the picture just
                // drawn.
                KeyByKey(keys, drawn).render(&expected);
                int differing = 0;
                for (int y = 0; y < drawn.height(); ++y) {
                    for (int x = 0; x < drawn.width(); ++x)
                        differing += drawn.pixel(x, y) != expected.pixel(x, y);
                }
                EXPECT_EQ(differing, 0) << "at a pixel ratio of " << ratio << ", format " << format;
            }
        }
    }
}

TEST(KeyboardFocus, AClickTakesItSoThatTheArrowsPlayThere)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* keys = new CKeyboard(&window, "keys");
    keys->move(0, 30);
    window.show();
    window.activateWindow();
    // hasFocus() is true only in the active window, so the click has to wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus starts elsewhere; otherwise the keyboard might hold it without the click.
    other->setFocus();
    QTest::mouseClick(keys, Qt::LeftButton, {}, {25, 28});
    EXPECT_TRUE(keys->hasFocus());
}

} // namespace
