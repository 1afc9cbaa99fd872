#pragma once

#include "contracts/settings_keys.h"
#include "platform/widgets/controls/dial.h"

/// Makes every knob follow the mouse as the user settings say.
inline void applySavedDialMode()
{
    CDial::setVerticalMode(openUserSettings().value(SettingsKey::kVerticalDials).toInt() == 1);
}
