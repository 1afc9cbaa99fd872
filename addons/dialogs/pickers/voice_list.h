#pragma once

#include "addons/dialogs/dialog_form.h"
#include "addons/dialogs/pickers/parameter.h"
#include "addons/dialogs/pickers/voice_catalogue.h"

#include <optional>
#include <vector>

class QComboBox;
class YListBox;

/// Picks the voice that the current drum key plays, by bank or by category. Each highlighted voice is
/// written at once, so that the module plays it; Cancel restores the voice and its parameters.
class VoiceList : public DialogForm {
    Q_OBJECT

public:
    explicit VoiceList(QWidget* parent);

    /// The part whose program texts the list shows.
    void setChannel(int channel) { m_channel = channel; }
    void execute() override;
    void accept() override;
    void reject() override;

signals:
    // While the dialog runs, each reaches the core's slot of the same name.
    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

private slots:
    void selectSearchMode(int) { showGroupOf(currentEntry()); }
    void selectVoice(int) { setupAudition(); }

private:
    using Voice = VoiceCatalogue::Voice;
    /// The rows of the search-mode list, and the values of its user setting.
    enum SearchMode { kByBank = 0, kByCategory = 1 };

    /// Reads every voice that the core's banks offer.
    void loadBankList();
    const Voice* findVoiceEntry(int number) const { return m_catalogue.find(number); }
    int searchMode() const;
    /// Offers the banks or the categories, as the search mode says, and shows the one of `voice`.
    void showGroupOf(const Voice* voice);
    void fillBankCombo();
    void fillCategoryCombo();
    /// Shows the category of a voice; with none, of the first voice there is.
    void showCategoryOf(const Voice* voice);
    void selectBank(int index);
    void showBank(int bank, const Voice* highlighted);
    void showCategory(int category, const Voice* highlighted);
    void showRows(std::vector<const Voice*> rows, const Voice* highlighted);
    void setupAudition();

    bool byCategory() const;
    /// The voice of the highlighted row.
    const Voice* currentEntry() const;

    int m_channel = 0;
    QComboBox* const m_searchMode;
    /// The banks or the categories.
    QComboBox* const m_groups;
    YListBox* const m_list;
    QPushButton* m_okButton = nullptr;

    VoiceCatalogue m_catalogue;
    /// The list's rows, which point into the catalogue.
    std::vector<const Voice*> m_rows;
    std::optional<Parameter> m_parameter;
    int m_initialNumber = -1;
    ModifiedMark m_initialMark;
};
