/*
 * Runs the dialog that tries voices out on a drum key and keeps or undoes the choice. execute()
 * finds the key's parameter, connects the core, loads the catalogue and shows the group of the
 * key's present voice. A new group or search mode goes through showRows(), which fills the list
 * and m_rows alike, and ends in setupAudition(), as does a move to another row; that writes the
 * highlighted voice into the parameter. So accept() only has to leave the last written number in
 * place, while reject() writes the first one back.
 */
#include "addons/dialogs/pickers/voice_list.h"

#include "addons/dialogs/pickers/y_list_box.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"
#include "contracts/settings_keys.h"
#include "platform/memapi/imem_api.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>

namespace {

struct Category {
    const char* code;
    const char* name;
};

// A row's position here is also its index in the group list, because fillCategoryCombo() adds the
// rows in this order.
constexpr Category kCategories[] = {
    {"--", "-------"},        {"Ap", "A.Piano"},   {"Kb", "Keyboard"},      {"Or", "Organ"},
    {"Gt", "Guitar/Plucked"}, {"Ba", "Bass"},      {"St", "Strings"},       {"Br", "Brass"},
    {"Rp", "Reed/Pipe"},      {"Ld", "Syn.Lead"},  {"Pd", "Syn.Pad/Choir"}, {"Sc", "Syn.Comp"},
    {"Cp", "Chromatic Perc"}, {"Dr", "Drum/Perc"}, {"Se", "Sound Effect"},  {"Me", "Musical FX"},
    {"Co", "Combination"},
};

/// Stands for the voices without a category code.
constexpr int kNoCategory = std::size(kCategories);

// The search stops at the table's end for a code that no row has, and that position equals
// kNoCategory: "Ba" gives 5, an unlisted code 17.
int categoryOf(const QString& code)
{
    return int(std::ranges::find_if(kCategories, [&](const Category& row) { return code == row.code; }) -
               std::begin(kCategories));
}

} // namespace

namespace {

constexpr int kMostWidth = 300;
constexpr int kMostHeight = 32767;

// Both loops in execute() read this table, so a signal added here is connected before the dialog
// runs and disconnected after it.
const std::pair<const char*, const char*> kCoreConnections[] = {
    {CoreSlot::kGetVoiceParameterData, SIGNAL(getVoiceParameterData())},
    {CoreSlot::kResetVoiceParameterData, SIGNAL(resetVoiceParameterData())},
    {CoreSlot::kDeleteVoiceParameterData, SIGNAL(deleteVoiceParameterData())},
};

} // namespace

VoiceList::VoiceList(QWidget* parent)
    : DialogForm("VoiceList", tr("Voice List"), parent), m_searchMode(make<QComboBox>("SearchModeComboBox")),
      m_groups(make<QComboBox>("BankComboBox")), m_list(make<YListBox>("VoiceListBox"))
{
    // The order must match SearchMode, whose values are compared with this list's index and stored
    // as the user setting.
    m_searchMode->addItems({tr("Bank"), tr("Category")});
    m_searchMode->setAccessibleName(tr("Search by"));
    m_groups->setAccessibleName(tr("Bank or category"));
    m_groups->setMaxVisibleItems(kNoCategory);
    m_list->setAccessibleName(tr("Voices"));
    m_list->setMinimumHeight(200);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchMode);
    searchRow->addWidget(m_groups, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_list);
    m_okButton = addOkCancelRow(layout);
    for (auto* button : {m_okButton, findChild<QPushButton*>("CancelButton")})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMaximumSize(kMostWidth, kMostHeight);
    resize(273, 313);

    // activated comes only from a choice by the user, so the setCurrentIndex() calls in showBank()
    // and showCategory() do not lead back here.
    connect(m_groups, &QComboBox::activated, this, &VoiceList::selectBank);
    connect(m_list, &QListWidget::currentRowChanged, this, &VoiceList::selectVoice);
}

void VoiceList::execute()
{
    if (!memAPI())
        return;
    if (const IVantoVoiceData* data = voiceDataOf(memAPI()))
        m_parameter =
            Parameter::find(memAPI(), "FEkDrumKey/kDrmKeyVoiceNumber", data->getCurrDrumKeyChannel());
    if (m_parameter) {
        m_initialNumber = m_parameter->value();
        m_initialMark = ModifiedMark(memAPI());
    }
    IMemAPI& core = *memAPI();
    for (const auto& [slot, signal] : kCoreConnections)
        core.MAPI_slotSignal(slot, this, signal, true);
    emit getVoiceParameterData();
    loadBankList();

    const int savedMode = openUserSettings().value(SettingsKey::kVoiceSearchMode, kByCategory).toInt();
    // A saved value other than kByBank counts as kByCategory, so even a stray 7 selects a row that
    // exists.
    m_searchMode->setCurrentIndex(savedMode == kByBank ? kByBank : kByCategory);
    connect(m_searchMode, &QComboBox::currentIndexChanged, this, &VoiceList::selectSearchMode);
    showGroupOf(findVoiceEntry(m_initialNumber));
    exec();
    for (const auto& [slot, signal] : kCoreConnections)
        core.MAPI_slotSignal(slot, this, signal, false);
}

