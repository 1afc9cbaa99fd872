#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

/// Controller sets 1 and 2, and the controller depths that the element of a plug-in voice has.
class CtrlSet : public DetailDialog {
    Q_OBJECT

public:
    CtrlSet();
};

/// The six controller sets and the common LFO, as far as the kind of voice has them.
class CtrlSetComLFO : public DetailDialog {
    Q_OBJECT

public:
    CtrlSetComLFO();
};
