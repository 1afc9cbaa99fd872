/*
 * Keeps the texts and the selection of a control that offers a fixed set of items. Items count
 * from the parameter's minimum, while rows exist only in the order that itemsByRow() returns. A
 * refresh merely marks the texts as due, and updateLabels() fetches them once a list is opened,
 * stepped through or asked for its labels. Neither open() nor step() changes the selection: they
 * hand the item to the callback, and select() or showParameter() moves it.
 */
#include "platform/widgets/controls/choices.h"

#include "platform/memapi/mem_proxy.h"
#include "platform/widgets/controls/choice_list.h"

#include <QKeyEvent>

#include <algorithm>
#include <numeric>

namespace {

/// Numbers in numeric order, then the other texts in alphabetical order.
bool comesBefore(const QString& left, const QString& right)
{
    bool leftIsNumber = false;
    bool rightIsNumber = false;
    const int leftNumber = left.toInt(&leftIsNumber);
    const int rightNumber = right.toInt(&rightIsNumber);
    // "10", "Room", "9" and "hall" come out as 9, 10, hall, Room. A text such as "12 dB" is no
    // number as a whole and sorts among the words.
    if (leftIsNumber != rightIsNumber)
        return leftIsNumber;
    return leftIsNumber ? leftNumber < rightNumber : left.compare(right, Qt::CaseInsensitive) < 0;
}

int rowOf(const std::vector<int>& items, int item)
{
    const auto found = std::ranges::find(items, item);
    return found == items.end() ? Choices::kNone : int(found - items.begin());
}

} // namespace

Choices::Choices(QWidget& widget, const TMemProxy& proxy, std::function<void(int)> pick)
    : m_widget(widget), m_proxy(proxy), m_pick(std::move(pick))
{}

void Choices::setLabels(const QString& labels)
{
    // The result has at least one entry, so last() is valid. "A;B;" gives three, of which the
    // empty last one is dropped.
    m_labels = labels.split(u';');
    if (m_labels.last().isEmpty())
        m_labels.removeLast();
    m_widget.update();
}

void Choices::select(int item)
{
    m_selection = item;
    // Otherwise the text last read from the parameter would hide the label of the new item.
    m_parameterText.clear();
    m_widget.update();
}

QString Choices::currentText() const
{
    // value() gives an empty text for an index outside the list, such as kNone.
    return (m_parameterText.isEmpty() ? m_labels.value(m_selection) : m_parameterText).trimmed();
}

void Choices::showParameter()
{
    const int value = m_proxy.parameterValue();
    const int selection = m_selection;
    const QString text = currentText();
    // With a minimum of 64, the value 66 selects item 2.
    m_selection = value - m_proxy.parameterMinimum();
    m_parameterText = m_proxy.parameterText(value);
    m_labelsDue = true;
    if (m_selection != selection || currentText() != text)
        m_widget.update();
}

// The widget shows only the current text, which a refresh takes care of.
void Choices::readLabelsAgain()
{
    m_labelsDue = true;
}

const QStringList& Choices::labels() const
{
    updateLabels();
    return m_labels;
}

void Choices::updateLabels() const
{
    // An unbound widget keeps the texts from setLabels().
    if (!m_proxy.isConnected())
        return;
    const int minimum = m_proxy.parameterMinimum();
    const int maximum = m_proxy.parameterMaximum();
    // The size tells of a changed range even when nothing has marked the texts as due: 0 to 7
    // needs 8 of them.
    if (!m_labelsDue && m_labels.size() == maximum - minimum + 1)
        return;
    m_labelsDue = false;
    m_labels.clear();
    for (int value = minimum; value <= maximum; ++value)
        m_labels << m_proxy.parameterText(value);
}

std::vector<int> Choices::itemsByRow()
{
    updateLabels();
    // Indexed by row, holding items: the labels "10" and "9" give {1, 0} when sorted. The sort is
    // stable, so equal texts stay in the order of their values.
    std::vector<int> items(m_labels.size());
    std::iota(items.begin(), items.end(), 0);
    if (sorted)
        std::ranges::stable_sort(items, comesBefore, [this](int item) { return m_labels.at(item); });
    return items;
}

void Choices::open()
{
    const std::vector<int> items = itemsByRow();
    if (items.empty() || !m_proxy.acceptsInput())
        return;
    QStringList texts;
    for (const int item : items)
        texts << m_labels.at(item);
    auto* list =
        new ChoiceList(m_widget, texts, rowOf(items, m_selection), std::max(1, columns), leastCellSize);
    // Another voice may have come in while the list was open, and with it other texts: a row that no longer
    // says what it showed picks nothing.
    QObject::connect(list, &ChoiceList::rowPicked, &m_widget, [this, items, texts](int row) {
        if (const int item = items.at(row); labels().value(item) == texts.at(row))
            m_pick(item);
    });
    list->show();
}

void Choices::step(int rows)
{
    const std::vector<int> items = itemsByRow();
    if (items.empty() || rows == 0)
        return;
    // With nothing selected the row is -1, so a step down lands on row 0, and a step up is clamped
    // to it.
    const int item = items.at(std::clamp(rowOf(items, m_selection) + rows, 0, int(items.size()) - 1));
    // At either end of the list a further step picks nothing.
    if (item != m_selection)
        m_pick(item);
}

bool Choices::stepByKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step(-1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step(1);
        return true;
    case Qt::Key_Home:
        // As many steps as there are rows overshoot from anywhere, and step() clamps them to the
        // end row.
        step(-int(itemsByRow().size()));
        return true;
    case Qt::Key_End:
        step(int(itemsByRow().size()));
        return true;
    default:
        return false;
    }
}
