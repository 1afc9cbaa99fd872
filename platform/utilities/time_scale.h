#pragma once

#include "platform/export.h"

/// How long a time-out or pause of nominally `milliseconds` lasts in this process: just that long, unless
/// a test has scaled time. Any thread.
VANTO_EXPORT int scaledTimeout(int milliseconds);

/// Multiplies every time-out that starts from now on by `factor`. For tests; any thread.
VANTO_EXPORT void setTimeScale(double factor);
