#pragma once

#include "addons/common/forms/voice_kind.h"
#include "addons/detail_dialogs/framework/detail_dialog.h"

class CSimpleNotifier;
class QLabel;

/// The arpeggio settings, and the types assigned to the five sub-functions. The rows edit the dialog's kind
/// of voice; the type names are those of the voice in the edit buffer, whatever its kind.
class Arpeggio : public DetailDialog {
    Q_OBJECT

public:
    Arpeggio();

public slots:
    void slotArpTypeClicked();
    // The reports of the three voice kinds' types and sub-function types. They read the notifiers' values.
    void arpChangedNormal(int);
    void arpChangedDrum(int);
    void arpChangedPlugin(int);
    void slotSFAssign1Clicked() { emit signalArpSFAssignTypeSelect(1); }
    void slotSFAssign2Clicked() { emit signalArpSFAssignTypeSelect(2); }
    void slotSFAssign3Clicked() { emit signalArpSFAssignTypeSelect(3); }
    void slotSFAssign4Clicked() { emit signalArpSFAssignTypeSelect(4); }
    void slotSFAssign5Clicked() { emit signalArpSFAssignTypeSelect(5); }
    void sf1AssignChangedNormal(int) { sfAssignChanged(kNormalVoice, 1); }
    void sf2AssignChangedNormal(int) { sfAssignChanged(kNormalVoice, 2); }
    void sf3AssignChangedNormal(int) { sfAssignChanged(kNormalVoice, 3); }
    void sf4AssignChangedNormal(int) { sfAssignChanged(kNormalVoice, 4); }
    void sf5AssignChangedNormal(int) { sfAssignChanged(kNormalVoice, 5); }
    void sf1AssignChangedDrum(int) { sfAssignChanged(kDrumVoice, 1); }
    void sf2AssignChangedDrum(int) { sfAssignChanged(kDrumVoice, 2); }
    void sf3AssignChangedDrum(int) { sfAssignChanged(kDrumVoice, 3); }
    void sf4AssignChangedDrum(int) { sfAssignChanged(kDrumVoice, 4); }
    void sf5AssignChangedDrum(int) { sfAssignChanged(kDrumVoice, 5); }
    void sf1AssignChangedPlugin(int) { sfAssignChanged(kPluginVoice, 1); }
    void sf2AssignChangedPlugin(int) { sfAssignChanged(kPluginVoice, 2); }
    void sf3AssignChangedPlugin(int) { sfAssignChanged(kPluginVoice, 3); }
    void sf4AssignChangedPlugin(int) { sfAssignChanged(kPluginVoice, 4); }
    void sf5AssignChangedPlugin(int) { sfAssignChanged(kPluginVoice, 5); }

protected:
    void connectMemAPI() override;
    /// Shows on `label` the name that `type` has for the value of `value`, if the edited voice is of the
    /// notifiers' kind.
    virtual void showArpTypeName(CSimpleNotifier* value, CSimpleNotifier* type, QLabel* label);

private:
    static constexpr int kSubFunctions = 5;

    void sfAssignChanged(VoiceKind kind, int number);

    // Null until connectMemAPI(); by voice kind, then by sub-function.
    std::array<CSimpleNotifier*, kVoiceKinds.size()> m_typeNotifiers{};
    std::array<std::array<CSimpleNotifier*, kSubFunctions>, kVoiceKinds.size()> m_sfNotifiers{};
};
