#pragma once

#include "definitions/voice.h"

namespace zeph {

/// The voice that a place of the simulated module holds when it is switched on. It is the same in every
/// run, has a name that no other place has, and every parameter in range.
Voice factoryVoice(const Bank& bank, int number);

} // namespace zeph
