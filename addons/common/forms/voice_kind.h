#pragma once

#include "contracts/ivanto_voice_data.h"

#include <QString>

#include <array>

using VoiceKind = IVantoVoiceData::VoiceKind;

inline constexpr VoiceKind kNormalVoice = IVantoVoiceData::kNormalVoice;
inline constexpr VoiceKind kDrumVoice = IVantoVoiceData::kDrumVoice;
inline constexpr VoiceKind kPluginVoice = IVantoVoiceData::kPluginVoice;
inline constexpr std::array kVoiceKinds = {kNormalVoice, kDrumVoice, kPluginVoice};

/// Turns an object name or a named address of the normal voice into that of another kind.
inline QString forKind(VoiceKind kind, QString text)
{
    if (kind == kNormalVoice)
        return text;
    constexpr std::array words = {QLatin1String("Normal"), QLatin1String("Drum"), QLatin1String("Plugin")};
    constexpr std::array abbreviations = {QLatin1String("Nrm"), QLatin1String("Drm"), QLatin1String("Plg")};
    return text.replace(words.front(), words.at(kind)).replace(abbreviations.front(), abbreviations.at(kind));
}
