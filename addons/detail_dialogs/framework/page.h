#pragma once

#include "addons/common/forms/form_builder.h"

#include <vector>

class CTextSlider;
class QLabel;

/// The tables that describe the pages of a detail dialog, and their builder. GUI thread only.
namespace detail {

/// From one row to the next below it.
inline constexpr int kRowPitch = 32;
inline constexpr int kLabelWidth = 130;
inline constexpr int kLabelHeight = 16;
/// A row label's text keeps to the label's lowest pixels, close to its value and clear of a title above.
inline constexpr int kLabelTextHeight = 11;

/// One parameter: a label above a text slider and a fader. An empty row leaves its place free.
struct Row {
    QString caption; ///< or kParameterName
    QString parameter;
    int labelWidth = 0; ///< where it is not the run's
};

/// As a row's caption: the label shows the name that the core gives the parameter at the moment.
inline constexpr char kParameterName[] = "";

/// Rows whose caption and parameter end in 1 to `count`.
std::vector<Row> numberedRows(int count, const QString& caption, const QString& parameter);

/// The numbers in the object names of a run's first row, and how they go on.
/// A fader has the number after its text slider's.
struct Numbering {
    int slider;
    int label;
    int sliderStep = 2;
    int labelStep = 1;
};

/// Where a row's label stands, from its text slider: a little to the left, and right above it.
struct RowLabels {
    int left = -5;
    int width = kLabelWidth;   ///< more needs a free column to the right
    int height = kLabelHeight; ///< its bottom meets the text slider's top
};

/// Rows below one another.
struct RowRun {
    QPoint origin; ///< of the first text slider
    Numbering numbering;
    QString addressPrefix; ///< with a row's parameter, its named address
    std::vector<Row> rows;
    RowLabels labels = {};
};

/// A control of a row that stands off the rows' grid, and how far.
struct Offset {
    QString control;
    QPoint by;
};

/// Tab moves through the controls, then through the rows.
struct Page {
    QString name;
    QString title;
    std::vector<form::Group> cards;
    std::vector<form::Control> controls;
    std::vector<RowRun> runs;
    std::vector<Offset> offsets = {};
};

/// The widgets of a row whose caption is kParameterName. The page owns them.
struct NamedRow {
    QLabel* label;
    CTextSlider* slider;
    QWidget* fader;
};

/// Where a text slider stands on the grid of most pages. Both numbers count from 0.
constexpr QPoint slotAt(int column, int line)
{
    return {20 + 155 * column, 46 + kRowPitch * line};
}

/// Cuts the pages of a dialog into cards that follow the columns of slotAt() and reach to the margins.
class CardGrid {
public:
    explicit constexpr CardGrid(QSize dialogSize) : m_size(dialogSize) {}

    /// A card behind `columns` columns from `column` on, as high as the page.
    form::Group card(const QString& title, int column, int columns = 1) const;
    /// A card behind all columns.
    form::Group wholePage(const QString& title) const;
    /// A strip for one control at the top of the page, and a card for the rows below it.
    std::vector<form::Group> headerAndBody() const;

private:
    QSize m_size;
};

/// The lower part of a card, beginning at `y`, and the part that leaves room for it.
form::Group from(int y, form::Group card);
form::Group above(int y, form::Group card);
/// The same for a lower part whose first row is on that line of slotAt().
form::Group fromLine(int line, const form::Group& card);
form::Group beforeLine(int line, const form::Group& card);

/// Fills `widget` with the page's cards, controls and rows, their texts translated in `context`.
std::vector<NamedRow> buildPage(QWidget& widget, const Page& page, const char* context);

} // namespace detail
