#include "platform/widgets/theme.h"
#include "platform/widgets/widgets.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr QColor kBackdrop{255, 0, 255};

QImage paintOf(QWidget& widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kBackdrop);
    widget.render(&image);
    return image;
}

struct LabelState {
    const char* text;
    QSize size;
    int pixelSize;
};

/// `apart` asks for the same face in a font that compares unequal, so that its measures are kept apart.
QImage paintOf(CLabelDisplay& label, const LabelState& state, qreal ratio, bool apart = false)
{
    QFont font = label.font();
    font.setPixelSize(state.pixelSize);
    if (apart)
        font.setStyleHint(QFont::SansSerif);
    label.setFont(font);
    label.setText(state.text);
    label.resize(state.size);
    return paintOf(label, ratio);
}

// A text is measured once for each text, font and width. A label that changes and paints again looks as a
// new label in that state does; the new ones are painted in the other order.
TEST(PanelPaint, AChangedLabelPaintsAsANewOneInItsState)
{
    const std::vector<LabelState> states = {{"Cutoff", {60, 14}, 10},
                                            {"Resonance, far too long a text for this", {60, 14}, 10},
                                            {"Resonance, far too long a text for this", {90, 14}, 10},
                                            {"Cutoff", {60, 14}, 12},
                                            {"Two\nlines", {40, 30}, 10},
                                            {"Cutoff", {60, 14}, 10}};
    for (const qreal ratio : {1.0, 2.0}) {
        std::vector<QImage> fresh(states.size());
        std::vector<QString> freshTips(states.size());
        for (size_t index = states.size(); index-- > 0;) {
            CLabelDisplay label;
            fresh[index] = paintOf(label, states[index], ratio, true);
            freshTips[index] = label.toolTip();
        }
        CLabelDisplay changing;
        for (size_t index = 0; index < states.size(); ++index) {
            EXPECT_EQ(paintOf(changing, states[index], ratio), fresh[index]) << index << " at " << ratio;
            EXPECT_EQ(changing.toolTip(), freshTips[index]) << index;
        }
    }
}

QImage imageOf(const std::function<void(QPainter&)>& paint)
{
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackdrop);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// A caption given margins paints its text in what they leave, as a caption of that size would, and nothing
// in the margins, so that a form can keep a caption's text to a part of its rectangle.
TEST(PanelPaint, ACaptionPaintsItsTextInsideItsMargins)
{
    const QMargins margins(3, 5, 2, 0);
    for (const qreal ratio : {1.0, 2.0}) {
        CCaption margined("Velocity Limit", nullptr, {}, theme::Font::Caption);
        margined.resize(130, 16);
        margined.setContentsMargins(margins);
        CCaption plain("Velocity Limit", nullptr, {}, theme::Font::Caption);
        plain.resize(margined.contentsRect().size());
        CCaption empty("", nullptr, {}, theme::Font::Caption);
        empty.resize(margined.size());

        const auto withoutInside = [&](QImage image) {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(margined.contentsRect(), Qt::transparent);
            painter.end();
            return image;
        };
        const QImage picture = paintOf(margined, ratio);
        ASSERT_NE(picture, paintOf(empty, ratio)) << "no text painted";
        const QRect inside(margined.contentsRect().topLeft() * ratio, plain.size() * ratio);
        EXPECT_EQ(picture.copy(inside), paintOf(plain, ratio)) << ratio;
        EXPECT_EQ(withoutInside(picture), withoutInside(paintOf(empty, ratio))) << ratio;
    }
}

// On a raster that does not scale, a text painted again is drawn from kept glyphs. A picture records the text
// itself, so its replay shows the text as the painter lays it out anew; the recording is each text's first
// paint.
TEST(PanelPaint, KeptGlyphsGiveTheTextsOfALaidOutText)
{
    const char* const texts[] = {"Cutoff", "Two\nlines", "Resonance, far too long a text", "\u221212 dB",
                                 "WAVE 1"};
    for (const theme::Font role :
         {theme::Font::Value, theme::Font::Caption, theme::Font::Title, theme::Font::Legend}) {
        for (const char* text : texts) {
            const auto paint = [&](QPainter& painter) {
                theme::paintText(painter, {2.5, 1, 61, 30}, QString::fromUtf8(text), theme::font(role),
                                 theme::kText, Qt::AlignLeft);
                theme::paintText(painter, {0, 0, 80, 14}, QString::fromUtf8(text), theme::font(role),
                                 theme::kValue);
            };
            QPicture picture;
            QPainter recorder(&picture);
            paint(recorder);
            recorder.end();
            EXPECT_EQ(imageOf(paint), imageOf([&](QPainter& painter) { picture.play(&painter); }))
                << text << ' ' << int(role);
        }
    }
}

