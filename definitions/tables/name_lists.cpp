/*
 * Generates long lists of names by crossing short word lists, and turns them into scales whose
 * values are positions in those lists. Since a stored value is a position, inserting or reordering
 * words changes what existing voices read as. The wave and arpeggio scales are built once and
 * shared; the audition phrases are built anew for each call.
 */
#include "definitions/tables/tables.h"

namespace zeph {
namespace {

constexpr int kPresetArpeggioCount = 1787;
constexpr int kFirstUserArpeggio = 8192;
constexpr int kUserArpeggioCount = 256;
constexpr int kNoArpeggio = 16383;

// Adjacent literals join before the split, so a name broken across two lines, as "Combo Org" is,
// stays one word because no bar stands at the break.
constexpr std::string_view kWaveSources =
    "Grand|Upright|Parlour|Tack Piano|Felt Piano|Tine Keys|Reed Keys|Clavichord|Spinet|Drawbar|Chapel|Combo "
    "Org|"
    "Harmonium|Accordion|Nylon Gtr|Steel Gtr|Hollow Gtr|Solid Gtr|Muted Gtr|Banjo|Mandolin|Harp|Zither|"
    "Wood Bass|Thumb Bass|Pick Bass|Slide Bass|Slap Bass|Sub Bass|Wire Bass|Violin|Viola|Cello|Contrabass|"
    "Quartet|Orchestra|Pizzicato|Tremolo|Trumpet|Cornet|Flugel|Trombone|Horn|Tuba|Fanfare|Alto Sax|Tenor Sax|"
    "Bari Sax|Oboe|Bassoon|Clarinet|Flute|Piccolo|Recorder|Pan Pipe|Saw|Twin Saw|Square|Pulse|Triangle|Sine|"
    "Sync|Ring|Folded|Choir Aah|Choir Ooh|Whisper|Halo|Mist|Aurora|Glacier|Stab|Pluck|Blip|Marimba|Vibes|"
    "Xylophone|Celesta|Chime|Kalimba|Steel Pan|Timpani|Gong|Log "
    "Drum|Wind|Rain|Surf|Engine|Static|Sweep|Riser|"
    "Shimmer|Drone";

constexpr std::string_view kDrumSources =
    "Kick|Deep Kick|Snare|Brush|Rim|Clap|Snap|Closed Hat|Pedal Hat|Open Hat|Floor Tom|Mid Tom|High Tom|Crash|"
    "Splash|Ride|Ride Bell|Cowbell|Tambourine|Shaker|Cabasa|Conga|Bongo|Timbale|Agogo|Claves|Woodblock|Guiro|"
    "Triangle|Frame Drum|Zap|Noise Hit";

constexpr std::string_view kArpeggioStyles =
    "Up|Down|Zigzag|Octave|Scatter|Pop|Ballad|Rock|Blues|Funk|Soul|Gospel|Swing|Bossa|Salsa|Reggae|Folk|"
    "Waltz|"
    "Disco|House|Techno|Trance|Breaks|Dub|Lounge|Cinema|Baroque|Minimal";

} // namespace

Words combined(const Words& first, const Words& second)
{
    // The second list runs fastest: the pair of first[i] and second[j] lands at i * second.size()
    // + j. An empty list on either side gives an empty result.
    Words result;
    for (const std::string& start : first) {
        for (const std::string& end : second)
            result.push_back(start + " " + end);
    }
    return result;
}

const Scale& elementWaves()
{
    // Five tones by four dynamics make 20 values per source, so 30 is source 1, tone 2, dynamic 2:
    // "Upright Keen f".
    static const Scale waves = choices(
        combined(words(kWaveSources), combined(words("Pure|Warm|Keen|Wide|Worn"), words("p|mf|f|ff"))));
    return waves;
}

const Scale& drumWaves()
{
    static const Scale waves =
        choices(combined(words(kDrumSources), words("Dry|Room|Hall|Tight|Loose|Soft|Hard|Lo-Fi")));
    return waves;
}

const Scale& arpeggioTypes()
{
    static const Scale types = [] {
        const Words figures =
            combined(words("Line|Riff|Chord|Comp|Bass|Pulse|Beat|Fill"), words("1|2|3|4|5|6|7|8"));
        // 28 styles by 64 figures give 1792 names, of which the first 1787 are used; the last is
        // "Minimal Fill 3". Should the lists shrink below that count, at() throws.
        const Words presets = combined(words(kArpeggioStyles), figures);
        auto texts = std::make_shared<std::map<int, std::string>>();
        for (int i = 0; i < kPresetArpeggioCount; ++i)
            texts->emplace(i, presets.at(i));
        // Values are counted from 0 but names from 1: 8192 reads "User 1" and 8447 reads "User
        // 256".
        for (int i = 0; i < kUserArpeggioCount; ++i)
            texts->emplace(kFirstUserArpeggio + i, "User " + std::to_string(i + 1));
        texts->emplace(kNoArpeggio, "No Type");
        // The texts leave gaps from 1787 to 8191 and from 8448 to 16382, hence the sparse mark.
        return Scale{.minimum = 0, .maximum = kNoArpeggio, .texts = std::move(texts), .sparse = true};
    }();
    return types;
}

Scale presetArpeggios()
{
    // With all the texts: voices converted from older files hold "none" here, although it cannot be chosen.
    return {0, kPresetArpeggioCount - 1, arpeggioTypes().texts};
}

Scale auditionPhrases(Kind kind)
{
    // Four takes per phrase give 40 values for drums, 32 for plug-ins and 64 for normal voices.
    const Words takes = words("1|2|3|4");
    if (kind == Kind::Drum)
        return choices(
            combined(words("Rock|Pop|Shuffle|Funk|Swing|Latin|Dance|March|Fills|Kit Tour"), takes));
    if (kind == Kind::PlugIn)
        return choices(combined(words("Solo|Legato|Sequence|Keys|Chords|Bass|Breath|Groove"), takes));
    return choices(combined(words("Scale|Chords|Etude|Ballad|Comping|Hymn|Strum|Picking|Walking|Slap|Bowing|"
                                  "Fanfare|Solo|Swell|Stabs|Mallets"),
                            takes));
}

} // namespace zeph
