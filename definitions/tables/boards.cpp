/*
 * Describes the expansion boards: the native parameters of each and the names of its voices. The
 * row functions each list one board's parameters by low address, or a group of them that several
 * boards share. nativeBlock lays the rows out in one fixed area, where addresses without a row
 * become reserved bytes. board then joins that block with an identity and three voice banks, which
 * follow from the board's index.
 */
#include "definitions/tables/block_builder.h"
#include "definitions/tables/tables.h"

// A voice without a board holds 0 in every native byte, and the editor may hand those bytes on to the board
// that is chosen next. So every native range starts at 0.

namespace zeph {
namespace {

constexpr Address kNativeAddress{0x4C, 0x20, 0x00};
// The area covers low addresses 0x00 to 0x3F and so ends right before kBoardIdentityAddress at
// 0x40. Rows must stay below that.
constexpr int kNativeSize = 64;
/// The size of the parameters that the boards give two addresses although one byte would hold them.
constexpr int kWide = 2;

// The name and the size are the same for each board, so its block can take the place of the vacant
// one without moving anything in the voice record. The rows may come in any order, as area sorts
// them.
Block nativeBlock(Rows rows)
{
    return BlockBuilder("Plug-in Native").area(kNativeAddress, kNativeSize, std::move(rows)).build();
}

/// Most native parameters are offsets from the settings of the board's own voice.
Rows offsets(int low, std::string_view names)
{
    Rows rows;
    // The names take consecutive addresses, so adding or removing one shifts those after it. The
    // 27 names of analogRows fill 0x04 to 0x1E, right up to the row at 0x1F.
    for (const std::string& name : words(names))
        rows.push_back({low++, name, scales().offset, kCentre});
    return rows;
}

// Takes four addresses from `low` on.
Rows equalizerRows(int low)
{
    const Scales& s = scales();
    return {{low, "EQ Low Frequency", s.band, bandAt(200)},
            {low + 1, "EQ Low Gain", s.gain, kFlatGain},
            {low + 2, "EQ High Frequency", s.band, bandAt(6300)},
            {low + 3, "EQ High Gain", s.gain, kFlatGain}};
}

// Two parameters of two bytes each, so this takes four addresses as well.
Rows effectLfoRows(int low)
{
    return {{low, "Insertion LFO Frequency", decimals(0, kDataMax, 0.1, 1, "Hz"), 10, kWide},
            {low + 2, "Insertion LFO Depth", scales().level, 32, kWide}};
}

Rows analogRows()
{
    const Scales& s = scales();
    const Scale voiceOrSwitch = choices("Voice|Off|On");
    // Value 0 follows the clock; 1 reads as 40 and 261 as 300. The range needs two bytes, 0x02 and
    // 0x03, which is why the next rows start at 0x04.
    const Scale tempo =
        scale(0, 261, [](int value) { return value == 0 ? "Clock" : std::to_string(value + 39); });
    return joined({
        {{0x00, "Unison", voiceOrSwitch},
         {0x01, "Arpeggio/Sequencer", voiceOrSwitch},
         {0x02, "Tempo", tempo}},
        offsets(0x04,
                "LFO 2 Speed|Sync Pitch|FM Depth|VCO Detune|VCO 1 Edge|VCO 1 Pulse Width|VCO 1 PWM Depth|"
                "VCO 2 Edge|VCO 2 Pulse Width|VCO 2 PWM Depth|VCO 1 Level|VCO 2 Level|Ring Modulator|"
                "Noise Level|Feedback Level|Filter Mod Depth|FEG Depth|FEG Attack|FEG Decay|FEG Sustain|"
                "FEG Release|Amp Mod Depth|AEG Attack|AEG Decay|AEG Sustain|AEG Release|Distortion Drive"),
        {{0x1F, "AC1 Destination", choices("Off|Pitch|Sync|FM|Width 1|Width 2|Ring|Noise|Cutoff|Reso|Drive")},
         {0x20, "AC1 Depth", s.offset, kCentre}},
    });
}

/// The two keyboard boards share their first rows and, from `effectsLow` on, their effects.
Rows keyboardRows(int effectsLow, const Rows& own = {})
{
    const Scales& s = scales();
    // The steps count from effectsLow and leave two addresses for each wide row. The effects take
    // 19 addresses in all, 0x06 to 0x18 for the board without rows of its own. Such rows have to
    // fit between 0x06 and effectsLow.
    const auto wide = [&](int step, const char* name, int initial) {
        return Row{effectsLow + step, name, s.level, initial, kWide};
    };
    return joined({
        {{0x00, "Keyboard Mode", s.onOff, 1}, {0x01, "Sustain Curve", choices("Natural|Stepped|Long")}},
        equalizerRows(0x02),
        own,
        {wide(0, "Reverb Send", 32), wide(2, "Chorus Send", 0)},
        effectLfoRows(effectsLow + 4),
        {{effectsLow + 8, "Insertion Feedback", s.offset, kCentre},
         {effectsLow + 9, "Insertion Dry/Wet", s.dryWet, kCentre, kWide},
         wide(11, "Insertion Offset", 24),
         wide(13, "Insertion Drive", 0),
         {effectsLow + 15, "Insertion Clip Curve", choices("Soft|Medium|Hard"), 0, kWide},
         {effectsLow + 17, "Insertion Delay Time", decimals(0, kDataMax, 5, 0, " ms"), 50, kWide}},
    });
}

// The two groups of four element rows fill 0x06 to 0x0D, so the effects start at 0x0E.
Rows layeredKeyboardRows()
{
    return keyboardRows(0x0E,
                        joined({numbered(4, 1, {0x06, "Element Level", scales().level, 100}),
                                numbered(4, 1, {0x0A, "AC1 Element Level", scales().offset, kCentre})}));
}

/// The two percussion boards let four notes of a kit be adjusted.
Rows percussionRows(const std::array<int, 4>& notes)
{
    // Three wide rows and three single ones make 2 + 1 + 1 + 2 + 1 + 2 = 9 addresses. Four notes
    // fill 0x00 to 0x23, and the equalizer follows at 0x24. A longer note or a fifth one would run
    // into it.
    constexpr int kNoteSize = 9;
    const Scales& s = scales();
    Rows rows = joined({equalizerRows(0x24),
                        effectLfoRows(0x28),
                        {{0x2C, "Insertion Drive", s.level, 0, kWide},
                         {0x2E, "Insertion Dry/Wet", s.dryWet, kCentre, kWide}}});
    for (int i = 0; i < std::ssize(notes); ++i) {
        const int low = i * kNoteSize;
        const std::string name = "Note " + std::to_string(i + 1);
        rows = joined({rows,
                       {{low, name, s.note, notes[i], kWide},
                        {low + 2, name + " Tune", s.offset, kCentre},
                        {low + 3, name + " Level", s.level, 100},
                        {low + 4, name + " Pan", s.pan, kCentre, kWide},
                        {low + 6, name + " Insertion", s.onOff},
                        {low + 7, name + " Reverb Send", s.level, 32, kWide}}});
    }
    return rows;
}

Rows operatorRows()
{
    const Scales& s = scales();
    // 0 reads as "Smooth"; the other values read as their number.
    const Scale step = scale(0, 12, [](int value) { return value == 0 ? "Smooth" : std::to_string(value); });
    return joined({
        numbered(6, 1, {0x00, "Carrier Level", s.offset, kCentre}),
        numbered(6, 1, {0x06, "Modulator Level", s.offset, kCentre}),
        {{0x0C, "Feedback Level", centred(7, 7, 7), 7},
         {0x0D, "Portamento Mode", choices("Legato|Always")},
         {0x0E, "Portamento Step", step},
         {0x0F, "Pitch Bend Step", step},
         {0x10, "AC4 Controller", s.controlNumber},
         {0x11, "AC4 Parameter", choices("Off|Carrier|Modulator|Feedback|Attack|Release|Vibrato")},
         {0x12, "AC4 Depth", s.offset, kCentre},
         {0x13, "Receive Board SysEx", s.onOff}},
    });
}

Rows windRows()
{
    Rows rows{{0x00, "Filter EG Depth", scales().offset, kCentre},
              {0x15, "Breath Mode", choices("Breath|Velocity|Touch"), 1}};
    // Each name takes two addresses, a controller and its depth. Ten names fill 0x01 to 0x14,
    // which leaves 0x15 for the breath mode, so an eleventh would collide with it.
    int low = 0x01;
    for (const std::string& name :
         words("Pressure|Embouchure|Tonguing|Scream|Breath Noise|Growl|Throat Formant|"
               "Harmonic Enhancer|Damping|Absorption")) {
        rows.push_back({low++, name + " Controller", scales().controlNumber});
        rows.push_back({low++, name + " Depth", scales().offset, kCentre});
    }
    return rows;
}

/// Every board has a main bank, a shorter bank of variations beside it, and a few showpieces under another
/// MSB.
Board board(int index, const char* model, Rows rows, std::string_view sounds)
{
    // Each board owns two MSBs, the second one for its showpieces: index 3 has 38 and 39. The
    // factor 2 keeps neighbouring boards apart.
    const int msb = 32 + 2 * index;
    const auto voices = [&](std::string_view characters) {
        return combined(words(characters), words(sounds));
    };
    // The identity packs three data bytes: index 2 gives 0x52, 0x01 and 0x03, or 0x520103. Each
    // byte has to stay below 0x80, because Parameter::encode keeps seven bits of it.
    return {std::string("XBD300-") + model,
            (0x50 + index) << 16 | 0x01 << 8 | (index + 1),
            nativeBlock(std::move(rows)),
            {{msb, 0, voices("Pure|Warm|Deep|Keen|Soft|Bold|Dark|Wide")},
             {msb, 1, voices("Old|Raw|Thin|Airy")},
             {msb + 1, 0, voices("Live|Epic")}}};
}

} // namespace

// With no rows, all 64 bytes are reserved and start at 0, so the block is as long as that of a
// real board.
Block vacantNativeBlock()
{
    return nativeBlock({});
}

// The size of 3 is given outright, because area would pick two bytes for a scale this large. The
// fourth address of the area becomes a reserved byte.
Block boardIdentityBlock()
{
    return BlockBuilder("Plug-in Board")
        .area(kBoardIdentityAddress, 4, {{kBoardIdentityAddress.low, "Board", bare(0, 0x7F7F7F), 0, 3}})
        .build();
}

// The index passed to board, not the place in this list, sets the MSBs and the identity. It has to
// be unique: Module::board returns the first match, so a second board with the same index would
// not be found.
std::vector<Board> boards()
{
    return {
        board(0, "KQ", analogRows(),
              "Lead|Bass|Pad|Brass|Sync|Pulse|Sweep|Pluck|Seq|Drone|Ring|Stab|Bell|Wire|Swarm|Zap"),
        board(1, "KW", keyboardRows(0x06), "Grand|Studio|Recital|Salon|Ballad|Stage|Ragtime|Felt"),
        board(2, "KY", percussionRows({36, 38, 42, 49}),
              "Rock Kit|Pop Kit|Jazz Kit|Funk Kit|Club Kit|Brushes"),
        board(3, "KZ", operatorRows(), "Tines|Bell|Bass|Mallet|Glass|Organ|Horn|Harp|Clav|Pad|Reed|Metal"),
        board(4, "KH", percussionRows({60, 62, 64, 69}), "Congas|Samba|Frames|Tablas|Gongs|Shakers"),
        board(5, "KM", layeredKeyboardRows(), "Tines|Reeds|Clav|Spinet|Upright|Strung|Layer|Toy"),
        board(6, "KT", windRows(), "Flute|Sax|Oboe|Horn|Trumpet|Pipe|Bow|Reed|Whistle|Conch"),
    };
}

} // namespace zeph