// A knob's track is kept as a picture for each size and pixel ratio; a picture of the widget records the
// drawing itself.
TEST(PanelPaint, AKnobLooksAsItsDrawingInEachSize)
{
    CDial dial;
    dial.setRange(0, 127);
    dial.setValue(90);
    for (const qreal ratio : {1.0, 2.0}) {
        for (const QSize size : {QSize(26, 26), QSize(32, 26), QSize(27, 27), QSize(26, 26)}) {
            dial.resize(size);
            QPicture picture;
            dial.render(&picture);
            QImage drawn(size * ratio, QImage::Format_ARGB32_Premultiplied);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(kBackdrop);
            QPainter painter(&drawn);
            picture.play(&painter);
            painter.end();
            EXPECT_EQ(paintOf(dial, ratio), drawn) << size.width() << 'x' << size.height() << " at " << ratio;
        }
    }
}

/// Paints a box on a backdrop. `drawn` paints it through a painter that clips (at ratio one) or scales (above
/// one), which draws it whole each time.
QImage paintOfBox(const QRectF& box, const QBrush& fill, const QColor& outline, qreal radius, qreal ratio,
                  bool drawn)
{
    const QSize size(90, 50);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackdrop);
    const bool scaled = drawn && ratio != 1;
    if (!scaled)
        image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    if (scaled)
        painter.scale(ratio, ratio);
    else if (drawn)
        painter.setClipRect(QRect(QPoint(), size));
    painter.translate(3, 2);
    theme::paintBox(painter, box, fill, outline, radius);
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

// A box is drawn in parts where the whole pixels allow it: straight edges as lines, corners alone, or at
// whole pixel ratios above one its outline from a kept picture. Each size, colour and corner gives the pixels
// that drawing it whole gives, also after others.
TEST(PanelPaint, ABoxDrawnInPartsGivesThePixelsOfItsWholeDrawing)
{
    struct Box {
        QRectF rect;
        QBrush fill;
        QColor outline;
        qreal radius;
    };
    QLinearGradient shading(0, 0, 0, 30);
    shading.setColorAt(0, theme::kRaised);
    shading.setColorAt(1, theme::kGroup);
    const Box boxes[] = {
        {{0, 0, 40, 13}, theme::kWell, theme::kOutline, theme::kCornerRadius},
        {{0, 0, 40, 13}, theme::kWell, theme::kAccent, theme::kCornerRadius},
        {{0, 0, 41, 13}, theme::kWell, theme::kOutline, theme::kCornerRadius},
        {{0, 0, 40, 13}, theme::kWell, theme::kOutline, 4},
        {{5, 3, 70, 40}, theme::kGroup, theme::kOutline, 4},
        {{0, 0, 71, 31}, theme::kWell, theme::kOutline, theme::kCornerRadius},
        {{0, 0, 70, 40}, Qt::NoBrush, theme::withAlpha(theme::kFocus, 150), theme::kCornerRadius},
        {{1, 1, 30, 30}, shading, theme::kSelection, 7},
        {{0.5, 0, 40, 13}, theme::kWell, theme::kOutline, theme::kCornerRadius},
        {{0.5, 0, 70, 40}, theme::kWell, theme::kOutline, theme::kCornerRadius},
        {{0, 0, 40, 13}, theme::kWell, theme::kOutline, theme::kCornerRadius}};
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Box& box : boxes) {
            EXPECT_EQ(paintOfBox(box.rect, box.fill, box.outline, box.radius, ratio, false),
                      paintOfBox(box.rect, box.fill, box.outline, box.radius, ratio, true))
                << box.rect.x() << ' ' << box.rect.width() << ' ' << box.outline.name().toStdString() << ' '
                << box.radius << " at " << ratio;
        }
    }
}

