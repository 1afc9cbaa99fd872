/*
 * Scales time-outs by one process-wide atomic factor and rounds up: 5 ms at 0.1 gives 1, not 0.
 */
#include "platform/utilities/time_scale.h"

#include <atomic>
#include <cmath>

namespace {
std::atomic<double> timeScale = 1.0;
}

int scaledTimeout(int milliseconds)
{
    return static_cast<int>(std::ceil(milliseconds * timeScale));
}

void setTimeScale(double factor)
{
    timeScale = factor;
}
