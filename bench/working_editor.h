#pragma once

#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <set>

/// The whole editor as a musician has it: on a full-HD screen, with the module's voices in its library.
class WorkingEditor : public EditorRig {
public:
    static constexpr int kNormalBank = 0;

    explicit WorkingEditor(const RigOptions& options = {});

    /// Like open(), but a window that does not come is an error.
    QWidget& show(const EditorRef& editor);

    /// Loads the bank's first voice and opens every window that edits it, the voice window last.
    void openAllWindows(int bank = kNormalBank);
};

/// The windows that edit the first voice of one of the banks below.
std::vector<TourStop> windowsOfBank(int bank);
std::set<int> firstBankOfEachKind();

/// The numbers of the banks that the user can store into.
std::vector<int> userBanks();