/// Paints with `paint` at `at` on an image of `ground`, with one pixel of `odd` where `oddAt` says. `drawn`
/// paints through a painter that clips, which draws each time instead of placing a picture.
QImage paintAt(QPoint at, QColor ground, bool drawn, QPoint oddAt, QColor odd,
               const std::function<void(QPainter&)>& paint)
{
    QImage image(640, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    if (image.rect().contains(oddAt))
        image.setPixelColor(oddAt, odd);
    QPainter painter(&image);
    if (drawn)
        painter.setClipRect(image.rect());
    painter.translate(at);
    paint(painter);
    painter.end();
    return image;
}

QImage paintOfBoxAt(const QRectF& box, const QBrush& fill, const QColor& outline, QPoint at, QColor ground,
                    bool drawn, QPoint oddAt = {-1, -1}, QColor odd = {})
{
    return paintAt(at, ground, drawn, oddAt, odd, [&](QPainter& painter) {
        theme::paintBox(painter, box, fill, outline, theme::kCornerRadius);
    });
}

// The wells, grooves and frames of controls are painted from pictures of them on a plain ground. A box gives
// the pixels of drawing it wherever it lies on the device and on whatever plain ground, in any order; where
// its ground is not plain, or its ground's colour is another than the picture's, it is drawn.
TEST(PanelPaint, AControlsBoxGivesThePixelsOfItsDrawingWhereverItLies)
{
    struct Box {
        QRectF rect;
        QBrush fill;
        QColor outline;
    };
    QLinearGradient shading(0, 0, 0, 23);
    shading.setColorAt(0, theme::kRaised.lighter(110));
    shading.setColorAt(1, theme::kRaised.darker(110));
    const Box boxes[] = {
        {{0, 0, 60, 16}, theme::kWell, theme::kOutline}, {{0, 5, 55, 6}, theme::kWell, theme::kOutline},
        {{0, 0, 75, 23}, shading, theme::kShadow},       {{0, 0, 26, 14}, theme::kWell, theme::kAccent},
        {{0, 0, 40, 11}, Qt::NoBrush, theme::kFocus},    {{0, 0, 60, 16}, theme::kRaised, theme::kShadow}};
    std::vector<QPoint> places = {{3, 2}, {517, 301}, {0, 0}, {579, 383}};
    for (int i = 1; i < 24; ++i)
        places.emplace_back(97 * i % 570, 7 * i % 380);
    const QColor grounds[] = {theme::kGroup, theme::kPanel, theme::kGroup, kBackdrop};
    for (const Box& box : boxes) {
        for (const QColor& ground : grounds) {
            for (const QPoint at : places) {
                EXPECT_EQ(paintOfBoxAt(box.rect, box.fill, box.outline, at, ground, false),
                          paintOfBoxAt(box.rect, box.fill, box.outline, at, ground, true))
                    << box.rect.width() << ' ' << ground.name().toStdString() << " at " << at.x() << ','
                    << at.y();
            }
            // Pixels that are not the ground, at an edge, in a corner, beyond it and inside.
            for (const QPoint odd :
                 {QPoint(0, 5), QPoint(-1, -1), QPoint(int(box.rect.width()), 3), QPoint(9, 7)}) {
                const QPoint at(100, 50);
                EXPECT_EQ(
                    paintOfBoxAt(box.rect, box.fill, box.outline, at, ground, false, at + odd, Qt::yellow),
                    paintOfBoxAt(box.rect, box.fill, box.outline, at, ground, true, at + odd, Qt::yellow))
                    << box.rect.width() << " beside " << odd.x() << ',' << odd.y();
            }
        }
    }
}

/// Paints a graph's frame at `at` on an image of `ground`, as paintAt() does.
QImage paintOfFrameAt(QPoint at, QColor ground, bool drawn, QPoint oddAt = {-1, -1}, QColor odd = {})
{
    const QRect frame(0, 0, 121, 61);
    const auto draw = [&](QPainter& on) {
        on.save();
        theme::paintWell(on, frame);
        on.setRenderHint(QPainter::Antialiasing);
        on.translate(0.5, 0.5);
        on.setPen(theme::kGrid);
        on.drawRect(4, 4, 112, 52);
        on.drawLine(4, 30, 116, 30);
        on.restore();
    };
    return paintAt(at, ground, drawn, oddAt, odd, [&](QPainter& painter) {
        if (!theme::paintFromPicture(painter, frame, "test frame", draw))
            draw(painter);
    });
}

// What many widgets paint alike, such as a graph's frame, is placed from a picture of it on a plain ground.
// It gives the pixels of drawing it wherever it lies and on whatever plain ground, in any order; where its
// ground is not plain it is drawn.
TEST(PanelPaint, APictureOfADrawingGivesItsPixelsWhereverItLies)
{
    const QPoint places[] = {{0, 0}, {3, 2}, {517, 337}, {250, 117}, {77, 301}};
    for (const QColor& ground : {theme::kGroup, theme::kPanel, kBackdrop, theme::kGroup}) {
        for (const QPoint at : places) {
            EXPECT_EQ(paintOfFrameAt(at, ground, false), paintOfFrameAt(at, ground, true))
                << ground.name().toStdString() << " at " << at.x() << ',' << at.y();
        }
        // Pixels that are not the ground, at an edge, in a corner, on the grid and inside.
        for (const QPoint odd : {QPoint(0, 5), QPoint(120, 60), QPoint(4, 30), QPoint(60, 20)}) {
            const QPoint at(100, 50);
            EXPECT_EQ(paintOfFrameAt(at, ground, false, at + odd, Qt::yellow),
                      paintOfFrameAt(at, ground, true, at + odd, Qt::yellow))
                << "beside " << odd.x() << ',' << odd.y();
        }
    }
}

/// The application in the theme's style, palette and fonts for as long as it lives, then as it was.
class ThemeApplied {
public:
    ThemeApplied() { theme::apply(); }
    ~ThemeApplied()
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
        QToolTip::setPalette(m_tipPalette);
        QToolTip::setFont(m_tipFont);
    }
    ThemeApplied(const ThemeApplied&) = delete;
    ThemeApplied& operator=(const ThemeApplied&) = delete;

private:
    const QString m_style = QApplication::style()->name();
    const QPalette m_palette = QApplication::palette();
    const QFont m_font = QApplication::font();
    const QPalette m_tipPalette = QToolTip::palette();
    const QFont m_tipFont = QToolTip::font();
};

