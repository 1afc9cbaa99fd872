/*
 * Turns the tables that describe a dialog page into widgets, and works out the card rectangles
 * that such tables hold. buildPage() takes one form::Builder through cards, controls and runs;
 * addRun() walks down a run, and addRow() makes the label, text slider and fader of one row.
 * CardGrid and the functions after it only compute rectangles, on the grid of slotAt(), so that
 * cards line up with rows.
 */
#include "addons/detail_dialogs/framework/page.h"

#include "platform/widgets/widgets.h"

namespace detail {
namespace {

constexpr QSize kSliderSize(60, 16);
constexpr QRect kFaderFromSlider(70, 0, 55, 16);

constexpr int kTabBarHeight = 22;
constexpr int kMargin = 8;
constexpr int kCardGap = 3;
constexpr int kHeaderHeight = 30;
constexpr int kCardPadding = 12;
/// From a card's top edge to its first text slider: room for the title and the row's label.
constexpr int kCardHeadroom = 32;

// Column 0 gives 20 - 12 = 8, the same as kMargin, and column 1 gives 163.
int cardLeft(int column)
{
    return slotAt(column, 0).x() - kCardPadding;
}

NamedRow addRow(form::Builder& builder, const Row& row, const RowRun& run, QPoint origin,
                const Numbering& numbers)
{
    const QString address = run.addressPrefix + row.parameter;
    const RowLabels& labels = run.labels;
    // With the origin at (20, 46) and default labels, this is 130 by 16 pixels at (15, 30), ending
    // right above the slider. The top margin set below is then 16 - 11 = 5.
    const QRect labelRect(origin.x() + labels.left, origin.y() - labels.height,
                          row.labelWidth ? row.labelWidth : labels.width, labels.height);
    const auto addControl = [&](form::Kind kind, const QString& name, int number, const QRect& rect) {
        return builder.add(
            {kind, name + QString::number(number), address, rect, row.caption, form::Side::None});
    };
    QWidget* slider =
        addControl(form::Kind::TextSlider, "cTextSlider", numbers.slider, {origin, kSliderSize});
    QWidget* fader =
        addControl(form::Kind::Fader, "cFader", numbers.slider + 1, kFaderFromSlider.translated(origin));
    auto* label =
        static_cast<CCaption*>(builder.addText(row.caption, labelRect, Qt::AlignLeft | Qt::AlignVCenter));
    label->setObjectName("textLabel" + QString::number(numbers.label));
    label->setContentsMargins(0, labels.height - kLabelTextHeight, 0, 0);
    label->follow(*slider);
    return {label, static_cast<CTextSlider*>(slider), fader};
}

void addRun(form::Builder& builder, const RowRun& run, std::vector<NamedRow>& namedRows)
{
    QPoint origin = run.origin;
    Numbering numbers = run.numbering;
    for (const Row& row : run.rows) {
        // An empty row moves the origin but uses up no numbers. With the default steps, a row with
        // slider 1 and label 1, a gap and another row give that last row slider 3, fader 4 and
        // label 2, 64 pixels below the first.
        if (!row.parameter.isEmpty()) {
            const NamedRow widgets = addRow(builder, row, run, origin, numbers);
            if (row.caption == kParameterName)
                namedRows.push_back(widgets);
            numbers.slider += numbers.sliderStep;
            numbers.label += numbers.labelStep;
        }
        origin.ry() += kRowPitch;
    }
}

} // namespace

std::vector<Row> numberedRows(int count, const QString& caption, const QString& parameter)
{
    std::vector<Row> rows;
    for (int number = 1; number <= count; ++number)
        rows.push_back({caption + QString::number(number), parameter + QString::number(number)});
    return rows;
}

form::Group CardGrid::card(const QString& title, int column, int columns) const
{
    form::Group group = wholePage(title);
    const int next = column + columns;
    // Asks whether the column after this card fits whole; if not, the card reaches to the page's
    // right margin. Otherwise a card on column 0 ends at 163 - 3 - 1 = 159: QRect's right edge is
    // inclusive, so three pixels stay free.
    const bool roomForAnother = cardLeft(next + 1) <= m_size.width();
    group.rect.setLeft(cardLeft(column));
    if (roomForAnother)
        group.rect.setRight(cardLeft(next) - kCardGap - 1);
    return group;
}

form::Group CardGrid::wholePage(const QString& title) const
{
    return {title, QRect(QPoint(), m_size).adjusted(kMargin, kMargin, -kMargin, -kMargin - kTabBarHeight)};
}

std::vector<form::Group> CardGrid::headerAndBody() const
{
    form::Group header = wholePage({});
    form::Group body = header;
    header.rect.setHeight(kHeaderHeight);
    body.rect.setTop(kMargin + kHeaderHeight + kCardGap);
    return {header, body};
}

form::Group from(int y, form::Group card)
{
    card.rect.setTop(y);
    return card;
}

form::Group above(int y, form::Group card)
{
    // The bottom edge is inclusive too: y = 110 gives 106, leaving 107 to 109 free.
    card.rect.setBottom(y - kCardGap - 1);
    return card;
}

form::Group fromLine(int line, const form::Group& card)
{
    return from(slotAt(0, line).y() - kCardHeadroom, card);
}

form::Group beforeLine(int line, const form::Group& card)
{
    return above(slotAt(0, line).y() - kCardHeadroom, card);
}

std::vector<NamedRow> buildPage(QWidget& widget, const Page& page, const char* context)
{
    form::Builder builder(widget, context);
    builder.addGroups(page.cards);
    builder.add(page.controls);
    std::vector<NamedRow> namedRows;
    for (const RowRun& run : page.runs)
        addRun(builder, run, namedRows);
    // Offsets come last because they look controls up by name, those of the rows included. Each
    // move starts from the current position, so two entries for one control add up.
    for (const Offset& offset : page.offsets) {
        QWidget* control = form::child(widget, offset.control);
        control->move(control->pos() + offset.by);
    }
    return namedRows;
}

} // namespace detail
