#include "addons/lfo/element_switches.h"

#include "addons/lfo/controller_sets.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/controls/buttons.h"

#include <utility>

ElementSwitches::ElementSwitches(QObject* form, QString stem, QString namedAddress)
    : QObject(form), m_stem(std::move(stem)), m_namedAddress(std::move(namedAddress))
{}

void ElementSwitches::addRow(form::Builder& builder, int top, const QString& subject)
{
    for (int element = 0; element < kElements; ++element) {
        Column& column = m_columns.at(element);
        const int bit = int(column.switches.size());
        const QString number = QString::number(element + 1);
        auto* button = static_cast<COnOffButton*>(builder.add({form::Kind::Switch,
                                                               familyName(m_stem + number, bit + 1),
                                                               {},
                                                               {columnLeft(element), top, kWidth, kRowHeight},
                                                               subject + " for element " + number,
                                                               form::Side::None,
                                                               {.legend = "EL " + number}}));
        connect(button, &COnOffButton::toggled, this, [&column, bit](bool on) { writeBit(column, bit, on); });
        column.switches.push_back(button);
    }
}

void ElementSwitches::connectMemAPI(IMemAPI& api)
{
    for (int element = 0; element < kElements; ++element) {
        Column& column = m_columns.at(element);
        delete std::exchange(column.parameter, nullptr);
        column.parameter = CSimpleNotifier::watch(api, this, m_namedAddress, element,
                                                  [&column](int bits) { showBits(column, bits); });
    }
}

void ElementSwitches::showBits(const Column& column, int bits)
{
    for (COnOffButton* button : column.switches) {
        button->setOn((bits & 1) != 0);
        bits >>= 1;
    }
}

void ElementSwitches::writeBit(const Column& column, int bit, bool on)
{
    if (!column.parameter)
        return;
    const int mask = 1 << bit;
    const int bits = column.parameter->getValue();
    // A switch that has only followed its bit agrees with it, so showing never writes.
    if (on != ((bits & mask) != 0))
        column.parameter->setValue(bits ^ mask);
}
