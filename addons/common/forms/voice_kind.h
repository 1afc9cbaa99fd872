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
    constexpr std::array words = {"Normal", "Drum", "Plugin"};
    constexpr std::array abbreviations = {"Nrm", "Drm", "Plg"};
    return text.replace(words.front(), words.at(kind)).replace(abbreviations.front(), abbreviations.at(kind));
}
