/*
 * Lets the user try out the values of one parameter in a list. execute() finds the parameter,
 * remembers its value and the voice's modified mark, and fills the list with the rows that the
 * subclass supplies. From then on a change of row writes that row's value through the parameter,
 * and reject() puts the remembered state back. Subclasses decide only which parameter is edited
 * and which rows stand for its values.
 */
#include "addons/dialogs/pickers/value_list_dialogs.h"

#include "addons/dialogs/pickers/y_list_box.h"
#include "contracts/ivanto_voice_data.h"

#include <QVBoxLayout>

namespace {

// Both ends belong to the range.
struct ValueRange {
    int first;
    int last;

    bool contains(int value) const { return value >= first && value <= last; }
};

constexpr ValueRange kPresetArpeggios{0, 1786};
constexpr ValueRange kUserArpeggios{8192, 8447};
// This is 16383, beyond both arpeggio banks above.
constexpr int kNoArpeggioType = 0x3FFF;

// The names are made up here without asking the core: 8192 becomes "User 1" and 8447 "User 256".
QStringList userArpeggioNames()
{
    QStringList names;
    for (int value = kUserArpeggios.first; value <= kUserArpeggios.last; ++value)
        names << QString("User %1").arg(value - kUserArpeggios.first + 1);
    return names;
}

} // namespace

ValueListDialog::ValueListDialog(const char* objectName, const char* listName, const QString& caption,
                                 QWidget* parent, bool okIsDefault)
    : DialogForm(objectName, caption, parent), m_list(make<YListBox>(listName))
{
    m_list->setAccessibleName(caption);
    connect(m_list, &QListWidget::currentRowChanged, this, &ValueListDialog::selectVoice);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    addOkCancelRow(layout, okIsDefault);
}

// Value and mark must be read before updateList(), which already writes the highlighted value.
// Without a parameter the dialog opens empty.
void ValueListDialog::execute()
{
    m_parameter = findParameter();
    if (m_parameter) {
        m_initialValue = m_parameter->value();
        m_initialMark = ModifiedMark(memAPI());
        updateList(m_initialValue);
    }
    exec();
}

// Leaving out empty texts breaks the link between row and value, so m_values records it. With
// first value 0 and texts "A", "", "C" it holds 0 and 2, and row 1 writes 2.
void ValueListDialog::updateList(int value)
{
    const Rows rows = rowsFor(*m_parameter, value);
    QStringList texts;
    m_values.clear();
    for (int row = 0; row < rows.texts.size(); ++row) {
        if (!rows.texts.at(row).isEmpty()) {
            texts << rows.texts.at(row);
            m_values << rows.firstValue + row;
        }
    }
    // m_values must be complete by now, because a row change looks values up in it. A value
    // without a row gives -1, meaning no highlight.
    m_list->setRows(texts, int(m_values.indexOf(rows.highlightedValue)));
    updateFromList();
}

void ValueListDialog::reject()
{
    if (m_parameter) {
        m_parameter->setValue(m_initialValue);
        // Comes after the value is written back, since that write can itself mark the voice as
        // modified.
        m_initialMark.restore();
    }
    DialogForm::reject();
}

void ValueListDialog::updateFromList()
{
    if (m_parameter && m_list->currentRow() >= 0)
        m_parameter->setValue(m_values.at(m_list->currentRow()));
}

ArpSelectDialog::ArpSelectDialog(QWidget* parent, const QString& namedAddress, Range range,
                                 const QString& caption)
    : ValueListDialog("ArpSelectDialog", "ArpListBox", caption, parent, /*okIsDefault*/ true),
      m_namedAddress(namedAddress), m_range(range)
{
    resize(274, 328);
}

std::optional<Parameter> ArpSelectDialog::findParameter() const
{
    return Parameter::find(memAPI(), m_namedAddress);
}

ValueListDialog::Rows ArpSelectDialog::rowsFor(const Parameter& parameter, int value) const
{
    const bool banked = m_range == Range::ArpeggioBanks;
    const ValueRange presets =
        banked ? kPresetArpeggios : ValueRange{parameter.minimum(), parameter.maximum()};

    // Value 8200 lists the user bank from 8192 with "User 9" highlighted.
    if (banked && kUserArpeggios.contains(value))
        return {kUserArpeggios.first, userArpeggioNames(), value};
    // A parameter whose own range includes this number is listed normally instead.
    if (value == kNoArpeggioType && !presets.contains(value))
        return {value, {tr("No Type")}, value};
    return {presets.first, parameter.texts(presets.first, presets.last), presets.contains(value) ? value : 0};
}

WaveSelectDialog::WaveSelectDialog(QWidget* parent)
    : ValueListDialog("WaveSelectDialog", "WaveListBox", tr("Wave Select"), parent, /*okIsDefault*/ false)
{
    resize(263, 344);
}

// Call it before execute(), which looks the parameter up once. Element 4 is stored as 3.
void WaveSelectDialog::setElement(int element)
{
    constexpr int kElementCount = 4;
    if (element >= 1 && element <= kElementCount)
        m_element = element - 1;
}

std::optional<Parameter> WaveSelectDialog::findParameter() const
{
    if (m_element)
        return Parameter::find(memAPI(), "FEkNormalElement/kNrmElmWaveNumber", m_element);
    if (const IVantoVoiceData* data = voiceDataOf(memAPI()))
        return Parameter::find(memAPI(), "FEkDrumKey/kDrmKeyWaveNumber", data->getCurrDrumKeyChannel());
    return std::nullopt;
}

ValueListDialog::Rows WaveSelectDialog::rowsFor(const Parameter& parameter, int value) const
{
    return {parameter.minimum(), parameter.texts(parameter.minimum(), parameter.maximum()), value};
}
