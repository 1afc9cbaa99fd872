#pragma once

#include "definitions/module.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zeph {

using Words = std::vector<std::string>;

/// Splits "Off|On" into its words.
Words words(std::string_view list);

/// A scale whose every value reads as `text` says.
Scale scale(int minimum, int maximum, const std::function<std::string(int)>& text);
/// The texts of the values from 0 on.
Scale choices(const Words& texts);
Scale choices(std::string_view list);
Scale numbers(int minimum, int maximum, std::string_view unit = {});
/// Reads as a signed number: 0 at `centre`, and `step` more for each value above it.
Scale centred(int centre, int below, int above, std::string_view unit = {}, int step = 1);
/// Reads as value times `factor`, with that many decimals.
Scale decimals(int minimum, int maximum, double factor, int places, std::string_view unit);
/// Frequencies from 20 Hz to 20 kHz in equal ratios.
Scale frequencies(int maximum);
/// A value without texts.
Scale bare(int minimum, int maximum);

/// The stored value of a centred seven-bit parameter that reads 0.
inline constexpr int kCentre = 64;
/// The same for the parameters that run from 0 to 255.
inline constexpr int kWideCentre = 128;
inline constexpr int kDataMax = 127;
inline constexpr int kWideMax = 255;
inline constexpr int kMiddleC = 60;

/// The scales that several tables share.
struct Scales {
    Scale onOff;
    Scale level;      ///< 0 to 127.
    Scale wideLevel;  ///< 0 to 255.
    Scale offset;     ///< -64 to +63.
    Scale wideOffset; ///< -128 to +127.
    Scale velocity;
    Scale note;
    Scale pan;
    Scale semitones;  ///< Two octaves either side of `kCentre`.
    Scale gain;       ///< 12 dB either side of `kFlatGain`.
    Scale band;       ///< Frequencies a sixth of an octave apart; see `bandAt`.
    Scale noteLength; ///< For whatever follows the tempo.
    Scale rate;       ///< Of an effect's LFO; see `rateAt`.
    Scale dryWet;
    Scale tempo;
    Scale controlNumber;
    Scale insertion;
};
const Scales& scales();

inline constexpr int kFlatGain = 12;
inline constexpr int kQuarterNote = 8;
/// The value of a scale of `frequencies` that lies nearest to a frequency.
int frequencyValue(double hertz, int maximum);
int bandAt(double hertz);
int rateAt(double hertz);

} // namespace zeph
