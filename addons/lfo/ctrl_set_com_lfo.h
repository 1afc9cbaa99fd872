#pragma once

#include "addons/lfo/lfo_form.h"

class CCommonLFO;
class CSimpleNotifier;
class ElementSwitches;

/// The six controller sets and the common LFO of a normal voice, and which elements each acts on.
class CtrlSet_ComLFO : public LFOForm {
    Q_OBJECT

public:
    CtrlSet_ComLFO();

public slots:
    void connectMemAPI() override;
    void OnEnterCompareMode(bool compare) override;

    void OnDirty(bool);
    void OnVoiceStored(int, int);
    void OnEditVoiceNameChanged(const QString&, int);
    // The element switches: their parameters' reports, and the user's clicks.
    void updateCtrlSetButtons(int);
    void buttonPressedCtrlSet(int);
    void buttonPressedLFO(int);
    void updateCommonLFOButtons(int);
    void cOnOffButtonUserLFO_clicked();
    /// Has everything that depends on tempo sync take it in afresh, without it counting as an edit.
    void OnEditBufferLoaded(short, short);

private:
    void updateCaption();

private:
    ElementSwitches* const m_setSwitches;
    ElementSwitches* const m_lfoSwitches;
    CCommonLFO* m_graph = nullptr;
    CSimpleNotifier* m_tempoSync = nullptr;
    CSimpleNotifier* m_speed = nullptr;
    CSimpleNotifier* m_tempoSpeed = nullptr;
    bool m_switchesConnected = false;
};
