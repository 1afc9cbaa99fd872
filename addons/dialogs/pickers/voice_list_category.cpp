/*
 * Builds a fixed dialog: a search choice on top, three captioned lists side by side, and a row
 * with the monitor box and the buttons below. The constructor gets each list from makeColumn() and
 * fills it with constant texts. It connects no signals, so a choice in one list does not change
 * the rows of another.
 */
#include "addons/dialogs/pickers/voice_list_category.h"

#include "addons/dialogs/pickers/y_list_box.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

VoiceListCategory::VoiceListCategory(QWidget* parent)
    : DialogForm("VoiceListCategory", tr("Voice List"), parent)
{
    auto* searchMode = make<QComboBox>("CategoryComboBox");
    searchMode->addItems({tr("Category"), tr("Bank")});
    searchMode->setAccessibleName(tr("Search by"));

    auto* columns = new QHBoxLayout;
    columns->addLayout(
        makeColumn("textLabel1", tr("Bank"), "listBox2",
                   {"NORMAL PRESET1", "NORMAL PRESET2", "NORMAL PRESET3", "NORMAL PRESET4", "NORMAL PRESET5",
                    "NORMAL PRESET6", "NORMAL USER1", "NORMAL USER2", "GM", "DRUM PRESET", "DRUM USER"}));
    columns->addLayout(
        makeColumn("textLabel2", tr("Sub Bank"), "listBox3",
                   {"BANK A", "BANK B", "BANK C", "BANK D", "BANK E", "BANK F", "BANK G", "BANK H"}));
    columns->addLayout(makeColumn("textLabel3", tr("Program Change"), "listBox4",
                                  {"PRE1 A01 Voice 1", "PRE1 A02 Voice 2", "PRE1 A03 Voice 3"}));

    auto* monitor = make<QCheckBox>("MonitorCheckBox", tr("Monitor"));
    const auto [ok, cancel] = makeOkCancel();
    QHBoxLayout* lastRow = spacedRow({QSize(61, 20), monitor, QSize(81, 20), ok, cancel});

    auto* layout = new QVBoxLayout(this);
    // The alignment keeps the box at its own width; without it the layout would stretch it across
    // the dialog.
    layout->addWidget(searchMode, 0, Qt::AlignLeft);
    layout->addLayout(columns);
    layout->addLayout(lastRow);
    resize(492, 352);
}

// The returned layout has no parent yet, so the caller must add it to another layout, which then
// owns it. The heading serves both as the visible label and as the list's accessible name.
QLayout* VoiceListCategory::makeColumn(const char* labelName, const QString& heading, const char* listName,
                                       const QStringList& rows)
{
    auto* label = make<QLabel>(labelName, heading);
    label->setAlignment(Qt::AlignCenter);
    auto* list = make<YListBox>(listName);
    list->setAccessibleName(heading);
    list->addItems(rows);

    auto* column = new QVBoxLayout;
    column->addWidget(label);
    column->addWidget(list);
    return column;
}
