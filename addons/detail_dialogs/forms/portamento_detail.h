#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

/// The portamento and legato settings of a normal voice.
class PortamentoDetail : public DetailDialog {
    Q_OBJECT

public:
    PortamentoDetail();
};
