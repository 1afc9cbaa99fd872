/*
 * Describes the effect types by their rows and initial values. Small helpers make single rows and
 * turn a shown unit such as hertz, decibels or milliseconds into the stored value; the algorithm
 * functions join such rows, and the family functions give the results a code and a name. The
 * public lists are assembled from the families once, on the first call. Order matters throughout:
 * a row's position fixes its address in the effect unit, and a type's position is its value in the
 * type scale.
 */
#include "definitions/tables/effect_types.h"

#include "definitions/tables/scales.h"

#include <cmath>

namespace zeph {
namespace {

using Specs = std::vector<Spec>;

// Joins rows or whole type lists in order. `first` is taken by value, so the operands stay
// unchanged.
template <typename T>
std::vector<T> operator+(std::vector<T> first, const std::vector<T>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The kinds of row. Each takes its initial value in the unit that the row shows.

Spec percent(const char* name, int initial)
{
    static const Scale range = numbers(0, 100, "%");
    return {name, range, initial};
}

// Centred on 99, which stands for 0 %: feedback(-85) gives 14 and feedback(45) gives 144.
// `initial` must lie from -99 to 99.
Spec feedback(int initial)
{
    static const Scale range = centred(99, 99, 99, "%");
    return {"Feedback", range, 99 + initial};
}

Spec milliseconds(const char* name, int initial)
{
    static const Scale range = numbers(0, 1500, " ms");
    return {name, range, initial};
}

Spec shortTime(const char* name, double initialMs)
{
    static const Scale range = decimals(0, 250, 0.2, 1, " ms");
    // Steps of 0.2 ms, so 12 ms is 60 and the scale ends at 50 ms. The division can come out just
    // below a whole number, as 0.6 / 0.2 does, and a plain cast would then lose a step.
    return {name, range, static_cast<int>(std::lround(initialMs / 0.2))};
}

Spec preDelay(int initialMs)
{
    static const Scale range = numbers(0, 200, " ms");
    return {"Pre-Delay", range, initialMs};
}

Spec frequency(const char* name, double hertz)
{
    return {name, scales().band, bandAt(hertz)};
}

Spec gain(const char* name, int decibels = 0)
{
    return {name, scales().gain, kFlatGain + decibels};
}

Spec rate(const char* name, double hertz)
{
    return {name, scales().rate, rateAt(hertz)};
}

// `initial` is a position in the note-length scale, not a duration.
Spec noteLength(const char* name, int initial = kQuarterNote)
{
    return {name, scales().noteLength, initial};
}

// `initial` counts from 0 in the list: in "2|4|6|8|12", 1 picks "4". Reordering a list changes
// what its callers pick.
Spec choice(const char* name, std::string_view list, int initial = 0)
{
    return {name, choices(list), initial};
}

// The scale runs from -60 dB at 0 to 0 dB at 60, so -18 dB is stored as 42. A positive threshold
// would fall off its end.
Spec threshold(int decibels)
{
    static const Scale range = centred(60, 60, 0, " dB");
    return {"Threshold", range, 60 + decibels};
}

Spec quality(const char* name)
{
    static const Scale range = decimals(1, 120, 0.1, 1, {});
    return {name, range, 10};
}

Spec cents(const char* name, int initial)
{
    static const Scale range = centred(50, 50, 50, " ct");
    return {name, range, 50 + initial};
}

Specs tone()
{
    return {frequency("Low Frequency", 200), gain("Low Gain"), frequency("High Frequency", 6300),
            gain("High Gain")};
}

Specs cuts(double low, double high)
{
    return {frequency("Low Cut", low), frequency("High Cut", high)};
}

Specs lfo(double hertz, int depth)
{
    return {rate("Rate", hertz), percent("Depth", depth), choice("Waveform", "Sine|Triangle|Square|Random")};
}

// The algorithms.

Specs reverb(double seconds, int size, int preDelayMs, double highCut)
{
    static const Scale decay = decimals(0, 250, 0.1, 1, " s");
    // Tenths of a second: 2.2 s becomes 22. The early level below falls as the size grows, in
    // whole numbers: size 75 gives 100 - 37 = 63.
    return Specs{{"Decay Time", decay, static_cast<int>(std::lround(seconds * 10))},
                 percent("Size", size),
                 preDelay(preDelayMs),
                 percent("Diffusion", 80),
                 percent("Density", 70),
                 percent("High Damping", 35),
                 percent("Early Level", 100 - size / 2),
                 percent("Stereo Width", 100)} +
           cuts(80, highCut);
}

// Adds four rows to the ten of reverb(), which leaves two of the unit's sixteen free. The size
// passed on is fixed at 60, so the early level starts at 70 whatever the room.
Specs space(double seconds, int width, int height, int depth)
{
    static const Scale metres = numbers(0, 100, " m");
    return reverb(seconds, 60, 10, 8000) + Specs{{"Room Width", metres, width},
                                                 {"Room Height", metres, height},
                                                 {"Room Depth", metres, depth},
                                                 choice("Walls", "Cloth|Wood|Brick|Stone|Glass", 3)};
}

Specs reflections(int lengthMs, int shape)
{
    return Specs{milliseconds("Length", lengthMs), choice("Shape", "Falling|Level|Rising", shape),
                 preDelay(5), percent("Density", 75)} +
           cuts(100, 9000);
}

// The caller supplies the time rows, since their number differs: one for Mono Echo, two for Twin
// Echo, three for Three Taps. The rows after them shift accordingly, so Feedback is row 1, 2 or 3.
Specs echoes(const Specs& times, int feedbackPercent, double highCut)
{
    return times + Specs{feedback(feedbackPercent), percent("High Damping", 25)} + cuts(60, highCut);
}

Specs stereoEchoes(int leftMs, int rightMs, int feedbackPercent)
{
    return echoes({milliseconds("Left Time", leftMs), milliseconds("Right Time", rightMs)}, feedbackPercent,
                  12000);
}

Specs chorus(double hertz, int depth, double delayMs)
{
    return lfo(hertz, depth) + Specs{shortTime("Delay", delayMs), percent("Stereo Width", 80)} + tone();
}

// `sweep` is either the three rows of lfo() or the two of tempoSweep(), so the rows after it start
// one place earlier in the synced types. The same holds for phaser().
Specs flanger(const Specs& sweep, int feedbackPercent)
{
    return sweep + Specs{shortTime("Delay", 1.6), feedback(feedbackPercent), percent("Stereo Width", 60)} +
           tone();
}

Specs phaser(const Specs& sweep, int stages)
{
    return sweep + Specs{frequency("Center", 800), feedback(45), choice("Stages", "2|4|6|8|12", stages),
                         percent("Stereo Width", 60)};
}

Specs tempoSweep()
{
    constexpr int kOneBar = 13;
    return {noteLength("Cycle", kOneBar), percent("Depth", 60)};
}

Specs rotary(int drive)
{
    return {choice("Speed", "Slow|Fast|Brake"),
            rate("Slow Rate", 0.75),
            rate("Fast Rate", 6.5),
            percent("Acceleration", 50),
            frequency("Crossover", 800),
            percent("Horn Level", 60),
            percent("Drive", drive),
            percent("Stereo Width", 90)};
}

Specs drive(int amount, int curve)
{
    return Specs{percent("Drive", amount), choice("Curve", "Soft|Valve|Diode|Hard|Fold", curve),
                 frequency("Mid Frequency", 1000), gain("Mid Gain", 2), gain("Output", -3)} +
           cuts(80, 7000);
}

Specs amplifier(int amount, int cabinet)
{
    return {percent("Drive", amount),
            choice("Cabinet", "Direct|1x10|1x12|2x12|4x12|1x15", cabinet),
            gain("Bass"),
            gain("Middle"),
            gain("Treble"),
            gain("Presence", 2),
            gain("Output", -3)};
}

// `ratio` is a position in the list: 3 is "4:1" and 7 is "Limit". The attack goes through
// shortTime() and so must stay within 50 ms, while the release has the scale up to 1500 ms.
Specs compressor(int decibels, int ratio, double attackMs)
{
    return {threshold(decibels), choice("Ratio", "1.5:1|2:1|3:1|4:1|6:1|10:1|20:1|Limit", ratio),
            shortTime("Attack", attackMs), milliseconds("Release", 120), gain("Make-Up Gain", 3)};
}

// `sweep` is what moves the filter: an LFO, an envelope or a single pedal row. Lowest is therefore
// row 3 in Auto Wah but row 1 in Pedal Wah.
Specs wah(const Specs& sweep)
{
    return sweep + Specs{frequency("Lowest", 350), frequency("Highest", 2500), percent("Resonance", 60)};
}

Specs graphicEqualizer()
{
    Specs bands;
    for (const std::string& band : words("63 Hz|125 Hz|250 Hz|500 Hz|1 kHz|2 kHz|4 kHz|8 kHz|16 kHz|Output"))
        bands.push_back(gain(band.c_str()));
    return bands;
}

// The families.

EffectTypes reverbs()
{
    // An entry is family, variation, name and rows. The spaces share family 1 from variation 64
    // on, so a new entry needs a pair that neither list uses.
    return {
        {1, 0, "Hall 1", reverb(2.2, 75, 20, 8000)},  {1, 1, "Hall 2", reverb(3.4, 90, 35, 6300)},
        {1, 16, "Room 1", reverb(0.6, 25, 4, 10000)}, {1, 17, "Room 2", reverb(0.9, 35, 8, 7000)},
        {1, 18, "Room 3", reverb(1.3, 45, 12, 5000)}, {1, 32, "Chamber", reverb(1.6, 55, 15, 9000)},
        {1, 33, "Chapel", reverb(4.5, 85, 40, 5600)}, {1, 48, "Plate", reverb(1.9, 50, 0, 14000)},
    };
}

EffectTypes spaces()
{
    return {{1, 64, "Gallery", space(1.8, 8, 5, 30)},
            {1, 65, "Cistern", space(6.0, 20, 9, 20)},
            {1, 66, "Hangar", space(4.2, 60, 25, 90)},
            {1, 67, "Stairwell", space(2.6, 4, 30, 6)}};
}

EffectTypes delays()
{
    constexpr int kDottedEighth = 7;
    const Specs tempoTimes{noteLength("Left Length", kDottedEighth), noteLength("Right Length")};
    const Specs taps{milliseconds("Left Time", 250), milliseconds("Center Time", 500),
                     milliseconds("Right Time", 375)};
    const Specs wear{percent("Flutter", 20), percent("Saturation", 30)};
    return {
        {2, 0, "Mono Echo", echoes({milliseconds("Time", 350)}, 35, 12000)},
        {2, 16, "Twin Echo", stereoEchoes(300, 400, 30)},
        {2, 24, "Ping-Pong", stereoEchoes(250, 250, 50)},
        {2, 64, "Sync Echo", echoes(tempoTimes, 35, 12000)},
        {2, 72, "Sync Tape", echoes(tempoTimes, 45, 4500) + wear},
        {2, 80, "Three Taps", echoes(taps, 25, 10000)},
        {2, 96, "Tape Echo", echoes({milliseconds("Time", 420)}, 45, 4000) + wear},
        {2, 104, "Slapback", echoes({milliseconds("Time", 95)}, 5, 6300)},
        {3, 0, "Ambience", reflections(120, 0)},
        {3, 16, "Gated", reflections(280, 1)},
        {3, 32, "Reverse", reflections(450, 2)},
    };
}

EffectTypes modulations()
{
    return {
        {5, 0, "Chorus 1", chorus(0.6, 35, 12)},
        {5, 8, "Chorus 2", chorus(0.25, 60, 20)},
        {5, 16, "Ensemble", chorus(0.8, 50, 8) + Specs{rate("Shimmer Rate", 6), percent("Shimmer", 25)}},
        {5, 32, "Detune", {cents("Left Detune", -9), cents("Right Detune", 9), shortTime("Delay", 10)}},
        {6, 0, "Flanger", flanger(lfo(0.2, 60), 55)},
        {6, 8, "Jet", flanger(lfo(0.1, 90), -85)},
        {6, 16, "Sync Flange", flanger(tempoSweep(), 55)},
        {7, 0, "Phaser 1", phaser(lfo(0.4, 70), 1)},
        {7, 8, "Phaser 2", phaser(lfo(0.15, 85), 3)},
        {7, 16, "Sync Phase", phaser(tempoSweep(), 2)},
    };
}

/// The effects that replace the sound rather than add to it.
EffectTypes shapers()
{
    const Specs midBand{frequency("Mid Frequency", 1000), gain("Mid Gain"), quality("Mid Q")};
    const Specs echo{milliseconds("Echo Time", 320), feedback(25), percent("Echo Level", 30)};
    // With these three rows, three from wah(), seven from drive() and the mix, Wah+Drive reaches
    // fourteen rows, the most of the insertion types.
    const Specs envelope{percent("Sensitivity", 55), shortTime("Attack", 8), milliseconds("Release", 180)};
    return {
        {8, 0, "Tremolo", lfo(5, 55)},
        {8, 16, "Auto Pan", lfo(1, 80)},
        {8,
         32,
         "Chopper",
         {noteLength("Step", 2), percent("Gate", 50), percent("Depth", 100), percent("Smoothing", 15)}},
        {9, 0, "Rotary", rotary(0)},
        {9, 16, "Hot Rotary", rotary(55)},
        {10, 0, "Overdrive", drive(35, 1)},
        {10, 8, "Distortion", drive(70, 2)},
        {10, 16, "Fuzz", drive(90, 3)},
        {10, 32, "Combo Amp", amplifier(30, 2)},
        {10, 40, "Stack Amp", amplifier(75, 4)},
        {10, 48, "Bass Amp", amplifier(20, 5)},
        {11, 0, "Compressor", compressor(-18, 3, 10)},
        {11, 16, "Limiter", compressor(-6, 7, 0.4)},
        {11,
         32,
         "Noise Gate",
         {threshold(-48), shortTime("Attack", 1), milliseconds("Hold", 40), milliseconds("Release", 150)}},
        {12, 0, "Auto Wah", wah(lfo(1.5, 80))},
        {12, 16, "Touch Wah", wah(envelope)},
        {12, 32, "Pedal Wah", wah({percent("Pedal", 50)})},
        {12,
         48,
         "Vowel",
         {choice("Vowel", "A|E|I|O|U"), milliseconds("Glide", 120), percent("Resonance", 70)}},
        {13,
         0,
         "Lo-Fi",
         {choice("Sample Rate", "44.1k|22.0k|16.0k|11.0k|8.0k|4.0k", 3),
          choice("Resolution", "16 bit|12 bit|10 bit|8 bit|6 bit|4 bit", 3), percent("Hiss", 10)}},
        {13, 16, "Ring Mod", Specs{frequency("Carrier", 450)} + lfo(0.5, 0)},
        {13,
         32,
         "Pitch Shift",
         {{"Interval", centred(24, 24, 24), 24 + 12}, cents("Fine", 0), preDelay(0), feedback(0)}},
        {14, 0, "Comp+Drive", compressor(-20, 3, 6) + drive(45, 1)},
        {14, 16, "Wah+Drive", wah(envelope) + drive(50, 2)},
        {14, 80, "Drive+Echo", drive(60, 2) + echo},
        {15, 0, "Shelf EQ", tone()},
        {15, 16, "3-Band EQ", tone() + midBand},
        {15, 24, "Graphic EQ", graphicEqualizer()},
        {15, 32, "Exciter", {frequency("Frequency", 3500), percent("Harmonics", 40), percent("Amount", 35)}},
    };
}

/// An insertion effect lies in the signal's path, so it mixes the dry sound in by itself.
EffectTypes withMix(EffectTypes types, int mix)
{
    // The mix goes last so that the rows before it keep the places they have in the system units:
    // for Hall 1 it is row 10, after the ten of reverb(). A type that already had sixteen rows
    // would grow to seventeen and make typeScale() throw.
    for (EffectType& type : types)
        type.parameters.push_back({"Dry/Wet", scales().dryWet, mix});
    return types;
}

} // namespace

// Off stands first, so Hall 1 is value 1, the initial type that the reverb unit asks for.
const EffectTypes& reverbTypes()
{
    static const EffectTypes types = EffectTypes{{0, 0, "Off"}} + reverbs() + spaces();
    return types;
}

// Chorus 1 is value 1 here but 20 in insertionTypes(), after eight reverbs and eleven delays. Its
// code, 0x0500, is the same in both.
const EffectTypes& chorusTypes()
{
    static const EffectTypes types = EffectTypes{{0, 0, "Off"}} + modulations() + delays();
    return types;
}

const EffectTypes& insertionTypes()
{
    // The spaces are left out. Reverbs and delays start 24 below the centre of the mix,
    // modulations at the centre and shapers at the top. Thru bypasses withMix() and so has no
    // rows.
    static const EffectTypes types = EffectTypes{{0, 0, "Thru"}} +
                                     withMix(reverbs() + delays(), kCentre - 24) +
                                     withMix(modulations(), kCentre) + withMix(shapers(), kDataMax);
    return types;
}

} // namespace zeph
