/*
 * Builds the tables of windows and dialogs that the tour tests walk through, and steps a window
 * through its tabs. A test loads the voice at a stop's bank and number, opens the stop's editor,
 * and may then hand the window to the tab walk. The tables are built afresh on each call and share
 * no state.
 */
#include "tests/tour/window_tour.h"

#include "tests/support/test_support.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

// Tests match these numbers against their own bank parameters 0, 3 and 4. A stop that names no
// bank gets 0 from the struct's default, so it lands on the normal bank.
constexpr int kNormalBank = 0;
constexpr int kDrumBank = 3;
constexpr int kPluginBank = 4;

} // namespace

std::vector<TourStop> parameterWindows()
{
    std::vector<TourStop> stops{
        {"voice_normal", VoiceEditEditor::VoiceEdit, kNormalBank},
        {"voice_drum", VoiceEditEditor::VoiceEdit, kDrumBank},
        {"voice_plugin", VoiceEditEditor::VoiceEdit, kPluginBank},
        {"drum_key", DrumKeyEditor::DrumKey, kDrumBank},
        {"common_lfo", LFOEditor::CommonLFO, kNormalBank},
        {"user_lfo", LFOEditor::UserLFO, kNormalBank},
        {"control_set_drum", LFOEditor::DrumControlSet, kDrumBank},
        {"control_set_plugin", LFOEditor::PluginControlSet, kPluginBank},
    };
    for (int element = 0; element < kNormalElementEditorCount; ++element)
        stops.push_back(
            {"element_" + std::to_string(element + 1), nthEditor(NormalElementEditor::Element1, element)});

    for (int index = 1; index <= kDetailEditorCount; ++index) {
        const auto editor = static_cast<DetailEditor>(index);
        TourStop stop{QString::asprintf("detail_%02d", index).toStdString(), editor, kPluginBank};
        // Editors from NativeKQ on must be caught before the drum test. They keep the plug-in
        // bank, and NativeKQ itself takes voice 0, the next editor voice 1.
        if (editor < DetailEditor::PluginInsertionA)
            stop.bank = kNormalBank;
        else if (editor >=
                 DetailEditor::NativeKQ) // the module's plug-in voices go through the boards in order
            stop.voice = index - static_cast<int>(DetailEditor::NativeKQ);
        else if (editor >= DetailEditor::DrumInsertionA)
            stop.bank = kDrumBank;
        stops.push_back(stop);
    }
    return stops;
}

std::vector<TourStop> formDialogs()
{
    using enum DialogsCommand;
    return {
        {"about", About},
        {"receive", ReceiveVoice},
        {"setup", Setup},
        {"transmit", TransmitVoice},
        {"voice_list", VoiceList},
        {"preset_receive", PresetReceive},
        {"arpeggio_list", ArpSelect},
        {"arpeggio_sub_function_list", ArpSubFunction},
        {"drum_key_voice_list", PartVoice, kDrumBank},
        {"store", Store},
        {"drum_wave_list", WaveListDrumKey, kDrumBank},
        {"element_wave_list", WaveListElement},
        {"phrase_list_normal", PhraseListNormal},
        {"phrase_list_drum", PhraseListDrum, kDrumBank},
        {"phrase_list_plugin", PhraseListPlugin, kPluginBank},
    };
}

void forEachTab(QWidget& window, const std::function<void(const QString&)>& visit)
{
    auto* tabs = window.findChild<QTabWidget*>();
    // A tab bar counts as visible only while its window is shown, so a hidden window gets the
    // single visit with an empty title.
    if (!tabs || !tabs->tabBar()->isVisible() || tabs->count() < 2)
        return visit({});
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // Lets the switch take effect before the visitor looks at the page. The last tab stays
        // current afterwards.
        settle();
        visit(tabs->tabText(tab));
    }
}

void PrintTo(const TourStop& stop, std::ostream* out)
{
    *out << stop.name;
}
