/*
 * Makes the scales that give parameter values their range and their text. Most makers go through
 * scale(), which calls a text function for each value at once and keeps the results in a map, so
 * nothing is formatted later. scales() holds the common ones, built on first use, and the
 * functions at the end turn a frequency back into a stored value.
 */
#include "definitions/tables/scales.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zeph {
namespace {

constexpr double kLowestHertz = 20;
constexpr double kAudibleDecades = 3;
constexpr int kHighestBand = 60;
constexpr double kRateStep = 0.05;

/// With a point in every locale, since a program that uses the tables may have taken the user's locale.
std::string fixed(double number, int places)
{
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.begin(), text.end(), number, std::chars_format::fixed, places).ptr;
    return {text.begin(), end};
}

std::string noteText(int note)
{
    static const Words names = words("C|C#|D|D#|E|F|F#|G|G#|A|A#|B");
    // Octaves count from -2, so note 0 reads "C-2" and note 60 reads "C 3". The space pads
    // naturals to the width of sharps such as "C#3", except where a minus sign already fills it.
    const std::string& name = names[note % 12];
    const int octave = note / 12 - 2;
    return name + (name.size() == 1 && octave >= 0 ? " " : "") + std::to_string(octave);
}

/// Reads as the distance from the centre, after the letter of its side.
Scale balance(const char* below, const char* centre, const char* above)
{
    return scale(0, kDataMax, [=](int value) -> std::string {
        // The centre needs its own case, or 64 would read as the upper side with 0. For the pan
        // scale, 0 reads "L64" and 127 reads "R63".
        if (value == kCentre)
            return centre;
        return (value < kCentre ? below : above) + std::to_string(std::abs(value - kCentre));
    });
}

std::string controlText(int number)
{
    constexpr int kLastController = 95;
    if (number == 0)
        return "Off";
    if (number <= kLastController)
        return "CC " + std::to_string(number);
    // 96, 97 and 98 become indexes 0, 1 and 2. A number above 98 makes at() throw, so the
    // controlNumber scale must end there.
    return words("AT|Velocity|Bend").at(number - kLastController - 1);
}

} // namespace

Words words(std::string_view list)
{
    // Starting with one empty word makes the count one more than the number of bars; a doubled or
    // trailing bar therefore yields an empty word.
    Words result(1);
    for (const char character : list) {
        if (character == '|')
            result.emplace_back();
        else
            result.back() += character;
    }
    return result;
}

Scale scale(int minimum, int maximum, const std::function<std::string(int)>& text)
{
    auto texts = std::make_shared<std::map<int, std::string>>();
    // Values come in ascending order, so the end is the right hint for each insertion. With a
    // maximum below the minimum, the map stays empty.
    for (int value = minimum; value <= maximum; ++value)
        texts->emplace_hint(texts->end(), value, text(value));
    return {minimum, maximum, std::move(texts)};
}

Scale choices(const Words& texts)
{
    // Capturing by reference is enough, because scale() has called the function for all values
    // before it returns.
    return scale(0, static_cast<int>(texts.size()) - 1, [&](int value) { return texts[value]; });
}

Scale choices(std::string_view list)
{
    return choices(words(list));
}

Scale numbers(int minimum, int maximum, std::string_view unit)
{
    return scale(minimum, maximum, [=](int value) { return std::to_string(value).append(unit); });
}

Scale centred(int centre, int below, int above, std::string_view unit, int step)
{
    // The step affects the text, not the stored range: with centre 64 and step 1, 40 reads "-24"
    // and 88 reads "+24".
    return scale(centre - below, centre + above, [=](int value) {
        return std::string(value > centre ? "+" : "")
            .append(std::to_string((value - centre) * step))
            .append(unit);
    });
}

Scale decimals(int minimum, int maximum, double factor, int places, std::string_view unit)
{
    return scale(minimum, maximum, [=](int value) { return fixed(value * factor, places).append(unit); });
}

Scale frequencies(int maximum)
{
    return scale(0, maximum, [=](int value) {
        // The decades constant is a double, which keeps the division from dropping its fraction.
        // Half of the maximum gives 20 * 10^1.5, which reads "632Hz". The maximum must be above 0.
        const double hertz = kLowestHertz * std::pow(10, kAudibleDecades * value / maximum);
        // The limits sit where rounding would add a digit: 999.5 would read "1000Hz" and 9995
        // would read "10.00k".
        if (hertz < 999.5)
            return fixed(hertz, hertz < 39.95 ? 1 : 0) + "Hz";
        return fixed(hertz / 1000, hertz < 9995 ? 2 : 1) + "k";
    });
}

Scale bare(int minimum, int maximum)
{
    return {minimum, maximum};
}

const Scales& scales()
{
    // Designated initialisers must keep the order in which Scales declares its members.
    static const Scales shared{
        .onOff = choices("Off|On"),
        .level = numbers(0, kDataMax),
        .wideLevel = numbers(0, kWideMax),
        .offset = centred(kCentre, 64, 63),
        .wideOffset = centred(kWideCentre, 128, 127),
        .velocity = numbers(1, kDataMax),
        .note = scale(0, kDataMax, noteText),
        .pan = balance("L", "C", "R"),
        .semitones = centred(kCentre, 24, 24),
        .gain = centred(kFlatGain, 12, 12, " dB"),
        .band = frequencies(kHighestBand),
        .noteLength =
            choices("1/32|1/16T|1/16|1/8T|1/16.|1/8|1/4T|1/8.|1/4|1/2T|1/4.|1/2|1/2.|1 bar|2 bars|4 bars"),
        .rate = decimals(0, 400, kRateStep, 2, "Hz"),
        .dryWet = balance("Dry", "Even", "Wet"),
        .tempo = numbers(20, 300),
        .controlNumber = scale(0, 98, controlText),
        .insertion = choices("Thru|Ins A|Ins B"),
    };
    return shared;
}

int frequencyValue(double hertz, int maximum)
{
    // Inverse of frequencies(): 1000 Hz with maximum 60 gives 33.98, hence 34. Nothing is clamped,
    // so 10 Hz gives -6, and the frequency must be above 0.
    return static_cast<int>(std::lround(std::log10(hertz / kLowestHertz) / kAudibleDecades * maximum));
}

int bandAt(double hertz)
{
    return frequencyValue(hertz, kHighestBand);
}

int rateAt(double hertz)
{
    // Rounds instead of truncating, since a quotient just under a whole number would otherwise
    // lose a step; 5 Hz gives 100.
    return static_cast<int>(std::lround(hertz / kRateStep));
}

} // namespace zeph
