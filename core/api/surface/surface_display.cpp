#include "core/api/surface/surface_display.h"

#include "core/api/surface/surface_panel.h"

namespace {

constexpr int kLineLength = 55;
constexpr int kWidestSpan = 8;
constexpr std::array<std::uint8_t, 6> kTextHeader{kStartOfExclusive, 0x7D, 0x10, 0x2B, 0x0E, 0x60};

/// Anything beyond ASCII would be a status byte, and end the message.
std::uint8_t dataByte(QChar character)
{
    return character.unicode() < 0x80 ? static_cast<std::uint8_t>(character.unicode()) : '?';
}

int cellsNeeded(const QString& text)
{
    return std::min(static_cast<int>(text.size()) / (SurfaceDisplay::kCellText + 1) + 1, kWidestSpan);
}

} // namespace

SurfaceDisplay::SurfaceDisplay(const SurfacePanel& panel, std::vector<LCD_ADDR_LIST> cells,
                               std::function<void()> scheduleRedraw)
    : m_panel(panel), m_cells(std::move(cells)), m_scheduleRedraw(std::move(scheduleRedraw))
{
    clear(Upper);
    clear(Lower);
}

void SurfaceDisplay::clear(Line line)
{
    m_lines[line].fill(u' ', kLineLength);
}

void SurfaceDisplay::place(Line line, int cell, const QString& text)
{
    if (elementAt(m_cells, cell))
        m_lines[line].replace(offsetOf(line, cell, text.size()), text.size(), text).truncate(kLineLength);
}

void SurfaceDisplay::sendLine(Line line) const
{
    if (!m_cells.empty())
        sendText(line, 0, m_lines[line]);
}

void SurfaceDisplay::sendField(Line line, int cell, const QString& text)
{
    if (!elementAt(m_cells, cell))
        return;
    place(line, cell, text);
    // The gap before the cell is wiped too, since a neighbour may have spread over it.
    if (const int offset = offsetOf(line, cell, text.size()); offset > 0)
        sendText(line, offset - 1, u' ' + text);
    else
        sendText(line, 0, text);
}

void SurfaceDisplay::sendCell(Line line, int cell, int span, const QString& text)
{
    LCD_ADDR_LIST* entry = elementAt(m_cells, cell);
    if (!entry)
        return;
    int& spread = entry->spanCount[line];
    spread = std::max(spread, cellsNeeded(text));
    const int width = widthOf(std::min(std::max(span, spread), kWidestSpan));
    sendField(line, cell, text.leftJustified(width, u' ', true));
}

void SurfaceDisplay::pageShown()
{
    m_bPagePending = false;
    for (LCD_ADDR_LIST& cell : m_cells)
        cell.spanCount = {};
}

int SurfaceDisplay::offsetOf(Line line, int cell, qsizetype length) const
{
    const int start = m_cells.front().position[line];
    const int end = m_cells.back().position[line] + kCellText;
    const int position = std::min<int>(m_cells[cell].position[line], end - static_cast<int>(length));
    return std::clamp(position - start, 0, kLineLength);
}

void SurfaceDisplay::sendText(Line line, int offset, const QString& text) const
{
    Bytes message = toBytes(kTextHeader);
    message.push_back(static_cast<std::uint8_t>(m_cells.front().position[line] + offset));
    std::ranges::transform(text, std::back_inserter(message), dataByte);
    message.push_back(kEndOfExclusive);
    m_panel.send(message);
}
