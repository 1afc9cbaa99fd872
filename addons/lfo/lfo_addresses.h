#pragma once

#include <QString>

/// The named address of a setting of the common LFO, such as "Speed".
inline QString commonLFOAddress(const QString& parameter)
{
    return "FEkNormalCommonLFO/kNrmComLFO" + parameter;
}

inline constexpr int kMostUserSteps = 16;
inline constexpr char kUserSlopeAddress[] = "FEkNormalCommonLFO/kNrmComUserWaveSlope";
inline constexpr char kUserTotalStepAddress[] = "FEkNormalCommonLFO/kNrmComUserWaveTotalStep";

/// The named address of a step of the user LFO, from 1.
inline QString userStepAddress(int step)
{
    return "FEkNormalCommonLFO/kNrmComUserWaveStepValue" + QString::number(step);
}
