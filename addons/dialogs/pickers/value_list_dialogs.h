#pragma once

#include "addons/dialogs/dialog_form.h"
#include "addons/dialogs/pickers/parameter.h"

#include <optional>

class YListBox;

/// Picks the value of one parameter from a list. Each highlighted row is written at once, so that the
/// module plays it; Cancel writes the first value back.
class ValueListDialog : public DialogForm {
    Q_OBJECT

public:
    void execute() override;
    void reject() override;

protected:
    /// Rows for consecutive values. A value without a text gets no row.
    struct Rows {
        int firstValue = 0;
        QStringList texts;
        /// Nothing is highlighted, and nothing written, when no row stands for it.
        int highlightedValue = 0;
    };

    /// Without `okIsDefault`, Return goes where the dialog's own rules send it.
    ValueListDialog(const char* objectName, const char* listName, const QString& caption, QWidget* parent,
                    bool okIsDefault);

    virtual std::optional<Parameter> findParameter() const = 0;
    virtual Rows rowsFor(const Parameter& parameter, int value) const = 0;

private slots:
    void selectVoice(int) { updateFromList(); }

private:
    /// Lists the rows around `value` and highlights it.
    void updateList(int value);
    void updateFromList();

    YListBox* const m_list;
    std::optional<Parameter> m_parameter;
    int m_initialValue = 0;
    ModifiedMark m_initialMark;
    /// The value of each row.
    QList<int> m_values;
};

/// Picks an arpeggio type or an audition phrase.
class ArpSelectDialog : public ValueListDialog {
    Q_OBJECT

public:
    enum class Range {
        OfParameter,
        /// The preset types, the user types or "No Type": whichever the value is among.
        ArpeggioBanks,
    };

    ArpSelectDialog(QWidget* parent, const QString& namedAddress, Range range, const QString& caption);

private:
    std::optional<Parameter> findParameter() const override;
    Rows rowsFor(const Parameter& parameter, int value) const override;

    const QString m_namedAddress;
    const Range m_range;
};

/// Picks the wave of an element or of the current drum key.
class WaveSelectDialog : public ValueListDialog {
    Q_OBJECT

public:
    /// Edits the current drum key's wave until setElement() names an element.
    explicit WaveSelectDialog(QWidget* parent);

    /// `element` counts from 1; other numbers are ignored.
    void setElement(int element);

private:
    std::optional<Parameter> findParameter() const override;
    Rows rowsFor(const Parameter& parameter, int value) const override;

    /// Counts from 0.
    std::optional<int> m_element;
};
