/*
 * Builds the blocks for settings that hold for a whole voice: heading, general settings,
 * controllers, the normal voice's LFO and the audition phrase. Small row functions supply groups
 * that several kinds share, and take a low address where the kinds place them differently. The
 * block functions join such groups with rows of their own and hand them to BlockBuilder, which
 * sorts them and reserves the gaps. Links and gates come last and decide which parameters count
 * and how they read for a given setting.
 */
#include "definitions/tables/block_builder.h"
#include "definitions/tables/tables.h"

namespace zeph {
namespace {

// The position of an entry in kCategories is the stored main category, and the position of a name
// within subCategories, split at the bars, is the stored sub-category.
struct Category {
    std::string_view code;
    std::string_view subCategories;
};

// The voice list dialog knows the categories by these codes, in this order.
constexpr Category kCategories[] = {
    {"--", "--"},
    {"Ap", "--|Concert|Upright|Layered|Prepared"},
    {"Kb", "--|Tine|Reed|Plucked|Digital"},
    {"Or", "--|Drawbar|Church|Combo|Bellows"},
    {"Gt", "--|Nylon|Steel|Clean|Driven|Folk"},
    {"Ba", "--|Upright|Finger|Picked|Slap|Synth"},
    {"St", "--|Solo|Chamber|Section|Plucked|Synth"},
    {"Br", "--|Solo|Muted|Section|Synth"},
    {"Rp", "--|Sax|Wood|Flute|Whistle"},
    {"Ld", "--|Mellow|Cutting|Sync|Glide"},
    {"Pd", "--|Warm|Glassy|Moving|Choir"},
    {"Sc", "--|Stab|Pluck|Poly|Gated"},
    {"Cp", "--|Wood|Metal|Bell|Synth"},
    {"Dr", "--|Studio|Machine|Hand|Concert"},
    {"Se", "--|Weather|Engine|Space|Crowd"},
    {"Me", "--|Rise|Impact|Texture|Rhythm"},
    {"Co", "--|Split|Layer|Backing"},
};

constexpr int kSubCategoryLow = kCategoryLow + 1;
// The position of "Dr" in kCategories. It has to move along when an entry is put in before that
// one.
constexpr int kDrumCategory = 13;

Rows nameRows(Kind kind)
{
    // The names stand in the order of Kind, and `at` throws if a kind has none.
    std::string name = words("Init Voice|Init Drum|Init Board").at(static_cast<std::size_t>(kind));
    // Each character is a parameter of its own, so all ten need a value: "Init Drum" has nine
    // characters and gets one space.
    name.resize(kNameLength, ' ');
    Rows rows = numbered(kNameLength, 1, {0x00, "Voice Name", bare(' ', kDataMax)});
    for (int i = 0; i < kNameLength; ++i)
        rows[i].initial = static_cast<unsigned char>(name[i]);

    // The 17 categories give the values 0 to 16. The maximum follows the table, so the text lookup
    // stays within it.
    const Scale codes = scale(0, static_cast<int>(std::size(kCategories)) - 1,
                              [](int value) { return std::string(kCategories[value].code); });
    rows.push_back({kCategoryLow, "Main Category", codes, kind == Kind::Drum ? kDrumCategory : 0});
    // Has no scale yet. The link in headingBlock supplies the one that goes with the main
    // category.
    rows.push_back({kSubCategoryLow, "Sub Category"});
    return rows;
}

Rows arpeggioRows()
{
    const Scales& s = scales();
    // Reaches 200 and so needs two bytes, which is why Velocity Rate at 0x22 is followed by an
    // address two further on.
    const Scale percentage = numbers(0, 200);
    const Rows settings{
        {0x14, "Arp Type", arpeggioTypes()},
        {0x16, "Arp Switch", s.onOff},
        {0x17, "Arp Hold", choices("Off|On|Latch")},
        {0x18, "Unit Multiply", choices("x1/4|x1/2|x2/3|x1|x3/2|x2|x4"), 3},
        {0x19, "Note Limit Low", s.note},
        {0x1A, "Note Limit High", s.note, kDataMax},
        {0x1B, "Velocity Limit Low", s.velocity, 1},
        {0x1C, "Velocity Limit High", s.velocity, kDataMax},
        {0x1D, "Key Mode", choices("Pitch|Order|Chord|Root")},
        {0x1E, "Velocity Mode", choices("Phrase|Played")},
        {0x1F, "Change Timing", choices("Now|Beat|Bar")},
        {0x20, "Quantize Value", choices("1/32|1/16T|1/16|1/8T|1/8|1/4T|1/4"), 2},
        {0x21, "Quantize Strength", numbers(0, 100)},
        {0x22, "Velocity Rate", percentage, 100},
        {0x24, "Gate Time Rate", percentage, 100},
        {0x26, "Swing", centred(kWideCentre, 100, 100), kWideCentre},
        {0x28, "Arp Tempo", s.tempo, 120},
    };
    // The five rows start at 0x2A, 0x2C, 0x2E, 0x30 and 0x32, below the first quick edit row at
    // 0x35.
    return joined({settings, numbered(5, 2, {0x2A, "Arp SF", presetArpeggios()})});
}

/// The offsets that the main window's knobs lay over all elements or keys.
Rows quickEditRows(Kind kind)
{
    const Scales& s = scales();
    const auto offset = [&](int low, const char* name) { return Row{low, name, s.offset, kCentre}; };
    const Scale gain = centred(kCentre, 12, 12, " dB");
    Rows rows{
        {0x35, "Pan", s.pan, kCentre},
        offset(0x37, "Amp Decay"),
        offset(0x3E, "Knob A"),
        offset(0x3F, "Knob B"),
        {0x41, "EQ Low", gain, kCentre},
        {0x42, "EQ Low Mid", gain, kCentre},
        {0x43, "EQ High Mid", gain, kCentre},
        {0x44, "EQ High", gain, kCentre},
        offset(0x45, "Assign 1"),
        offset(0x46, "Assign 2"),
        offset(0x47, "Cutoff"),
        offset(0x48, "Resonance"),
        offset(0x49, "Amp Attack"),
    };
    // Rows that a kind lacks turn into reserved bytes in headingBlock, so the heading has the same
    // length for each kind. Drum voices lack this one.
    if (kind != Kind::Drum)
        rows.push_back(offset(0x4A, "Amp Release"));
    // Drum and plug-in voices are complete here; the five offsets below belong to normal voices.
    if (kind != Kind::Normal)
        return rows;
    return joined({rows,
                   {offset(0x38, "Amp Sustain"), offset(0x39, "Filter Attack"), offset(0x3A, "Filter Decay"),
                    offset(0x3B, "Filter Release"), offset(0x3D, "Filter EG Depth")}});
}

Row volume(int low)
{
    return {low, "Volume", scales().level, 100};
}

Rows keyModeRows()
{
    return {{0x02, "Key Assign", choices("Single|Multi"), 1}, {0x03, "Mono/Poly", choices("Mono|Poly"), 1}};
}

// The initial range is two semitones each way, stored as a distance from kCentre.
Rows bendRows(int low)
{
    return {{low, "Bend Up", scales().semitones, kCentre + 2},
            {low + 1, "Bend Down", scales().semitones, kCentre - 2}};
}

Rows portamentoRows()
{
    return {{0x08, "Portamento", scales().onOff}, {0x09, "Portamento Time", scales().level, 32}};
}

// The prefix tells the two pairs of sends in the drum block apart.
Rows sendRows(int low, const std::string& prefix = {})
{
    return {{low, prefix + "Reverb Send", scales().level, 24},
            {low + 1, prefix + "Chorus Send", scales().level}};
}

Row insertionRouting()
{
    return {0x40, "Insertion Routing", choices("Parallel|A > B|B > A")};
}

Block normalGeneralBlock()
{
    constexpr int kTuning = 0x04;
    constexpr int kTuningRoot = 0x0F;
    // The tunings before this one are the same in every key.
    constexpr int kFirstRootedTuning = 4;
    const Rows own{
        volume(0x01),
        {kTuning, "Tuning",
         choices(
             "Equal|Stretched|24-Tone|19-Tone|Just Maj|Just Min|Pythagor|Meantone|Well Temp|Overtone|Maqam|"
             "Pelog|Slendro|Raga")},
        {0x07, "Portamento Mode", choices("Legato|Always"), 1},
        {0x0A, "Portamento Time Mode", choices("Speed|Time|Curve")},
        {kTuningRoot, "Tuning Root", choices("C|C#|D|D#|E|F|F#|G|G#|A|A#|B")},
        {0x10, "Legato Slope", numbers(0, 10)},
    };
    // The second area starts at 0x40, and the addresses 0x11 to 0x3F between the two are no part
    // of the block, not even as reserved bytes. The block therefore has 17 + 4 = 21 bytes. As the
    // initial tuning is 0, the gate leaves the root unavailable at first.
    return BlockBuilder("Normal General")
        .area({0x40, 0x00, 0x00}, 17,
              joined({own, keyModeRows(), bendRows(0x05), portamentoRows(), sendRows(0x0B)}))
        .gate(kTuning, {kTuningRoot}, [](int tuning, int) { return tuning >= kFirstRootedTuning; })
        .area({0x40, 0x00, 0x40}, 4, {insertionRouting()})
        .build();
}

Block drumGeneralBlock()
{
    // Two areas with a hole between them, as in the normal block, here of 9 + 3 = 12 bytes.
    return BlockBuilder("Drum General")
        .area({0x46, 0x00, 0x00}, 9, joined({{volume(0x00)}, bendRows(0x02), sendRows(0x04)}))
        .area({0x46, 0x00, 0x40}, 3, joined({{insertionRouting()}, sendRows(0x41, "Insertion ")}))
        .build();
}

Block plugInGeneralBlock()
{
    // One bend range takes the place of the separate up and down rows, and the routing has no
    // parallel choice, so its value 0 means "A > B" here and "Parallel" in the other kinds.
    const Rows own{
        volume(0x00),
        {0x05, "Bend Range", scales().semitones, kCentre + 2},
        {0x0A, "Insertion Routing", choices("A > B|B > A")},
    };
    return BlockBuilder("Plug-in General")
        .area({0x4C, 0x00, 0x00}, 13, joined({own, keyModeRows(), portamentoRows(), sendRows(0x0B)}))
        .build();
}

Words insertionParameters()
{
    return combined(words("Ins A|Ins B"), words("1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16"));
}

// A destination is stored as its position in the list. The part that the kinds share comes first,
// so a number from it means the same in each kind, and the normal voice's own names follow. An
// insertion in the middle would change what the later numbers mean.
Scale controllerDestinations(Kind kind)
{
    Words names = words("Off|Volume|Rev Send|Cho Send");
    const auto add = [&](const Words& more) { names.insert(names.end(), more.begin(), more.end()); };
    add(insertionParameters());
    if (kind == Kind::Normal) {
        add(words(
            "Porta Time|LFO Speed|LFO Depth 1|LFO Depth 2|LFO Depth 3|Level|Pan|Delay|Coarse|Fine|"
            "Cutoff|Resonance|Distance|Filt Gain|HPF Cutoff|Vib Speed|Vibrato|Wah|Tremolo|EQ Freq|EQ Gain"));
        add(combined(words("PEG|FEG|AEG"), words("Attack|Decay|Release|Depth")));
    }
    return choices(names);
}

} // namespace

Block headingBlock(Kind kind)
{
    // The 82 addresses run from 0x00 to 0x51. The link gives the sub-category the names that
    // belong to the main category, and keeps its value where that fits: with "Gt" changed to "Dr",
    // value 5 (Folk) is clamped to 4 (Concert), the last name there.
    return BlockBuilder(kindName(kind) + " Heading")
        .area({commonHigh(kind), 0x70, 0x00}, 82,
              joined({nameRows(kind), arpeggioRows(), quickEditRows(kind)}))
        .link(
            kCategoryLow, {kSubCategoryLow}, BlockBuilder::Values::Keep,
            [](int category, int, Spec& spec) { spec.scale = choices(kCategories[category].subCategories); })
        .build();
}

Block generalBlock(Kind kind)
{
    if (kind == Kind::Normal)
        return normalGeneralBlock();
    return kind == Kind::Drum ? drumGeneralBlock() : plugInGeneralBlock();
}

Block controllerBlock(Kind kind)
{
    // Source is at 0, Destination at 1 and Depth at 3 within a set, and area takes care of the
    // addresses in between. The second set starts at 0x05, and six sets end at 0x1D.
    constexpr int kSetSize = 5;
    // The position of "Wheel" among the sources below.
    constexpr int kModulationWheel = 1;
    const int sets = kind == Kind::PlugIn ? 2 : 6;
    const Scale sources =
        choices("Bend|Wheel|Velocity|Pressure|Pedal 1|Switch|Ribbon|Breath|Assign 1|Assign 2|"
                "Knob A|Knob B|Pedal 2");
    return BlockBuilder(kindName(kind) + " Controllers")
        .area({commonHigh(kind), 0x05, 0x00}, sets * kSetSize,
              joined({numbered(sets, kSetSize, {0x00, "Source", sources, kModulationWheel}),
                      numbered(sets, kSetSize, {0x01, "Destination", controllerDestinations(kind)}),
                      numbered(sets, kSetSize, {0x03, "Depth", scales().offset, kCentre})}))
        .build();
}

Block commonLfoBlock()
{
    constexpr int kSpeed = 0x02;
    constexpr int kTempoSpeed = 0x03;
    constexpr int kTempoSync = 0x04;
    constexpr int kTotalSteps = 0x13;
    constexpr int kFirstStep = 0x15;
    // Indexed by the stored Total Steps, so the scale below has to end at 6, the last position. It
    // is static so that the lambdas can read it without a capture.
    static constexpr std::array kStepCounts{2, 3, 4, 6, 8, 12, 16};

    const Scales& s = scales();
    const Rows settings{
        {0x00, "Phase", choices("0|45|90|135|180|225|270|315")},
        {0x01, "Wave", choices("Sine|Tri|Saw Up|Saw Dn|Square|Pulse|Stairs|S&H|Drift|User"), 1},
        {kSpeed, "Speed", numbers(0, 63), 32},
        {kTempoSpeed, "Tempo Speed", s.noteLength, kQuarterNote},
        {kTempoSync, "Tempo Sync", s.onOff},
        {0x05, "Delay Time", s.level},
        {0x06, "Fade In Time", s.level},
        {0x07, "Hold Time", s.level, kDataMax},
        {0x08, "Fade Out Time", s.level, 64},
        {0x09, "Key On Reset", choices("Off|Each|First")},
        {kTotalSteps, "Total Steps",
         scale(0, 6, [](int value) { return std::to_string(kStepCounts[value]); }), 6},
        {0x14, "Slope", choices("Off|Up|Down|Up & Down")},
        {0x25, "Random Speed", s.level},
    };
    // Destinations lie at 0x0A, 0x0D and 0x10, each with its depth at the next address, and the
    // third address of each group is reserved.
    const Scale destinations =
        choices("Level|Pitch|Cutoff|Resonance|Pan|Vib Speed|EQ Freq|Ins A Mix|Ins B Mix");
    // The sixteen steps fill 0x15 to 0x24 and leave 0x25 for Random Speed, which makes 38
    // addresses. The first gate swaps the speeds: Speed counts while Tempo Sync is 0, Tempo Speed
    // otherwise. The second leaves the steps beyond the total unused: a stored 3 means 6 steps, so
    // 0x15 to 0x1A are available.
    return BlockBuilder("Normal LFO")
        .area({0x40, 0x06, 0x00}, 38,
              joined({settings, numbered(3, 3, {0x0A, "Destination", destinations}),
                      numbered(3, 3, {0x0B, "Depth", s.level}),
                      numbered(kStepCounts.back(), 1, {kFirstStep, "Step", s.level, kCentre})}))
        .gate(kTempoSync, {kSpeed, kTempoSpeed},
              [](int on, int low) { return (low == kTempoSpeed) == (on != 0); })
        .gate(kTotalSteps, lows(kFirstStep, kStepCounts.back()),
              [](int total, int low) { return low - kFirstStep < kStepCounts[total]; })
        .build();
}

Block auditionBlock(Kind kind)
{
    // Normal voices use middle byte 0x07 because 0x06 holds their LFO block. The phrase is given
    // two bytes outright, so the rows after it keep their addresses however short the list of
    // phrases is.
    return BlockBuilder(kindName(kind) + " Audition")
        .area({commonHigh(kind), kind == Kind::Normal ? 0x07 : 0x06, 0x00}, 4,
              {{0x00, "Phrase", auditionPhrases(kind), 0, 2},
               {0x02, "Note Shift", scales().semitones, kCentre},
               {0x03, "Velocity Shift", scales().offset, kCentre}})
        .build();
}

} // namespace zeph
