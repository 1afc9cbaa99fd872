/*
 * Draws the user wave and edits it through a handle for each step in use. One notifier drives the
 * number of handles and another the way they are joined; both exist only after
 * bindUserWaveNotifiers(). Templates and random waves do not touch the picture directly: they
 * write to the parameters, and the graph follows those.
 */
#include "addons/lfo/user_lfo_graph.h"

#include "addons/common/forms/quiet_writes.h"
#include "addons/common/graphs/curves.h"
#include "addons/lfo/lfo_addresses.h"
#include "platform/memapi/simple_notifier.h"

#include <QDateTime>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace {

/// Which changes of level are ramps; the others are vertical edges.
enum Slope { NoRamps, RampsUp, RampsDown, RampsUpAndDown, SlopeCount };

// The parameter holds an index into this table, not a count: 3 means 6 steps.
constexpr std::array kStepCounts{2, 3, 4, 6, 8, 12, kMostUserSteps};
constexpr int kTop = 127;
constexpr int kMiddle = 64;

int templateValue(CUserLFO::Template type, int index, int count)
{
    // Multiplying first makes the ramp reach both ends: four steps give 0, 42, 84 and 127. The
    // test avoids a division by zero for a single step.
    const int rising = count > 1 ? kTop * index / (count - 1) : 0;
    switch (type) {
    case CUserLFO::All64:
        return kMiddle;
    case CUserLFO::All127:
        return kTop;
    case CUserLFO::SawUp:
        return rising;
    case CUserLFO::SawDown:
        return kTop - rising;
    case CUserLFO::EvenStep: // even by index: steps 1, 3, 5 and so on
        return index % 2 == 0 ? kTop : 0;
    case CUserLFO::OddStep:
        return index % 2 == 0 ? 0 : kTop;
    default:
        return 0;
    }
}

void drawStepGuides(QPainter& painter, const PointList& points, int bottom)
{
    // The caller's pen must come back, because the wave is drawn next with the same painter.
    painter.save();
    painter.setPen(theme::kGrid);
    for (const GraphPoint& point : points)
        painter.drawLine(point.px, CGraphEdit::kMargin, point.px, bottom);
    painter.restore();
}

} // namespace

CUserLFO::CUserLFO(QWidget* parent) : CGraphEdit(parent)
{
    setCentreLine(true);
}

void CUserLFO::bindUserWaveNotifiers()
{
    if (!memAPI())
        return;
    delete m_slopeNotifier;
    delete m_totalStepNotifier;
    m_slopeNotifier = CSimpleNotifier::watch(*memAPI(), this, kUserSlopeAddress, 0, &CUserLFO::slopeChanged);
    m_totalStepNotifier =
        CSimpleNotifier::watch(*memAPI(), this, kUserTotalStepAddress, 0, &CUserLFO::stepsChanged);
    resendStepValues();
}

void CUserLFO::slopeChanged(int slope)
{
    m_slope = slope;
    update();
}

void CUserLFO::stepsChanged(int index)
{
    // An index outside the table is pulled to the nearer end: -1 gives 2 steps and 9 gives 16.
    const int count = kStepCounts.at(std::clamp(index, 0, int(kStepCounts.size()) - 1));
    // A mere refresh reports too, and must not take a handle from under the pointer.
    if (count == pointCount())
        return;
    clearPoints();
    for (int step = 1; step <= count; ++step)
        addPoint({{}, userStepAddress(step)});
    connectMemAPI();
    update();
}

void CUserLFO::setStepValue(int index, int value)
{
    if (index < 0 || index >= pointCount())
        return;
    if (CSimpleNotifier* step = points()[index].yNotifier)
        step->setValue(value);
}

void CUserLFO::setFromTemplate(int type)
{
    if (!m_slopeNotifier || type < Random || type > OddStep)
        return;
    setEnabled(false); // no half-written wave is drawn
    if (type == Random) {
        randomise();
    } else {
        for (int index = 0; index < pointCount(); ++index)
            setStepValue(index, templateValue(Template(type), index, pointCount()));
        // A saw's slope and its jump back are both drawn as ramps; the other templates hold flat
        // levels with vertical edges.
        m_slopeNotifier->setValue(type == SawUp || type == SawDown ? RampsUpAndDown : NoRamps);
    }
    setEnabled(true);
}

void CUserLFO::randomise()
{
    // bounded() excludes its limit, so the slope is 0 to 3, the step index 0 to 6 and a level 0 to
    // 127.
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    m_slopeNotifier->setValue(random.bounded(int(SlopeCount)));
    // The points have followed by the time this write returns.
    m_totalStepNotifier->setValue(random.bounded(int(kStepCounts.size())));
    for (int index = 0; index < pointCount(); ++index)
        setStepValue(index, random.bounded(kTop + 1));
}

void CUserLFO::resendStepValues()
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data)
        return;
    // Must stay in scope until the last write, or the writes below would count as edits.
    const QuietWrites quiet(*memAPI(), *data);
    for (const GraphPoint& point : points()) {
        if (!point.yNotifier)
            continue;
        const int value = point.yNotifier->getValue();
        // The detour through 0 makes any other value change, so that it is announced although it
        // ends as it began.
        point.yNotifier->setValue(0);
        point.yNotifier->setValue(value);
    }
}

void CUserLFO::UpdatePoints(PointList& points)
{
    int index = 0;
    for (GraphPoint& point : points) {
        // The width is split into equal parts, with each handle at the start of its own: four
        // steps over 200 pixels lie at offsets 0, 50, 100 and 150. Multiplying before dividing
        // keeps rounding errors from adding up.
        point.px = kMargin + index++ * (frameRight() - kMargin) / int(points.size());
        point.py = levelY(point);
    }
}

void CUserLFO::DrawLines(QPainter& painter, PointList& points)
{
    if (points.empty() || m_slope < NoRamps || m_slope >= SlopeCount)
        return;
    const bool rampsUp = m_slope == RampsUp || m_slope == RampsUpAndDown;
    const bool rampsDown = m_slope == RampsDown || m_slope == RampsUpAndDown;

    QPolygon wave{points.front().position()};
    for (const GraphPoint& point : points) {
        const int previousY = wave.last().y();
        // A smaller y is a higher level. If this direction has no ramp, an extra corner holds the
        // old level up to the new step: from (10, 100) to (50, 60) the line passes (50, 100).
        if (!(point.py < previousY ? rampsUp : rampsDown))
            wave << QPoint(point.px, previousY);
        wave << point.position();
    }
    // The last step runs to the right edge. If falls are ramps, it heads for the level of the
    // first step; otherwise it holds its own.
    wave << QPoint(frameRight(), (rampsDown ? points.front() : points.back()).py);
    drawStepGuides(painter, points, frameBottom());
    curves::drawShaded(painter, wave, centreY());
}
