#pragma once

#include "core/api/surface/cell_parameters.h"
#include "core/api/surface/surface_display.h"

class SurfacePanel;
class SurfaceStrips;

/// Draws a page, and lets the encoders and soft keys edit its cells. Owned by the manager and used under the
/// API mutex.
class PageView {
public:
    PageView(const SurfaceTables& tables, const SurfacePanel& panel, SurfaceDisplay& display,
             const SurfaceStrips& strips, CellParameters& parameters);

    void togglePageSet() { m_nPageSet = 1 - m_nPageSet; }

    void draw(const WINDOW_INFO& window);
    /// Shows the first set's values on the lower line, for the hold time.
    void drawValueLine(const WINDOW_INFO& window);

    /// `steps` is negative for a turn down. The modifier makes each count ten times.
    void turnEncoder(const WINDOW_INFO& window, int encoder, int steps);
    /// Toggles the key's cell, or with the modifier restores it.
    void pressSoftKey(const WINDOW_INFO& window, int key);

private:
    using Form = CellParameters::Form;

    std::vector<ValueCell> cellsInView(const WINDOW_INFO& window, int pageSet) const;
    bool placeLabels(const StripPage& page);
    void placeNames(const ListPage& page, SurfaceDisplay::Line line);
    void placeValues(const WINDOW_INFO& window, int pageSet);
    void placeInCell(SurfaceDisplay::Line line, const ValueCell& cell, const QString& text);

    QString valueText(const ValueCell& cell, Form form) const;
    QString blankText(const ValueCell& cell) const;

    /// Uncovers the page, and finds the cell of the first knob whose `control` is `number`.
    std::optional<ValueCell> beginEdit(const WINDOW_INFO& window, int KNOB_COMB_INFO::*control, int number);
    /// Gives the mask's bits of the cell's value the states that they have in `bits`.
    void writeBits(const ValueCell& cell, const BIT_MASK& field, int bits);
    void showEdit(const ValueCell& cell);

    const SurfaceTables& m_tables;
    const SurfacePanel& m_panel;
    SurfaceDisplay& m_display;
    const SurfaceStrips& m_strips;
    CellParameters& m_parameters;
    int m_nPageSet = 0;
};