// The workspace windows share the icons that the style makes once, but an icon still follows the layout
// direction in force when it is asked for.
TEST(PanelPaint, AStandardIconFollowsTheLayoutDirection)
{
    const ThemeApplied theme;
    ASSERT_TRUE(QApplication::style()->inherits("PanelStyle"));

    const auto pictureOf = [](QStyle::StandardPixmap icon) {
        return QApplication::style()->standardIcon(icon).pixmap(16).toImage();
    };
    const QImage back = pictureOf(QStyle::SP_ArrowBack);
    const QImage forward = pictureOf(QStyle::SP_ArrowForward);
    ASSERT_NE(back, forward);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(pictureOf(QStyle::SP_ArrowBack), forward);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(pictureOf(QStyle::SP_ArrowBack), back);
}

/// The lightest pixel of the picture, as it is shown.
int lightestOf(const QImage& picture)
{
    int lightest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            lightest = std::max(lightest, picture.pixelColor(x, y).lightness());
    }
    return lightest;
}

// A bar too narrow for its buttons shows the rest behind an extension button, whose arrows must stand out
// from the panel that the bar is painted on, and point the way that the bar goes on.
TEST(PanelPaint, AToolBarTooNarrowForItsButtonsShowsWhereTheRestAre)
{
    const ThemeApplied theme;
    const auto extensionOf = [](QToolBar& bar) {
        for (int i = 0; i < 8; ++i)
            bar.addAction(QString("Button %1").arg(i));
        bar.resize(120, 32);
        bar.show();
        settle();
        auto* extension = bar.findChild<QToolButton*>("qt_toolbar_ext_button");
        return extension && extension->isVisible() ? extension : nullptr;
    };
    const auto arrows = [](const QToolButton& button) {
        return button.icon().pixmap(QSize(16, 16), 1.0).toImage();
    };
    QToolBar leftToRight;
    QToolButton* forward = extensionOf(leftToRight);
    ASSERT_TRUE(forward);
    EXPECT_GE(lightestOf(forward->grab().toImage()), theme::kCaption.lightness());
    const QImage forwardArrows = arrows(*forward);

    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QToolBar rightToLeft;
    QToolButton* back = extensionOf(rightToLeft);
    ASSERT_TRUE(back);
    EXPECT_TRUE(arrows(*back) == forwardArrows.mirrored(true, false));
}

// Some icons have pictures of another size than they claim; what one caller asks of such an icon must not
// change what the next one gets.
TEST(PanelPaint, AStandardIconLooksTheSameWhateverWasAskedOfItBefore)
{
    const ThemeApplied theme;
    for (const auto icon :
         {QStyle::SP_DialogYesButton, QStyle::SP_DialogApplyButton, QStyle::SP_DialogNoButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarMinButton}) {
        const auto picture = [icon](int extent) {
            return QApplication::style()->standardIcon(icon).pixmap(QSize(extent, extent), 1.0).toImage();
        };
        const QImage first = picture(32);
        picture(64);
        EXPECT_EQ(picture(32), first) << icon;
    }
}

