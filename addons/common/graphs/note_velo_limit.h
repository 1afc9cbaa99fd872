#pragma once

#include "addons/common/graphs/graph_edit.h"

/// The notes (across) and velocities (upwards) at which an element sounds, between a low and a high corner.
/// A low limit above its high limit selects what lies outside them. GUI thread only.
class CNoteVeloLimit : public CGraphEdit {
    Q_OBJECT

public:
    explicit CNoteVeloLimit(QWidget* parent = nullptr, const QString& name = {});

    /// The dragged corner shows its note, octave and velocity, as in "D  3, 100".
    QString labelText(int index) const override;

protected:
    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;

private:
    void fillLimitZones(QPainter& painter, const GraphPoint& low, const GraphPoint& high) const;
};
