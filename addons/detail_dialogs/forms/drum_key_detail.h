#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

class CSimpleNotifier;

/// Every parameter of the core's current drum key. It follows that key, also while it is hidden.
class DrumKeyDetail : public DetailDialog {
    Q_OBJECT

public:
    DrumKeyDetail();

protected:
    void connectMemAPI() override;
    void mousePressEvent(QMouseEvent*) override {}

private slots:
    void slotNoteChanged(int key);

private:
    void showWave(const CSimpleNotifier& wave);
    void showVoice(const CSimpleNotifier& voice);
    /// A key plays a wave or a voice: only that one's label is shown.
    void showWaveType(const CSimpleNotifier& type);
};
