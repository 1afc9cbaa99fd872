/*
 * Builds the handles of an envelope type and draws the envelope through them. The first binding
 * starts it: applyConnection hands over to setEnvType, which swaps in the points of the type and
 * connects them to their parameters. When the base class paints, it calls UpdatePoints, which
 * turns values into pixels from left to right, and then DrawLines, which relies on those pixels.
 * Both find the stages by index, so the order in which the points are built must agree with
 * kDecay2, kRelease and kSustainTime.
 */
#include "addons/common/graphs/envelope_edit.h"

#include "addons/common/graphs/curves.h"

#include <QPainter>

namespace {

// The points of an element's envelopes.
constexpr int kDecay2 = 3;
constexpr int kRelease = 4;
constexpr int kSustainTime = 5;

/// The level stretch between decay and release, for as long as the key is held.
constexpr QPoint kSustain(20, 0);

GraphPoint stage(const QString& envelope, const char* name, bool hasLevel = true)
{
    return {envelope + name + "Time", hasLevel ? envelope + name + "Level" : QString()};
}

PointList fiveStages(const QString& envelope)
{
    PointList points;
    for (const char* name : {"Hold", "Attack", "Decay1", "Decay2", "Release"})
        points.push_back(stage(envelope, name));
    return points;
}

PointList amplitudeStages(bool withSustainTime)
{
    const QString envelope = "FEkNormalElementAmplitude/kNrmElmAEG";
    // The initial level has no time address and the release no level address. InitLevel takes
    // index 0 here, where fiveStages has Hold, so that the later stages keep the same indices in
    // both lists.
    PointList points{GraphPoint({}, envelope + "InitLevel"), stage(envelope, "Attack"),
                     stage(envelope, "Decay1"), stage(envelope, "Decay2"), stage(envelope, "Release", false)};
    if (withSustainTime)
        points.push_back(stage(envelope, "Sustain", false));
    return points;
}

PointList drumKeyStages()
{
    const QString envelope = "FEkDrumKeyAmplitude/kDrmKeyAEG";
    return {stage(envelope, "Attack", false), stage(envelope, "Decay1"), stage(envelope, "Decay2", false)};
}

PointList stagesOf(CEnvelopeEdit::EnvType type)
{
    switch (type) {
    case CEnvelopeEdit::Pitch:
        return fiveStages("FEkNormalElementPitch/kNrmElmPEG");
    case CEnvelopeEdit::Filter:
        return fiveStages("FEkNormalElementFilter/kNrmElmFEG");
    case CEnvelopeEdit::Amplitude:
    case CEnvelopeEdit::AmplitudeWithSustain:
        return amplitudeStages(type == CEnvelopeEdit::AmplitudeWithSustain);
    case CEnvelopeEdit::DrumKeyAmplitude:
        return drumKeyStages();
    }
    return {};
}

/// The pixels that a stage takes at its longest time.
int stageWidth(CEnvelopeEdit::EnvType type)
{
    // With all times at their longest, Pitch takes 4 * 22 + 20 + 22 = 130 pixels and a drum key 3
    // * 40 = 120, as it has no sustain stretch.
    if (type == CEnvelopeEdit::DrumKeyAmplitude)
        return 40;
    return type == CEnvelopeEdit::Pitch || type == CEnvelopeEdit::Filter ? 22 : 27;
}

} // namespace

CEnvelopeEdit::CEnvelopeEdit(EnvType type, QWidget* parent, const QString& name)
    : CGraphEdit(parent, name), m_type(type)
{
    setCentreLine(true);
}

void CEnvelopeEdit::setEnvType(EnvType type)
{
    m_type = type;
    setPoints(stagesOf(type));
    // Index 1 holds the attack time, or the first decay's time for a drum key. The address must be
    // set before connectMemAPI, which binds the graph itself along with its points.
    if (pointCount() > 1)
        setNamedAddress(points()[1].xAddress);
    connectMemAPI();
}

void CEnvelopeEdit::applyConnection(int index)
{
    CGraphEdit::applyConnection(index);
    // Binding the points binds the graph too, so a type without any must not ask for it.
    if (pointCount() == 0 && !stagesOf(m_type).empty())
        setEnvType(m_type);
}

void CEnvelopeEdit::UpdatePoints(PointList& points)
{
    int origin = kMargin;
    for (int index = 0; index < pointCount(); ++index) {
        GraphPoint& point = points[index];
        // Release and sustain time both start where the sustain stretch ends, not one after the
        // other. With Decay2 at 60, a release of 10 pixels lies at 90 and a sustain time of 15 at
        // 95.
        if (index >= kRelease)
            origin = points[kDecay2].px + kSustain.x();
        point.px = origin + point.xOffset(stageWidth(m_type));
        point.py = levelY(point);
        origin = point.px;
    }
    if (m_type == DrumKeyAmplitude)
        points.front().py = kMargin; // the attack always reaches the full level
}

void CEnvelopeEdit::DrawLines(QPainter& painter, PointList& points)
{
    // The base class skips UpdatePoints without points but still calls this method, and front()
    // needs a point.
    if (points.empty())
        return;
    QPolygon line({{kMargin, m_type == DrumKeyAmplitude ? frameBottom() : points.front().py}});
    for (int index = 0; index < std::min(pointCount(), kSustainTime); ++index) {
        line << points[index].position();
        if (index == kDecay2)
            line << points[index].position() + kSustain;
    }
    // The sustain time is a second way down from the same key-off point, so it gets its own line,
    // and the wedge between it and the release is filled.
    if (pointCount() > kSustainTime) {
        const QPoint keyOff = points[kDecay2].position() + kSustain;
        fillArea(painter, QPolygon({keyOff, points[kRelease].position(), points[kSustainTime].position()}));
        painter.drawLine(keyOff, points[kSustainTime].position());
    }
    curves::drawShaded(painter, line, m_type == Pitch || m_type == Filter ? centreY() : frameBottom());
}
