/*
 * Builds an editor rig with a fixed window size and its user banks received, then opens windows on
 * request. Window lists are filtered from parameterWindows(), bank numbers from the module's bank
 * table.
 */
#include "bench/working_editor.h"

#include "bench/figure.h"

#include <ranges>

WorkingEditor::WorkingEditor(const RigOptions& options) : EditorRig(options)
{
    window().resize(1920, 1080);
    waitForPage();
    for (const int bank : userBanks())
        receiveBank(bank);
}

QWidget& WorkingEditor::show(const EditorRef& editor)
{
    QWidget* shown = open(editor);
    require(shown, "a window did not open");
    return *shown;
}

void WorkingEditor::openAllWindows(int bank)
{
    editVoice(bank);
    const std::vector<TourStop> stops = windowsOfBank(bank);
    // Goes backwards through the stops, so the bank's first stop is opened last.
    for (const TourStop& stop : std::views::reverse(stops))
        show(stop.editor);
}

std::vector<TourStop> windowsOfBank(int bank)
{
    std::vector<TourStop> stops = parameterWindows();
    std::erase_if(stops, [bank](const TourStop& stop) { return stop.bank != bank || stop.voice != 0; });
    return stops;
}

std::set<int> firstBankOfEachKind()
{
    std::set<int> banks;
    for (const TourStop& stop : parameterWindows())
        banks.insert(stop.bank);
    return banks;
}

std::vector<int> userBanks()
{
    std::vector<int> banks;
    for (const zeph::Bank& bank : zeph::theModule().banks) {
        // The category is the number handed out, not the bank's position in the module's list.
        if (bank.role == zeph::BankRole::User)
            banks.push_back(bank.category);
    }
    return banks;
}
