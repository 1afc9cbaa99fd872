#pragma once

#include "addons/lfo/lfo_form.h"

class CUserLFO;

/// The user LFO of a normal voice: its wave as a graph, a knob and a value field for each step, and
/// templates.
class userLFO : public LFOForm {
    Q_OBJECT

public:
    userLFO();

public slots:
    void connectMemAPI() override;
    void onEnterCompareMode(bool compare);
    void resetDefaults();
    void slotTemplateChange(int item);
    /// Shows the controls of the steps in use and hides the others.
    void stepsChanged(int);

private:
    CUserLFO* m_graph = nullptr;
    QObject* m_totalSteps = nullptr;
};
