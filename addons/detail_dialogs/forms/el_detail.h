#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

class CHotspotLabel;
class CSimpleNotifier;

/// Every parameter of one element of a normal voice, on seven pages.
class ELDetail : public DetailDialog {
    Q_OBJECT

public:
    ELDetail();

    /// Chooses the element, from 1. The caption names the one that is chosen when the core is attached.
    void setElement(int element);

public slots:
    /// The wave number's reports.
    void waveChangedNormal(int);
    void slotWaveTypeClicked();

protected:
    int bindingIndex() const override { return m_element - 1; }
    void connectMemAPI() override;
    /// Shows the name of the wave that `notifier` reports.
    virtual void showWaveName(CSimpleNotifier* notifier, CHotspotLabel* label);

private:
    int m_element = 1;
    CSimpleNotifier* m_waveNotifier = nullptr;
};
