/*
 * Shows a list of texts in a pop-up grid of equal cells and reports the row that the user picks.
 * The constructor fills the list, has arrange() size and place the window, and then sets the
 * current row and the focus. A click comes in through a signal and a confirming key through the
 * event filter. Both end in pick(), which hides the window, emits the row and asks for deletion.
 */
#include "platform/widgets/controls/choice_list.h"

#include "platform/widgets/theme.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kBorder = 3;
constexpr int kRowHeight = 18;
constexpr int kTextPadding = 14;

// Needs a positive divisor: 10 items in 4 columns give (10 + 3) / 4 = 3 rows.
int roundedUpQuotient(int dividend, int divisor)
{
    return (dividend + divisor - 1) / divisor;
}

} // namespace

ChoiceList::ChoiceList(QWidget& owner, const QStringList& items, int currentRow, int columns, QSize cell)
    : QFrame(&owner, Qt::Popup), m_list(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_NoMouseReplay); // a click on the owner closes the list and must not open it again
    setFrameShape(QFrame::StyledPanel);
    // Set before arrange(), which measures the texts with this frame's font metrics.
    setFont(theme::font(theme::Font::Dialog));
    QPalette colours = theme::palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    setPalette(colours);
    m_list->setPalette(colours);

    m_list->setAccessibleName(owner.accessibleName());
    m_list->setFrameShape(QFrame::NoFrame);
    // Items run down and go on in a new column at the lower edge, so the height set in arrange()
    // decides how many columns there are.
    m_list->setWrapping(true);
    // Without tracking, itemEntered would come only while a mouse button is held.
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->addItems(items);
    arrange(owner, columns, cell);
    m_list->setCurrentRow(currentRow);
    // The list has the focus and so gets the keys before this frame does.
    m_list->installEventFilter(this);
    m_list->setFocus();

    connect(m_list, &QListWidget::itemEntered, m_list,
            qOverload<QListWidgetItem*>(&QListWidget::setCurrentItem));
    connect(m_list, &QListWidget::clicked, this, [this](const QModelIndex& index) { pick(index.row()); });
}

void ChoiceList::arrange(const QWidget& owner, int columns, QSize cell)
{
    const int count = m_list->count();
    // A single column is made about as wide as the owner: one of 100 pixels gives cells of at
    // least 94.
    cell = cell.expandedTo({columns == 1 ? owner.width() - 2 * kBorder : 0, kRowHeight});
    for (int row = 0; row < count; ++row)
        cell.rwidth() =
            std::max(cell.width(), fontMetrics().horizontalAdvance(m_list->item(row)->text()) + kTextPadding);
    for (int row = 0; row < count; ++row)
        m_list->item(row)->setSizeHint(cell);

    // A list too long for the screen gets more columns, and one too wide as well scrolls sideways.
    const QRect screen = owner.screen()->availableGeometry();
    // 128 items in 4 columns need 32 rows; with cells 18 high on a screen of 500, only 500 / 18 -
    // 2 = 25 fit, which makes 6 columns. The inner max() keeps the upper bound from falling below
    // 1, as clamp() requires.
    const int rows =
        std::clamp(roundedUpQuotient(count, columns), 1, std::max(1, screen.height() / cell.height() - 2));
    QSize area(roundedUpQuotient(count, rows) * cell.width() + 1, rows * cell.height() + 1);
    const bool scrolls = area.width() > screen.width() - 2 * kBorder;
    if (scrolls)
        area = {screen.width() - 2 * kBorder,
                area.height() + m_list->horizontalScrollBar()->sizeHint().height()};
    m_list->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_list->setGeometry({{kBorder, kBorder}, area});

    QRect frame(owner.mapToGlobal(QPoint(0, owner.height())), area + QSize(2 * kBorder, 2 * kBorder));
    // Left and top are corrected last, so a frame larger than the screen keeps its upper left
    // corner visible.
    frame.moveRight(std::min(frame.right(), screen.right()));
    frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
    frame.moveTopLeft({std::max(frame.left(), screen.left()), std::max(frame.top(), screen.top())});
    setGeometry(frame);
}

bool ChoiceList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            pick(m_list->currentRow());
            // The key is used up here; other keys, such as the arrows, go on to the list.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ChoiceList::pick(int row)
{
    // What the pick sets off may run the event loop while this list is still delivering the click or key,
    // so the list is only hidden here and goes once the pick is done.
    hide();
    if (row >= 0)
        emit rowPicked(row);
    // Hiding is not closing, so WA_DeleteOnClose does not take effect here.
    deleteLater();
}
