#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

/// The velocity sensitivity, filter, pitch envelope, LFO and EQ of a plug-in voice's element.
class PluginElementDetail : public DetailDialog {
    Q_OBJECT

public:
    PluginElementDetail();
};
