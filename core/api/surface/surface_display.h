#pragma once

#include "core/api/surface/surface_tables.h"

#include <functional>

class SurfacePanel;

/// The surface's two lines of text, divided into cells. Owned by the manager and used under the API mutex.
class SurfaceDisplay {
public:
    enum Line { Upper, Lower };

    static constexpr int kCellText = 6; ///< characters in a cell, without the gap to the next

    /// `scheduleRedraw` has the page drawn again once the hold time is over.
    SurfaceDisplay(const SurfacePanel& panel, std::vector<LCD_ADDR_LIST> cells,
                   std::function<void()> scheduleRedraw);

    static int widthOf(int span) { return std::max(span, 1) * (kCellText + 1) - 1; }

    // A whole line is put together, and then sent.

    void clear(Line line);
    /// Moves the text left where it would run past the last cell.
    void place(Line line, int cell, const QString& text);
    void sendLine(Line line) const;

    // Part of a line goes out at once.

    /// Overwrites exactly as many characters as the text has.
    void sendField(Line line, int cell, const QString& text);
    /// A text too long for `span` cells spreads over more, and so do its successors until `pageShown`.
    void sendCell(Line line, int cell, int span, const QString& text);

    // What is shown over a page

    void scheduleRedraw() const { m_scheduleRedraw(); }
    /// Whether the page is hidden altogether, and must be drawn before one of its cells can change.
    bool isPagePending() const { return m_bPagePending; }
    void setPagePending() { m_bPagePending = true; }
    /// Nothing covers the page any longer.
    void pageShown();

private:
    int offsetOf(Line line, int cell, qsizetype length) const;
    void sendText(Line line, int offset, const QString& text) const;

    const SurfacePanel& m_panel;
    std::vector<LCD_ADDR_LIST> m_cells;
    std::function<void()> m_scheduleRedraw;
    std::array<QString, 2> m_lines;
    bool m_bPagePending = false;
};
