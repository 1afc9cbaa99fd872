#pragma once

#include "platform/export.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;
class TMemProxy;

/// The items of a pop-up, and which is selected. Item i stands for the i-th value from the parameter's
/// minimum, wherever sorting shows it. Part of the widget that it is given.
class VANTO_EXPORT Choices {
public:
    static constexpr int kNone = -1;

    /// `pick` is called with the item that the user chose.
    Choices(QWidget& widget, const TMemProxy& proxy, std::function<void(int)> pick);

    /// Texts that are separated by ";"; a final ";" is allowed. While the widget is bound, the core's texts
    /// of the parameter's values take their place at the next refresh.
    void setLabels(const QString& labels);
    const QStringList& labels() const;
    /// Has the bound parameter's texts read again when they are next needed.
    void readLabelsAgain();

    int selection() const { return m_selection; }
    void select(int item);
    QString currentText() const;
    /// Takes the selection and its text from the bound parameter. Its other texts are read again when they
    /// are next needed, since another parameter may have changed them.
    void showParameter();

    /// Offers the items in a window of their own and returns at once.
    void open();
    /// Picks the item that many rows further down the list.
    void step(int rows);
    /// Steps for an arrow, Home or End key; false for any other.
    bool stepByKey(const QKeyEvent& event);

    int columns = 1;
    bool sorted = false;
    QSize leastCellSize;

private:
    /// The items in the order shown.
    std::vector<int> itemsByRow();
    /// Asks the core for the texts of the bound parameter's values when they may have changed.
    void updateLabels() const;

    QWidget& m_widget;
    const TMemProxy& m_proxy;
    std::function<void(int)> m_pick;
    mutable QStringList m_labels;
    mutable bool m_labelsDue = false;
    QString m_parameterText;
    int m_selection = kNone;
};
