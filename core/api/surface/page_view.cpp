/*
 * Lays out a page on the two display lines and turns encoder and soft-key input into parameter
 * writes. Strip pages show labels above the values of the banks in view; list pages show names
 * above values, or in the second page set a header above names. An edit finds its cell with
 * beginEdit(), writes through CellParameters, and ends in showEdit(), which shows the value and
 * schedules the page's return. Bit fields are merged into the whole value here before it is
 * written.
 */
#include "core/api/surface/page_view.h"

#include "core/api/surface/surface_panel.h"
#include "core/api/surface/surface_strips.h"

namespace {

using Write = CellParameters::Write;

constexpr int kCoarseFactor = 10;

bool hasFixedText(const ValueCell& cell)
{
    return cell.usesFixedText && !cell.fixedText.isEmpty();
}

} // namespace

PageView::PageView(const SurfaceTables& tables, const SurfacePanel& panel, SurfaceDisplay& display,
                   const SurfaceStrips& strips, CellParameters& parameters)
    : m_tables(tables), m_panel(panel), m_display(display), m_strips(strips), m_parameters(parameters)
{}

void PageView::draw(const WINDOW_INFO& window)
{
    m_display.pageShown();
    m_display.clear(SurfaceDisplay::Upper);
    m_display.clear(SurfaceDisplay::Lower);
    if (const auto* strips = std::get_if<StripPage>(&window.page)) {
        // An empty label on a bank in view ends the drawing here, before either line is sent.
        if (!placeLabels(*strips))
            return;
        placeValues(window, m_nPageSet);
    } else if (const auto& list = std::get<ListPage>(window.page); m_nPageSet == 0) {
        placeNames(list, SurfaceDisplay::Upper);
        placeValues(window, m_nPageSet);
    } else {
        m_display.place(SurfaceDisplay::Upper, list.headerCell, list.header);
        placeNames(list, SurfaceDisplay::Lower);
    }
    m_display.sendLine(SurfaceDisplay::Upper);
    m_display.sendLine(SurfaceDisplay::Lower);
}

void PageView::drawValueLine(const WINDOW_INFO& window)
{
    m_display.clear(SurfaceDisplay::Lower);
    placeValues(window, 0);
    m_display.sendLine(SurfaceDisplay::Lower);
    m_display.scheduleRedraw();
}

std::vector<ValueCell> PageView::cellsInView(const WINDOW_INFO& window, int pageSet) const
{
    if (const auto* list = std::get_if<ListPage>(&window.page))
        return list->cells;
    std::vector<ValueCell> cells = std::get<StripPage>(window.page).sets[pageSet].cells;
    // beginEdit() searches the same filtered list, so a control cannot edit a strip cell whose
    // bank is out of view.
    std::erase_if(cells, [this](const ValueCell& cell) { return !m_strips.showsBank(cell.bank); });
    return cells;
}

bool PageView::placeLabels(const StripPage& page)
{
    for (const PageLabel& label : page.sets[m_nPageSet].labels) {
        if (!m_strips.showsBank(label.bank))
            continue;
        if (label.text.isEmpty())
            return false;
        m_display.place(SurfaceDisplay::Upper, label.cell, label.text);
    }
    return true;
}

void PageView::placeNames(const ListPage& page, SurfaceDisplay::Line line)
{
    for (const ValueCell& cell : page.cells) {
        placeInCell(line, cell,
                    hasFixedText(cell) ? cell.fixedText : m_parameters.name(cell).value_or(blankText(cell)));
    }
}

void PageView::placeValues(const WINDOW_INFO& window, int pageSet)
{
    const bool isList = std::holds_alternative<ListPage>(window.page);
    for (const ValueCell& cell : cellsInView(window, pageSet)) {
        // On a list page a cell one wide gets the short form. On a strip page it goes to a cell
        // that is marked for fixed text but has none; a cell with such text never asks for its
        // value.
        const bool isShort = isList ? cell.span == 1 : cell.usesFixedText;
        placeInCell(SurfaceDisplay::Lower, cell,
                    !isList && hasFixedText(cell) ? cell.fixedText
                                                  : valueText(cell, isShort ? Form::Short : Form::Full));
    }
}

void PageView::placeInCell(SurfaceDisplay::Line line, const ValueCell& cell, const QString& text)
{
    // The padding overwrites what is left of a longer text, and the final true cuts the text so
    // that it cannot run into the next cell.
    m_display.place(line, cell.cell, text.leftJustified(SurfaceDisplay::widthOf(cell.span), u' ', true));
}

