#pragma once

#include "addons/common/graphs/graph_edit.h"

/// The common LFO's delay, fade-in, hold and fade-out as an outline that is mirrored about the centre line.
/// Each upper corner drags one of the times. GUI thread.
class CCommonLFO : public CGraphEdit {
    Q_OBJECT

public:
    explicit CCommonLFO(QWidget* parent = nullptr);

protected:
    void UpdatePoints(PointList& points) override;
    void DrawLines(QPainter& painter, PointList& points) override;
};