// Tool tips are set in the dialog font and the theme's colours, whatever the system gives them.
TEST(PanelPaint, AToolTipShowsInTheDialogFontAndTheThemesColours)
{
    const ThemeApplied theme;
    QWidget anchor;
    anchor.resize(80, 20);
    anchor.show();
    QToolTip::showText(anchor.mapToGlobal(QPoint(5, 5)), "Cutoff", &anchor);
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto tip = std::ranges::find_if(
        windows, [](const QWidget* window) { return window->inherits("QTipLabel") && window->isVisible(); });
    ASSERT_NE(tip, windows.end());
    EXPECT_EQ((*tip)->font(), theme::font(theme::Font::Dialog));
    EXPECT_EQ((*tip)->palette().color(QPalette::ToolTipText), theme::palette().color(QPalette::ToolTipText));
    EXPECT_EQ((*tip)->palette().color(QPalette::ToolTipBase), theme::palette().color(QPalette::ToolTipBase));
    QToolTip::hideText();
}

// A window's frame repaints beneath its controls, clipped to them. Painted in parts, it gives the pixels of a
// whole paint there, whether a part takes in some of its title bar or none.
TEST(PanelPaint, AWindowsFramePaintedInPartsGivesThePixelsOfAWholePaint)
{
    const ThemeApplied theme;
    QMdiArea area;
    area.resize(400, 300);
    QMdiSubWindow* frame = area.addSubWindow(new QWidget);
    frame->setWindowTitle("Element 1");
    frame->setGeometry(20, 10, 300, 200);
    area.show();
    const QImage whole = paintOf(area, 1);
    const int titleBottom = frame->y() + QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect parts[] = {
        {60, 120, 80, 40},                                      // inside, far from the title bar
        {60, titleBottom + 4, 80, 30},                          // just below it
        {60, titleBottom - 1, 80, 30},                          // across its lower edge
        {frame->x() + 2, frame->y() + 3, 8, 8},                 // on the icon
        {frame->geometry().right() - 12, frame->y() + 4, 8, 8}, // on a button
        {frame->x(), 100, 2, 40},                               // on the left edge
    };
    for (const QRect& part : parts) {
        QImage image(whole.size(), whole.format());
        image.fill(kBackdrop);
        area.render(&image, part.topLeft(), QRegion(part));
        EXPECT_EQ(image.copy(part), whole.copy(part)) << part.x() << ',' << part.y();
    }
}

// A port name of the system can be far longer than its list; it shows shortened, as the open list shows it.
TEST(PanelPaint, AChoiceTooLongForItsListLosesItsMiddle)
{
    const ThemeApplied theme;
    const auto pictureOf = [](const QString& text) {
        QComboBox box;
        box.addItem(text);
        box.resize(200, 24);
        QStyleOptionComboBox option;
        option.initFrom(&box);
        return std::pair{paintOf(box, 1), box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                      QStyle::SC_ComboBoxEditField, &box)};
    };
    const QString longName = "In " + QString(300, 'A') + " Port 12";
    const auto [painted, field] = pictureOf(longName);
    QComboBox measure;
    const QString shown = measure.fontMetrics().elidedText(longName, Qt::ElideMiddle, field.width() - 2);
    ASSERT_TRUE(shown.startsWith("In ") && shown.endsWith(" Port 12"));
    EXPECT_EQ(painted, pictureOf(shown).first);
}

// The dialogs and the library are used with the keys alone, so each standard control shows where they go.
TEST(PanelPaint, EveryStandardControlShowsThatItHasTheKeys)
{
    const ThemeApplied theme;
    const std::vector<std::function<QWidget*()>> makers = {
        [] {
            auto* box = new QComboBox;
            box->addItems({"Normal User 1", "Normal User 2"});
            return box;
        },
        [] { return new QPushButton("Start"); },
        [] { return new QLineEdit("Night Keys"); },
        [] { return new QCheckBox("Monitor"); },
        [] {
            auto* list = new QListWidget;
            list->addItems({"Amber Keys", "Misty Felt"});
            list->setCurrentRow(0);
            return list;
        },
        [] {
            auto* banks = new QTabBar;
            banks->addTab("Normal User 1");
            banks->addTab("Drum User");
            return banks;
        },
    };
    for (const auto& make : makers) {
        QWidget window;
        QWidget* control = make();
        control->setParent(&window);
        control->setGeometry(10, 10, 160, 60);
        auto* elsewhere = new QLineEdit(&window);
        elsewhere->setGeometry(10, 80, 160, 22);
        window.resize(180, 110);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }));

        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([&] { return control->hasFocus(); }));
        const QImage focused = paintOf(*control, 1);
        elsewhere->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([&] { return elsewhere->hasFocus(); }));
        EXPECT_NE(paintOf(*control, 1), focused) << control->metaObject()->className();
    }
}

} // namespace
