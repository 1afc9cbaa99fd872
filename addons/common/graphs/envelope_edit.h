#pragma once

#include "addons/common/graphs/graph_edit.h"

/// An envelope as a line through one handle for each stage: the distance from the handle before is the
/// stage's time, the height its level. The handles appear when the window is first bound. GUI thread only.
class CEnvelopeEdit : public CGraphEdit {
    Q_OBJECT

public:
    enum EnvType : int { Pitch, Amplitude, AmplitudeWithSustain, Filter, DrumKeyAmplitude };
    Q_ENUM(EnvType)

    explicit CEnvelopeEdit(EnvType type, QWidget* parent = nullptr, const QString& name = {});

    /// Builds and binds the handles anew. An unknown type has none.
    void setEnvType(EnvType type);
    void applyConnection(int index) override;

protected:
    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;

private:
    EnvType m_type;
};
