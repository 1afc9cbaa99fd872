/*
 * Describes the parameters of elements, drum keys and plug-in elements as blocks for the builder.
 * Shared row functions take a first low address and fill a run of bytes from there, and a block
 * function places such runs around its own rows in an area whose size counts addresses, not rows.
 * The lows are the last byte of the address itself, not offsets from the area's start. A link or
 * gate comes directly after the area whose lows it names, and its function decides which rows
 * apply for the current value of the controlling row.
 */
#include "definitions/tables/block_builder.h"
#include "definitions/tables/tables.h"

namespace zeph {
namespace {

constexpr int kDrumKeyCount = 73;

/// The scales that only elements and drum keys use.
struct ElementScales {
    Scale coarse = centred(kCentre, 48, 48);
    // Forty steps of 5 each way, so the scale reaches 200 on either side. kFullKeyFollow lies 20
    // steps up, at 100.
    Scale keyFollow = centred(kCentre, 40, 40, {}, 5);
    Scale curve = choices("Linear|Soft|Softer|Hard|Harder");
    Scale segment = choices("Attack|Atk+Dcy|Decay|Release|All");
    // An initial value for this scale has to come from frequencyValue() with the same kWideMax, as
    // in addEqualizer().
    Scale eqFrequency = frequencies(kWideMax);
    Scale eqGain = centred(kCentre, 18, 18, " dB");
};

const ElementScales& elementScales()
{
    static const ElementScales shared;
    return shared;
}

/// The value of the key-follow scale at which a parameter moves in step with the keys.
constexpr int kFullKeyFollow = kCentre + 20;

// A signed one-byte row. The centre stands for zero, so the row has no effect until it is changed.
Row offset(int low, std::string name)
{
    return {low, std::move(name), scales().offset, kCentre};
}

Rows tuningRows()
{
    return {{0x00, "Coarse Tune", elementScales().coarse, kCentre},
            offset(0x01, "Fine Tune"),
            offset(0x02, "Pitch Velocity Sens")};
}

// Takes three bytes from `low`: 0x08 to 0x0A for an element, 0x0B to 0x0D for a drum key.
Rows panRows(int low)
{
    return {{low, "Pan", scales().pan, kCentre},
            {low + 1, "Random Pan", scales().level},
            {low + 2, "Alternate Pan", scales().pan, kCentre}};
}

/// The pitch and filter envelopes are alike: five times, five wide levels, a depth and the velocity settings.
Rows envelopeRows(int low, const std::string& name)
{
    // The run takes 20 bytes: times at `low` to `low` + 4, two-byte levels up to `low` + 14, then
    // five single bytes. PEG at 0x05 ends at 0x18, right before Pitch Key Follow, and FEG at 0x0E
    // ends at 0x21, right before Cutoff Key Follow. A sixth stage would push the fixed offsets and
    // both neighbours along.
    const Words stages = words("Hold|Attack|Decay 1|Decay 2|Release");
    Rows rows;
    for (int i = 0; i < std::ssize(stages); ++i) {
        rows.push_back({low + i, name + " " + stages[i] + " Time", scales().level, i == 0 ? 0 : 48});
        // Decay 1 has i = 2, so its level lies at `low` + 9, while its time lies at `low` + 2.
        rows.push_back(
            {low + 5 + 2 * i, name + " " + stages[i] + " Level", scales().wideOffset, kWideCentre});
    }
    return joined({rows,
                   {{low + 15, name + " Depth", scales().offset, kCentre + 20},
                    {low + 16, name + " Time Segment", elementScales().segment},
                    offset(low + 17, name + " Time Velocity Sens"),
                    offset(low + 18, name + " Level Velocity Sens"),
                    {low + 19, name + " Velocity Curve", elementScales().curve}}});
}

Rows timeKeyFollowRows(int low, const std::string& name)
{
    return {offset(low, name + " Time Key Follow"),
            {low + 1, name + " Center Note", scales().note, kMiddleC}};
}

/// Four break points two octaves apart, then their offsets.
Rows scalingRows(int low, const std::string& name)
{
    // The points start out alike, so the loop spreads them to 24, 48, 72 and 96. They take four
    // bytes and the two-byte offsets eight more: Cutoff at 0x23 ends at 0x2E, just before the HPF
    // key follow at 0x2F.
    Rows points = numbered(4, 1, {low, name + " Break Point", scales().note});
    for (int i = 0; i < std::ssize(points); ++i)
        points[i].initial = 24 * (i + 1);
    return joined({points, numbered(4, 2, {low + 4, name + " Offset", scales().wideOffset, kWideCentre})});
}

/// Elements and drum keys have the same equalizer.
void addEqualizer(BlockBuilder& builder, Address first)
{
    // Positions in the EQ Type list below; the two have to stay in step.
    enum Type { Shelves, Peak };
    // The frequencies take two bytes each, so 0x03 and 0x06 have no name of their own.
    enum Low { kType = 0x00, kWidth = 0x01, kFreq1 = 0x02, kGain1 = 0x04, kFreq2 = 0x05, kGain2 = 0x07 };
    const ElementScales& e = elementScales();
    builder.area(first, 8,
                 {{kType, "EQ Type", choices("Shelves|Peak|Lift 1|Lift 2|Lift 3|Thru")},
                  {kWidth, "Width", decimals(1, 30, 0.1, 1, " oct"), 10},
                  {kFreq1, "Low Frequency", e.eqFrequency, frequencyValue(200, kWideMax)},
                  {kGain1, "Low Gain", e.eqGain, kCentre},
                  {kFreq2, "High Frequency", e.eqFrequency, frequencyValue(5000, kWideMax)},
                  {kGain2, "High Gain", e.eqGain, kCentre}});
    builder.link(kType, {kWidth, kFreq1, kGain1, kFreq2, kGain2}, BlockBuilder::Values::Keep,
                 [](int type, int low, Spec& spec) {
                     // Shelves use all but the width. Peak uses the width and the first frequency
                     // and gain, picked by a low of at most 0x04, so the test depends on the order
                     // of the addresses. The three lifts and Thru use none of the five rows.
                     spec.available = type == Shelves ? low != kWidth : type == Peak && low <= kGain1;
                     if (type == Peak && (low == kFreq1 || low == kGain1))
                         spec.name = low == kFreq1 ? "Frequency" : "Gain";
                 });
}

Rows amplitudeRows()
{
    const Scales& s = scales();
    const ElementScales& e = elementScales();
    // These rows end at 0x2F; the scaling run takes 0x30 to 0x3B and the time key follow 0x3C and
    // 0x3D, the end of the 30 bytes that oscillatorBlock() gives the area.
    const Rows rows{
        {0x20, "Level", s.level, 110},
        {0x21, "Level Velocity Sens", s.offset, kCentre + 24},
        {0x22, "Level Velocity Curve", e.curve},
        {0x24, "AEG Attack Time", s.level},
        {0x25, "AEG Decay 1 Time", s.level, 56},
        {0x26, "AEG Decay 2 Time", s.level, 72},
        {0x27, "AEG Release Time", s.level, 40},
        {0x28, "AEG Initial Level", s.level},
        {0x29, "AEG Attack Level", s.level, kDataMax},
        {0x2A, "AEG Decay 1 Level", s.level, 112},
        {0x2B, "AEG Decay 2 Level", s.level, 100},
        {0x2D, "AEG Time Segment", e.segment},
        offset(0x2E, "AEG Time Velocity Sens"),
        {0x2F, "Level Key Follow", e.keyFollow, kCentre},
    };
    return joined({rows, scalingRows(0x30, "Level"), timeKeyFollowRows(0x3C, "AEG")});
}

Block oscillatorBlock(const std::string& name, int element)
{
    enum Low { kDelay = 0x11, kDelaySync = 0x12, kDelayLength = 0x1C };
    const Scales& s = scales();
    // Just the first element starts switched on, and its key and velocity limits span the whole
    // range.
    const Rows rows{
        {0x00, "Element Switch", s.onOff, element == 0 ? 1 : 0},
        {0x03, "Wave", elementWaves()},
        offset(0x0B, "Scaling Pan"),
        {0x0C, "Note Limit Low", s.note},
        {0x0D, "Note Limit High", s.note, kDataMax},
        {0x0E, "Velocity Limit Low", s.velocity, 1},
        {0x0F, "Velocity Limit High", s.velocity, kDataMax},
        {0x10, "Velocity Cross Fade", s.level},
        {kDelay, "Key On Delay", s.level},
        {kDelaySync, "Delay Tempo Sync", s.onOff},
        {0x16, "Insertion Effect", s.insertion},
        // One bit for each controller set, and for each destination of the common LFO.
        {0x18, "Controller Set Switches", s.level, 0b111111},
        {0x1A, "Common LFO Switches", numbers(0, 0b111), 0b111},
        {kDelayLength, "Delay Length", s.noteLength, kQuarterNote},
    };
    // The gate offers one of the two delay rows at a time. With sync off the comparison holds for
    // Key On Delay, with sync on for Delay Length. That length at 0x1C is the last address of the
    // area, hence 29 bytes.
    return BlockBuilder(name + " Oscillator")
        .area({0x41, element, 0x00}, 29, joined({rows, panRows(0x08)}))
        .gate(kDelaySync, {kDelay, kDelayLength},
              [](int on, int low) { return (low == kDelayLength) == (on != 0); })
        .area({0x41, element, 0x20}, 30, amplitudeRows())
        .build();
}

Block pitchBlock(const std::string& name, int element)
{
    // These fit around the shared runs: 0x04 after the tuning, 0x19 and 0x1A after the envelope,
    // 0x1D after the time key follow. Pitch starts by following the keys fully, whereas level and
    // cutoff start at the centre.
    const Rows rows{
        {0x04, "Random Pitch", scales().level},
        {0x19, "Pitch Key Follow", elementScales().keyFollow, kFullKeyFollow},
        {0x1A, "Pitch Center Note", scales().note, kMiddleC},
        offset(0x1D, "Fine Scaling"),
    };
    return BlockBuilder(name + " Pitch")
        .area({0x42, element, 0x00}, 30,
              joined({tuningRows(), rows, envelopeRows(0x05, "PEG"), timeKeyFollowRows(0x1B, "PEG")}))
        .build();
}

namespace filter {

// Positions in the Filter Type list of block(): LPF12 is 4, and Dual LPF, counted on from
// LastBand, is 13. A name inserted there without shifting these values would make redefine() judge
// the wrong types.
enum Type {
    LowPass12 = 4,
    LowPass6,
    FirstBand = 8,
    LastBand = 12,
    DualLowPass,
    DualBandPass = 15,
    DualNotch,
    Thru = 18
};
enum Low {
    kType = 0x00,
    kCutoff = 0x01,
    kCutoffVelocity = 0x03,
    kResonance = 0x05,
    kResonanceVelocity = 0x06,
    kHighPass = 0x07,
    kDistance = 0x0A,
    kHighPassKeyFollow = 0x2F,
};

// Handles the lows that block() links; Gain and Cutoff Key Follow are not among them and keep
// their state under any type. Resonance drops out for LPF6, the high-pass rows apply to LPF12 and
// LPF6 alone, and the distance to types 13 to 17. Thru makes all the linked rows unavailable.
void redefine(int type, int low, Spec& spec)
{
    if (low == kResonance || low == kResonanceVelocity)
        spec.available = type != LowPass6 && type != Thru;
    else if (low == kHighPass || low == kHighPassKeyFollow)
        spec.available = type == LowPass12 || type == LowPass6;
    else if (low == kDistance)
        spec.available = type >= DualLowPass && type != Thru;
    else
        spec.available = type != Thru;

    // Type 17, LPF+BPF, is not in this set and keeps the name Cutoff.
    const bool band = (type >= FirstBand && type <= LastBand) || type == DualBandPass || type == DualNotch;
    if (band && low == kCutoff)
        spec.name = "Center Frequency";
}

Block block(const std::string& name, int element)
{
    const Scales& s = scales();
    const Rows rows{
        {kType, "Filter Type",
         choices("LPF24D|LPF24A|LPF18|LPF18S|LPF12|LPF6|HPF24D|HPF12A|BPF12D|BPFw|BPF6|BEF12|BEF6|Dual "
                 "LPF|Dual HPF|"
                 "Dual BPF|Dual BEF|LPF+BPF|Thru")},
        {kCutoff, "Cutoff", s.wideLevel, 200},
        offset(kCutoffVelocity, "Cutoff Velocity Sens"),
        {kResonance, "Resonance", s.level, 16},
        offset(kResonanceVelocity, "Resonance Velocity Sens"),
        {kHighPass, "HPF Cutoff", s.wideLevel},
        {kDistance, "Distance", s.wideLevel, 48},
        {0x0C, "Gain", s.wideLevel, 224},
        {0x22, "Cutoff Key Follow", elementScales().keyFollow, kCentre},
        {kHighPassKeyFollow, "HPF Key Follow (%)", elementScales().keyFollow, kCentre},
    };
    // 50 bytes reach 0x31, the FEG center note. The scaling run and the HPF key follow fill the
    // space between the Cutoff Key Follow and the FEG key follow.
    return BlockBuilder(name + " Filter")
        .area({0x43, element, 0x00}, 50,
              joined({rows, envelopeRows(0x0E, "FEG"), scalingRows(0x23, "Cutoff"),
                      timeKeyFollowRows(0x30, "FEG")}))
        .link(kType,
              {kCutoff, kCutoffVelocity, kResonance, kResonanceVelocity, kHighPass, kDistance,
               kHighPassKeyFollow},
              BlockBuilder::Values::Keep, redefine)
        .build();
}

} // namespace filter

Block equalizerAndLfoBlock(const std::string& name, int element)
{
    const Scales& s = scales();
    BlockBuilder builder(name + " EQ and LFO");
    addEqualizer(builder, {0x44, element, 0x00});
    // The lows leave wide gaps, so the block has three areas: the equalizer at 0x00 to 0x07, the
    // LFO at 0x40 to 0x47 and the common LFO at 0x50 to 0x53. The wave starts at position 1, Tri.
    builder.area({0x44, element, 0x40}, 8,
                 {{0x40, "LFO Wave", choices("Saw|Tri|Sqr"), 1},
                  {0x41, "LFO Key On Sync", s.onOff, 1},
                  {0x42, "LFO Delay", s.level},
                  {0x43, "LFO Speed", numbers(0, 63), 36},
                  {0x44, "LFO Amplitude Depth", s.level},
                  {0x45, "LFO Pitch Depth", s.level},
                  {0x46, "LFO Filter Depth", s.level},
                  {0x47, "LFO Fade In", s.level}});
    builder.area({0x44, element, 0x50}, 4,
                 joined({{{0x50, "Common LFO Phase", choices("0|60|90|120|180|240|270|300")}},
                         numbered(3, 1, {0x51, "Common LFO Depth", s.level, kDataMax})}));
    return builder.build();
}

Rows drumOscillatorRows()
{
    // The voice is one value of three bytes, each at most 0x7F. It takes 0x08 to 0x0A, so the pan
    // rows follow at 0x0B.
    constexpr int kAnyVoice = 0x7F7F7F;
    constexpr int kFirstUserVoice = 0x3F0800;
    const Scales& s = scales();
    const Rows rows{
        {0x00, "Key Switch", s.onOff, 1},
        {0x01, "Wave Type", choices("Wave|Voice")},
        {0x03, "Receive Note Off", s.onOff},
        {0x04, "Key Assign", choices("Single|Multi"), 1},
        {0x05, "Alternate Group",
         scale(0, 32, [](int group) { return group == 0 ? "Off" : std::to_string(group); })},
        {0x06, "Wave", drumWaves()},
        {0x08, "Voice", bare(0, kAnyVoice), kFirstUserVoice, 3},
        {0x0E, "Reverb Send", s.level, 64},
        {0x0F, "Chorus Send", s.level},
        {0x11, "Insertion Effect", s.insertion},
        {0x12, "Output", choices("Main|Aux|Aux L|Aux R")},
    };
    return joined({rows, panRows(0x0B)});
}

/// What one controller of a plug-in element does to pitch, filter and amplitude through the LFO.
Rows modulationRows(int low, const std::string& controller)
{
    // The wheel takes 0x0B to 0x0D, pressure 0x11 to 0x13 and AC1 0x17 to 0x19, which the other
    // rows of plugInElementBlock() leave free.
    return {{low, controller + " Pitch Mod", scales().level},
            {low + 1, controller + " Filter Mod", scales().level},
            {low + 2, controller + " Amp Mod", scales().level}};
}

} // namespace

// `element` counts from 0 and goes into the middle address byte as it is; the name adds 1, so
// element 0 is "Element 1".
std::vector<Block> elementBlocks(int element)
{
    const std::string name = "Element " + std::to_string(element + 1);
    return {oscillatorBlock(name, element), pitchBlock(name, element), filter::block(name, element),
            equalizerAndLfoBlock(name, element)};
}

Block drumKeyBlock()
{
    const Scales& s = scales();
    // The builder gets the number of keys, and the middle address byte stays 0x00 where the
    // element blocks put their element.
    BlockBuilder builder("Drum Keys", kDrumKeyCount);
    builder.area({0x47, 0x00, 0x00}, 19, drumOscillatorRows());
    builder.area({0x47, 0x00, 0x20}, 10,
                 {{0x20, "Level", s.level, 110},
                  {0x21, "Level Velocity Sens", s.offset, kCentre + 32},
                  {0x23, "Attack Time", s.level},
                  {0x24, "Decay 1 Time", s.level, 64},
                  {0x25, "Decay 2 Time", s.level, 80},
                  {0x29, "Decay 1 Level", s.level, 100}});
    // Five bytes although tuningRows() names three: 0x03 and 0x04 have no row.
    builder.area({0x48, 0x00, 0x00}, 5, tuningRows());
    // The HPF cutoff at 0x06 is two bytes wide, so the area has to reach 0x07.
    builder.area({0x49, 0x00, 0x00}, 8,
                 {{0x01, "LPF Cutoff", s.wideLevel, kWideMax},
                  offset(0x03, "Cutoff Velocity Sens"),
                  {0x04, "Resonance", s.level, 8},
                  {0x06, "HPF Cutoff", s.wideLevel}});
    // Low 0x00 also occurs in the areas at 0x47 and 0x48, so a low alone does not identify the EQ
    // type; addEqualizer() adds its area and link together.
    addEqualizer(builder, {0x4A, 0x00, 0x00});
    return builder.build();
}

Block plugInElementBlock()
{
    const Scales& s = scales();
    // 12 dB each way, narrower than the 18 dB of the shared equalizer scale.
    const Scale gain = centred(kCentre, 12, 12, " dB");
    // The EQ frequencies start at 10 * 0.02 = 0.20 kHz and 30 * 0.2 = 6.0 kHz. The list is not
    // contiguous, since the modulation rows are joined in below.
    const Rows rows{
        {0x00, "Bank MSB", s.level},
        {0x01, "Bank LSB", s.level},
        {0x02, "Program", s.level},
        {0x03, "Note Shift", s.semitones, kCentre},
        {0x04, "Velocity Depth", s.level, 64},
        offset(0x05, "Velocity Offset"),
        offset(0x06, "LFO Speed"),
        offset(0x07, "LFO Pitch Depth"),
        offset(0x08, "LFO Delay"),
        offset(0x09, "Wheel Cutoff"),
        {0x0E, "Pressure Pitch", s.semitones, kCentre},
        offset(0x0F, "Pressure Cutoff"),
        {0x14, "AC1 Controller", s.controlNumber, 16},
        offset(0x15, "AC1 Cutoff"),
        offset(0x1A, "PEG Initial Level"),
        offset(0x1B, "PEG Attack Time"),
        offset(0x1C, "PEG Release Level"),
        offset(0x1D, "PEG Release Time"),
        {0x1E, "EQ Low Gain", gain, kCentre},
        {0x1F, "EQ High Gain", gain, kCentre},
        // Their captions name the unit, kHz.
        {0x20, "EQ Low Frequency", decimals(2, 100, 0.02, 2, {}), 10},
        {0x21, "EQ High Frequency", decimals(3, 80, 0.2, 1, {}), 30},
        offset(0x22, "HPF Cutoff"),
    };
    return BlockBuilder("Plug-in Element")
        .area(kBoardBankMsbAddress, 35,
              joined({rows, modulationRows(0x0B, "Wheel"), modulationRows(0x11, "Pressure"),
                      modulationRows(0x17, "AC1")}))
        .build();
}

} // namespace zeph