void VoiceList::accept()
{
    // Without a current row there is no voice to keep, and the dialog stays open.
    if (!currentEntry())
        return;
    openUserSettings().setValue(SettingsKey::kVoiceSearchMode, m_searchMode->currentIndex());
    emit deleteVoiceParameterData();
    DialogForm::accept();
}

void VoiceList::reject()
{
    if (m_parameter)
        m_parameter->setValue(m_initialNumber);
    emit resetVoiceParameterData();
    // The mark is restored last, after the number is written back and the reset signal sent, so
    // that neither of them has the final say over it.
    if (m_parameter)
        m_initialMark.restore();
    DialogForm::reject();
}

void VoiceList::loadBankList()
{
    m_catalogue = VoiceCatalogue::load(*memAPI(), m_channel);
}

int VoiceList::searchMode() const
{
    return m_searchMode->currentIndex();
}

void VoiceList::showGroupOf(const Voice* voice)
{
    if (!byCategory()) {
        fillBankCombo();
        showBank(voice ? voice->bank : 0, voice);
    } else {
        fillCategoryCombo();
        showCategoryOf(voice);
    }
}

void VoiceList::fillBankCombo()
{
    m_groups->clear();
    m_groups->addItems(m_catalogue.bankNames);
}

void VoiceList::fillCategoryCombo()
{
    m_groups->clear();
    for (const Category& category : kCategories)
        m_groups->addItem(category.name);
}

void VoiceList::showCategoryOf(const Voice* voice)
{
    if (!voice && !m_catalogue.voices.empty())
        voice = &m_catalogue.voices.front();
    showCategory(voice ? categoryOf(voice->categoryCode) : kNoCategory, voice);
}

void VoiceList::selectBank(int index)
{
    if (byCategory())
        showCategory(index, nullptr);
    else
        showBank(index, nullptr);
}

// Falls back to bank 0 when the bank is empty or its rows end before the highlighted program. With
// 30 rows and program 40, 30 <= 40 holds, so bank 0 is shown; the voice is not among its rows, and
// row 0 becomes current.
void VoiceList::showBank(int bank, const Voice* highlighted)
{
    std::vector<const Voice*> rows = m_catalogue.inBank(bank);
    if (std::ssize(rows) <= (highlighted ? highlighted->program : 0)) {
        bank = 0;
        rows = m_catalogue.inBank(bank);
    }
    m_groups->setCurrentIndex(bank);
    showRows(std::move(rows), highlighted);
}

void VoiceList::showCategory(int category, const Voice* highlighted)
{
    // kNoCategory has no row in the group list and lies one past the table, so both uses of the
    // index test for it.
    if (category != kNoCategory)
        m_groups->setCurrentIndex(category);
    showRows(m_catalogue.inCategory(category == kNoCategory ? "" : kCategories[category].code), highlighted);
}

void VoiceList::showRows(std::vector<const Voice*> rows, const Voice* highlighted)
{
    m_rows = std::move(rows);
    QStringList texts;
    int current = 0;
    for (const Voice* voice : m_rows) {
        // Voices are compared by address, so `highlighted` must point into m_catalogue. If it is
        // not among the rows, the first one becomes current.
        if (voice == highlighted)
            current = int(texts.size());
        texts << (byCategory() ? voice->shortBankName + '-' + voice->text : voice->text);
    }
    m_list->setRows(texts, current);
    m_okButton->setEnabled(!m_rows.empty());
    // setRows() blocks the list's signals, so selectVoice() does not run and the new current voice
    // has to be written here.
    setupAudition();
}

void VoiceList::setupAudition()
{
    if (const Voice* voice = currentEntry(); voice && m_parameter)
        m_parameter->setValue(voice->number);
}

bool VoiceList::byCategory() const
{
    return searchMode() == kByCategory;
}

const VoiceList::Voice* VoiceList::currentEntry() const
{
    // The row is -1 when the list is empty; otherwise it indexes m_rows, which showRows() fills in
    // the same order as the list.
    const int row = m_list->currentRow();
    return row >= 0 ? m_rows[row] : nullptr;
}
