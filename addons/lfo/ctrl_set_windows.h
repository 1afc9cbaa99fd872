#pragma once

#include "addons/lfo/lfo_form.h"

/// The six controller sets of a drum voice.
class Drum_CtrlSet : public LFOForm {
    Q_OBJECT

public:
    Drum_CtrlSet();
};

/// The two controller sets of a plug-in voice, and how deeply three controllers act on its element.
class Plugin_CtrlSet : public LFOForm {
    Q_OBJECT

public:
    Plugin_CtrlSet();
};
