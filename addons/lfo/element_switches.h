#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class COnOffButton;
class CSimpleNotifier;
class IMemAPI;

namespace form {
class Builder;
}

/// A grid of switches with a column for each element of a normal voice. Row n stands for bit n - 1 of that
/// element's parameter; its other bits are left as they are. The form owns the grid and the switches.
/// GUI thread.
class ElementSwitches : public QObject {
public:
    static constexpr int kElements = 4;
    static constexpr int kWidth = 35;
    static constexpr int columnLeft(int element) { return 424 + 38 * element; }

    /// `stem` begins the switches' object names.
    ElementSwitches(QObject* form, QString stem, QString namedAddress);

    /// Adds the next row. `subject` is what it switches, for the accessible names.
    void addRow(form::Builder& builder, int top, const QString& subject);
    /// Every switch, element by element.
    std::vector<COnOffButton*> switches() const;
    /// Call it after the form was bound: binding the form again would move all columns to one element.
    /// Each element's parameter reports to the form's `refreshSlot`, a slot signature taking an int.
    void connectMemAPI(IMemAPI& api, QObject* form, const char* refreshSlot);

    /// Sets every switch from its bit. Does nothing until all four parameters are watched.
    void refresh();
    /// Writes each element whose switches no longer agree with its parameter. Not while refreshing.
    void write();

private:
    struct Column {
        std::vector<COnOffButton*> switches;
        CSimpleNotifier* parameter = nullptr;
    };

    const QString m_stem;
    const QString m_namedAddress;
    std::array<Column, kElements> m_columns;
    bool m_refreshing = false;
};
