#pragma once

// All the panel widgets, for windows that use most of them.

#include "platform/widgets/controls/buttons.h"
#include "platform/widgets/controls/dial.h"
#include "platform/widgets/controls/fader.h"
#include "platform/widgets/controls/popup.h"
#include "platform/widgets/controls/text_slider.h"
#include "platform/widgets/displays/label_display.h"
#include "platform/widgets/displays/name_editor.h"
#include "platform/widgets/displays/panel_parts.h"
#include "platform/widgets/displays/pixmap_switcher.h"
