#pragma once

#include "addons/common/graphs/graph_edit.h"

/// The geometry of CFilterEdit: where each family of filters has its handles, and the curve through them. The
/// curves are sketches of lines and sine bumps, not computed responses. A view of the points for one call.
class FilterShape {
public:
    struct Widths {
        int bump;  ///< of the resonance peak
        int slope; ///< of the flank: the gentler the filter, the wider
    };

    /// `points` must be those of the family whose operations are called.
    FilterShape(QSize size, Widths widths, PointList& points);

    void placeLowPassPoints();
    void placeHighPassPoints();
    void placeBandPassPoints();
    void placeBandElimPoints();
    void placeDualLowPassPoints();
    void placeDualHighPassPoints();
    void placeDualBandPassPoints();
    void placeDualBandElimPoints();
    void placeLowPassBandPassPoints();
    void placeThruPoints();
    void placeDrumKeyFilterPoints();

    // The painter must clip to the frame: flanks and notches reach beyond it.
    void drawLowPassCurve(QPainter& painter) const;
    void drawHighPassCurve(QPainter& painter) const;
    void drawBandPassCurve(QPainter& painter) const;
    void drawBandElimCurve(QPainter& painter) const;
    void drawDualLowPassCurve(QPainter& painter) const;
    void drawDualHighPassCurve(QPainter& painter) const;
    void drawDualBandPassCurve(QPainter& painter) const;
    void drawDualBandElimCurve(QPainter& painter) const;
    void drawLowPassBandPassCurve(QPainter& painter) const;
    void drawThruCurve(QPainter& painter) const;
    void drawDrumKeyFilterCurve(QPainter& painter) const;

private:
    GraphPoint& point(int index) const { return m_points.at(index); }
    void place(int index, int x, int y);
    /// The y of the pass band: the gain on its way from the frame's bottom to `top`, which `fullGain`
    /// reaches.
    int gainLevel(int top, int fullGain) const;
    int passBand() const { return point(0).py; }
    /// The y of the resonance peak: at most as far above the pass band as `top` is above the centre line.
    int peakLevel(int top = CGraphEdit::kMargin) const;
    int bandTop() const;
    /// How far the centre of a band can move.
    int bandTravel() const;
    double slopeLength() const;
    int inFrame(int x) const;

    void drawLowPass(QPainter& painter, int cutoff, int bumpWidth, QPoint foot) const;
    void drawHighPass(QPainter& painter, int cutoff, int footY) const;
    void drawBell(QPainter& painter, int centre) const;
    void drawNotch(QPainter& painter, int centre, int depth) const;

    PointList& m_points;
    const int m_bump;
    const int m_slope;
    const int m_height;
    const int m_centre;
    const int m_right;
    const int m_bottom;
};
