/*
 * Shows four bit-mapped parameters, one for each element, as columns of on/off switches. Rows are
 * added first, and their order fixes the bit that a switch stands for. connectMemAPI() then gives
 * each column a notifier for its parameter; refresh() copies the bits to the switches, and write()
 * merges the switches back into the parameters.
 */
#include "addons/lfo/element_switches.h"

#include "addons/lfo/controller_sets.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/controls/buttons.h"

#include <QScopedValueRollback>

#include <utility>

ElementSwitches::ElementSwitches(QObject* form, QString stem, QString namedAddress)
    : QObject(form), m_stem(std::move(stem)), m_namedAddress(std::move(namedAddress))
{}

void ElementSwitches::addRow(form::Builder& builder, int top, const QString& subject)
{
    for (int element = 0; element < kElements; ++element) {
        Column& column = m_columns.at(element);
        // The bit is the number of rows already in the column, so it must be read before
        // push_back: the third row gets bit 2, while its name counts from 1 and gets 3.
        const int bit = int(column.switches.size());
        const QString number = QString::number(element + 1);
        auto* button = static_cast<COnOffButton*>(builder.add({form::Kind::Switch,
                                                               familyName(m_stem + number, bit + 1),
                                                               {},
                                                               {columnLeft(element), top, kWidth, kRowHeight},
                                                               subject + " for element " + number,
                                                               form::Side::None,
                                                               {.legend = "EL " + number}}));
        column.switches.push_back(button);
    }
}

std::vector<COnOffButton*> ElementSwitches::switches() const
{
    std::vector<COnOffButton*> all;
    for (const Column& column : m_columns)
        all.insert(all.end(), column.switches.begin(), column.switches.end());
    return all;
}

void ElementSwitches::connectMemAPI(IMemAPI& api, QObject* form, const char* refreshSlot)
{
    // All four pointers are cleared before the first new notifier is made, so a refresh() that
    // runs in between finds a gap and returns instead of mixing old and new parameters.
    for (Column& column : m_columns)
        delete std::exchange(column.parameter, nullptr);
    for (int element = 0; element < kElements; ++element) {
        auto* parameter = new CSimpleNotifier(this);
        CSimpleNotifier::Create(api, form, m_namedAddress, element, refreshSlot, parameter);
        m_columns.at(element).parameter = parameter;
    }
}

void ElementSwitches::refresh()
{
    for (const Column& column : m_columns) {
        if (!column.parameter)
            return;
    }
    // If setting a switch leads to write(), that call returns at once. Otherwise it could store a
    // column whose later switches still show old bits.
    const QScopedValueRollback refreshing(m_refreshing, true);
    for (const Column& column : m_columns) {
        int bits = column.parameter->getValue();
        for (COnOffButton* button : column.switches) {
            button->setOn((bits & 1) != 0);
            bits >>= 1;
        }
    }
}

void ElementSwitches::write()
{
    if (m_refreshing)
        return;
    for (const Column& column : m_columns) {
        if (!column.parameter)
            continue;
        const int bits = column.parameter->getValue();
        int written = bits;
        // Only bits that have a row are touched. With three rows set off, on, on and a parameter
        // of 13 (1101), the result is 14 (1110): bit 3 survives.
        for (std::size_t row = 0; row < column.switches.size(); ++row) {
            const int mask = 1 << row;
            written = column.switches[row]->isOn() ? written | mask : written & ~mask;
        }
        if (written != bits)
            column.parameter->setValue(written);
    }
}
