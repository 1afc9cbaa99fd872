#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

class CHotspotLabel;
class CSimpleNotifier;

/// Every parameter of the core's current drum key. It follows that key, also while it is hidden.
class DrumKeyDetail : public DetailDialog {
    Q_OBJECT

public:
    DrumKeyDetail();

protected:
    /// The core's current drum key.
    int bindingIndex() const override;
    void connectMemAPI() override;
    void mousePressEvent(QMouseEvent*) override {}

    /// Shows the name of the wave that `notifier` reports.
    virtual void updateWaveLabel(CSimpleNotifier* notifier, CHotspotLabel* label);

public slots:
    void slotNoteChanged(int key);
    void slotWaveSelectClicked();
    void slotVoiceSelectClicked();
    // The notifiers' reports. They read the notifiers' values, not their arguments.
    void slotWaveChanged(int);
    void slotVoiceChanged(int);
    void slotWaveTypeChanged(int value);
    /// A key plays a wave or a voice: only that one's label is shown.
    void cPullDownMenu2250_slotWaveTypeChanged(int);
    void OnEnterCompareMode(bool on);

private:
    // Null until connectMemAPI().
    CSimpleNotifier* m_waveNumber = nullptr;
    CSimpleNotifier* m_voiceNumber = nullptr;
    CSimpleNotifier* m_waveType = nullptr;
};
