#pragma once

#include "platform/widgets/controls/buttons.h"
#include "platform/widgets/controls/choices.h"

#include <QLabel>

/// Shows the text of its parameter's value and offers all values in a list. Arrow keys and the wheel step
/// through them. Item i is the i-th value from the parameter's minimum.
class VANTO_EXPORT CPopup : public COnOffButton {
    Q_OBJECT

public:
    explicit CPopup(QWidget* parent = nullptr, const QString& name = {});

    /// The item texts, separated by ";".
    void setLabels(const QString& labels) { m_choices.setLabels(labels); }
    QStringList labels() const { return m_choices.labels(); }
    /// While bound: asks the core for the item texts again when they are next needed.
    void readLabelsAgain() { m_choices.readLabelsAgain(); }
    int columnsCount() const { return m_choices.columns; }
    void setColumnsCount(int columns) { m_choices.columns = columns; }
    /// Lists the items by their texts; their numbers stay.
    void setSorted(bool sorted) { m_choices.sorted = sorted; }
    /// The least size of an item in the list.
    void setLabelSize(QSize size) { m_choices.leastCellSize = size; }
    void setButtonTextColor(const QColor& colour) { setTextColor(*this, colour); }

    /// The item shown, or -1.
    int currentSelection() const { return m_choices.selection(); }
    QString currentText() const { return m_choices.currentText(); }
    /// Shows an item without writing or reporting it.
    void setSelection(int item) { m_choices.select(item); }
    /// Chooses an item as the user does: writes it, then reports it.
    void pick(int item);

signals:
    /// The user picked an item, perhaps the one already shown.
    void selectionChanged(int item);

protected:
    void showParameter() override { m_choices.showParameter(); }
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Choices m_choices;
};

/// A CPopup's twin for forms that treat their menus as labels.
class VANTO_EXPORT CPullDownMenu : public QLabel, public ParameterControl {
    Q_OBJECT

public:
    explicit CPullDownMenu(QWidget* parent = nullptr, const QString& name = {});

    /// The item texts, separated by ";".
    void setMenuItemList(const QString& labels) { m_choices.setLabels(labels); }
    /// While bound: asks the core for the item texts again when they are next needed.
    void readLabelsAgain() { m_choices.readLabelsAgain(); }

protected:
    void showParameter() override { m_choices.showParameter(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void pick(int item);

    Choices m_choices;
};
