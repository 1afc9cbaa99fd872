#include "platform/widgets/widgets.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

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

} // namespace
