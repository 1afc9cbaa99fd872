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
    /// Call it after the form was bound: binding the form again would move all columns to one element.
    void connectMemAPI(IMemAPI& api);

private:
    struct Column {
        std::vector<COnOffButton*> switches;
        CSimpleNotifier* parameter = nullptr;
    };

    static void showBits(const Column& column, int bits);
    static void writeBit(const Column& column, int bit, bool on);

    const QString m_stem;
    const QString m_namedAddress;
    std::array<Column, kElements> m_columns;
};
