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

private slots:
    void updateCaption();
    /// Has everything that depends on tempo sync take it in afresh, without it counting as an edit.
    void OnEditBufferLoaded();

private:
    ElementSwitches* const m_setSwitches;
    ElementSwitches* const m_lfoSwitches;
    CCommonLFO* m_graph = nullptr;
    CSimpleNotifier* m_tempoSync = nullptr;
};