QString PageView::valueText(const ValueCell& cell, Form form) const
{
    const CellParameters::Reading reading = m_parameters.read(cell, form);
    if (!reading.valid)
        return blankText(cell);
    // A field counts as on only when all its bits are set: with mask 6, the value 6 shows 1 and
    // the value 4 shows 0.
    if (const BIT_MASK* field = elementAt(m_tables.bitMasks, cell.bitMask))
        return QString::number((reading.value & field->mask) == field->mask);

    QString text = reading.text;
    if (const DISP_STYLE_INFO* style = elementAt(m_tables.displayStyles, cell.displayStyle)) {
        // Without a matching entry the reading's own text stays. The search does not stop at a
        // match, so of two entries for one value the later wins.
        for (const DISP_STYLE_INFO::Entry& entry : style->entries) {
            if (entry.value == reading.value)
                text = entry.text;
        }
    }
    return text;
}

QString PageView::blankText(const ValueCell& cell) const
{
    return m_tables.blankText.value_or(
        QString(SurfaceDisplay::widthOf(cell.span), QLatin1Char(m_tables.blankFill)));
}

void PageView::turnEncoder(const WINDOW_INFO& window, int encoder, int steps)
{
    const std::optional<ValueCell> cell = beginEdit(window, &KNOB_COMB_INFO::encoder, encoder);
    if (!cell)
        return;
    // A bit field has no steps: any turn up sets all its bits, any turn down clears them, and the
    // modifier makes no difference. For other cells the modifier turns 3 steps into 30.
    if (const BIT_MASK* field = elementAt(m_tables.bitMasks, cell->bitMask))
        writeBits(*cell, *field, steps > 0 ? field->mask : 0);
    else
        m_parameters.write(*cell, Write::Step,
                           m_panel.isHeld(SurfaceKey::kModifier) ? steps * kCoarseFactor : steps);
    showEdit(*cell);
}

void PageView::pressSoftKey(const WINDOW_INFO& window, int key)
{
    const std::optional<ValueCell> cell = beginEdit(window, &KNOB_COMB_INFO::softKey, key);
    const bool restore = m_panel.isHeld(SurfaceKey::kModifier);
    // The modifier restores any cell, while a plain press needs one that toggles. beginEdit() has
    // already run, so even a press that changes nothing uncovers the page.
    if (!cell || !(restore || cell->toggles))
        return;
    const int value = m_parameters.read(*cell).value;
    // writeBits() drops the bits outside the mask, so the whole value can be inverted. With mask 6
    // and value 13, the field holds 4 and flips to 2; the other bits make 9, and 11 is written.
    if (const BIT_MASK* field = elementAt(m_tables.bitMasks, cell->bitMask))
        writeBits(*cell, *field, restore ? m_parameters.comparisonValue(*cell) : ~value);
    else if (restore)
        m_parameters.write(*cell, Write::Restore);
    else
        m_parameters.write(*cell, Write::Absolute, value == 0 ? 1 : 0);
    showEdit(*cell);
}

std::optional<ValueCell> PageView::beginEdit(const WINDOW_INFO& window, int KNOB_COMB_INFO::*control,
                                             int number)
{
    if (m_display.isPagePending())
        draw(window);
    // `control` chooses which number of a knob to compare, so encoders and soft keys share this
    // search.
    const auto knob = std::ranges::find(m_tables.knobs, number, control);
    if (knob == m_tables.knobs.end())
        return std::nullopt;
    const std::vector<ValueCell> cells = cellsInView(window, m_nPageSet);
    // A cell refers to its knob by index in the knob table, not by the encoder or key number.
    const auto cell = std::ranges::find(cells, knob - m_tables.knobs.begin(), &ValueCell::knob);
    return cell == cells.end() ? std::nullopt : std::optional(*cell);
}

void PageView::writeBits(const ValueCell& cell, const BIT_MASK& field, int bits)
{
    const int others = m_parameters.read(cell).value & ~field.mask;
    m_parameters.write(cell, Write::Absolute, others | (bits & field.mask));
}

void PageView::showEdit(const ValueCell& cell)
{
    // The value is read again after the write, so a write that was refused, as in compare mode,
    // shows the old value.
    m_display.sendCell(SurfaceDisplay::Lower, cell.cell, cell.span, valueText(cell, Form::Full));
    m_display.scheduleRedraw();
}
