/*
 * Expands compact tables of names into a flat dictionary of blocks, parameters and addresses, and
 * finds addresses in it by name. Each block joins an address word, a name prefix and up to two
 * groups of rows. The first call of parameterDictionary expands the tables once, and the first
 * lookup hashes the result into two maps, one for whole blocks and one for pairs of block and
 * parameter. The maps refer to the dictionary's strings, so both live until the process ends and
 * neither changes once built.
 */
#include "core/api/binding/parameter_dictionary.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>
#include <utility>

namespace {

/// One parameter or, with a count, a run of them numbered from 1: "Param1", "Param2" and so on.
struct Row {
    // Only the part after the prefix, so that one table can serve several blocks: "Type" becomes
    // kNrmRevType in one and kDrmInsAType in another.
    std::string_view name;
    // In a run, the low byte of its first member.
    int low;
    // Zero means a lone parameter without a number. A count of 1 would still put a 1 at the end of
    // the name.
    int count = 0;
    // Distance between neighbours in a run; it has no effect on a lone parameter.
    int step = 1;
};

/// A parameter's name is its block's prefix followed by the name of its row.
struct Block {
    // The first half of the lookup key. Blocks may share an address word and even a prefix, so
    // this name is what tells them apart.
    std::string_view name;
    std::uint16_t addressWord;
    std::string_view prefix;
    // A block with one group leaves the second span empty, and the expansion passes over it. The
    // spans point at constant tables with static storage, so they stay valid throughout.
    std::array<std::span<const Row>, 2> rows;
};

// Windows bind by these names, so the misspelt ones have to stay as they are.

constexpr Row kEveryExtra[] = {{"VoiceName", 0x00, 10},
                               {"VoiceMainCategory", 0x0C},
                               {"VoiceSubCategory", 0x0D},
                               {"ARPType", 0x14},
                               {"ARPSw", 0x16},
                               {"ARPHold", 0x17},
                               {"ARPUnitMulti", 0x18},
                               {"ARPNoteLimitLow", 0x19},
                               {"ARPNoteLimitHigh", 0x1A},
                               {"ARPVeloLimitLow", 0x1B},
                               {"ARPVeloLimitHigh", 0x1C},
                               {"ARPKeyMode", 0x1D},
                               {"ARPVelMode", 0x1E},
                               {"ARPChangeTiming", 0x1F},
                               {"ARPQauntVal", 0x20},
                               {"ARPQuantStrength", 0x21},
                               {"ARPVelRate", 0x22},
                               {"ARPGTRate", 0x24},
                               {"ARPSwing", 0x26},
                               {"ARPTempo", 0x28},
                               {"ARPSF", 0x2A, 5, 2},
                               {"Pan", 0x35},
                               {"QEDDecayTime", 0x37},
                               {"KnobA", 0x3E},
                               {"KnobB", 0x3F},
                               {"EQLowGain", 0x41},
                               {"EQLowMidGain", 0x42},
                               {"EQHighMidGain", 0x43},
                               {"EQHighGain", 0x44},
                               {"Assign", 0x45, 2},
                               {"CutoffFreq", 0x47},
                               {"Resonance", 0x48},
                               {"AttackTime", 0x49}};

// Only kNormalCommonExtra adds these. They fall among the shared rows, 0x38 to 0x3D lying between
// QEDDecayTime at 0x37 and KnobA at 0x3E, so the sort in expandBlocks has to interleave the two
// groups.
constexpr Row kNormalExtra[] = {{"QEDSustainLevel", 0x38}, {"QEDFEGAtkTime", 0x39},
                                {"QEDFEGDecayTime", 0x3A}, {"QEDFEGReleaseTime", 0x3B},
                                {"QEDFEGDepth", 0x3D},     {"ReleaseTime", 0x4A}};

// The common blocks of the three families give the same names different addresses: ReverbSend is
// 0x0B here and in kPluginCommon but 0x04 in kDrumCommon, and Volume is 0x01 here but 0x00 in the
// other two. One table cannot stand in for another.
constexpr Row kNormalCommon[] = {{"Volume", 0x01},
                                 {"KeyOnAssign", 0x02},
                                 {"QEDMonoPoly", 0x03},
                                 {"MicroTuningScale", 0x04},
                                 {"QEDPitchBendUpper", 0x05},
                                 {"QEDPitchBendLower", 0x06},
                                 {"QEDPortamentoMode", 0x07},
                                 {"QEDPortamentoSw", 0x08},
                                 {"QEDPortamentoTime", 0x09},
                                 {"PortamentoMode", 0x0A},
                                 {"ReverbSend", 0x0B},
                                 {"ChorusSend", 0x0C},
                                 {"MicroTuningRoot", 0x0F},
                                 {"LegatoSlope", 0x10},
                                 {"InsertionConnectType", 0x40}};

// Param expands to Param1 at 0x02, Param2 at 0x04 and so on to Param16 at 0x20; the odd addresses
// between them have no name. The reverb, chorus and insertion blocks of all three families use
// this group, so a change here reaches every one of them.
constexpr Row kEffect[] = {{"Type", 0x00}, {"Param", 0x02, 16, 2}};

// Joined to kEffect in the reverb blocks. Param16 ends that group at 0x20, so these addresses are
// free.
constexpr Row kReverbOutput[] = {{"Return", 0x22}, {"Pan", 0x23}};

// Differs from kReverbOutput by ChoToRev, which a reverb block therefore does not know.
constexpr Row kChorusOutput[] = {{"Return", 0x22}, {"Pan", 0x23}, {"ChoToRev", 0x24}};

// Three interleaved runs, five addresses apart: CtrlSrc1, CtrlDest1 and CtrlDepth1 are at 0x00,
// 0x01 and 0x03, CtrlSrc2 follows at 0x05, and CtrlDepth6 ends the group at 3 + 5 * 5 = 0x1C. The
// normal and drum controller blocks share it.
constexpr Row kSixControllers[] = {
    {"CtrlSrc", 0x00, 6, 5}, {"CtrlDest", 0x01, 6, 5}, {"CtrlDepth", 0x03, 6, 5}};

// LFODest1 to 3 are at 0x0A, 0x0D and 0x10, with LFODepth1 to 3 one above each. UserWaveStepValue1
// to 16 fill 0x15 to 0x24 right up to LFORandomSpeedDepth at 0x25, so that run cannot grow without
// a collision.
constexpr Row kNormalCommonLFO[] = {
    {"LFOPhase", 0x00},           {"LFOWave", 0x01},       {"LFOSpeed", 0x02},
    {"LFOTempoSpeed", 0x03},      {"LFOTempoSync", 0x04},  {"LFODelayTime", 0x05},
    {"LFOFadeInTime", 0x06},      {"LFOHoldTime", 0x07},   {"LFOFadeOutTime", 0x08},
    {"LFOKeyOnReset", 0x09},      {"LFODest", 0x0A, 3, 3}, {"LFODepth", 0x0B, 3, 3},
    {"UserWaveTotalStep", 0x13},  {"UserWaveSlope", 0x14}, {"UserWaveStepValue", 0x15, 16},
    {"LFORandomSpeedDepth", 0x25}};

// Shares address word 0x0041 with kNormalElementAmplitude. These rows stop at 0x1C and those begin
// at 0x20, so the two blocks do not claim the same address.
constexpr Row kNormalElement[] = {{"Assign", 0x00},
                                  {"WaveNumber", 0x03},
                                  {"Pan", 0x08},
                                  {"RandomPan", 0x09},
                                  {"AlternatePan", 0x0A},
                                  {"ScalingPan", 0x0B},
                                  {"NoteLimitLow", 0x0C},
                                  {"NoteLimitHigh", 0x0D},
                                  {"VeloLimitLow", 0x0E},
                                  {"VeloLimitHigh", 0x0F},
                                  {"VeloCrossFade", 0x10},
                                  {"KeyOnDelay", 0x11},
                                  {"KeyOnDelayTempoSync", 0x12},
                                  {"InsEffSwitch", 0x16},
                                  {"CtrlBoxSw", 0x18},
                                  {"LFOBoxSw", 0x1A},
                                  {"KeyOnDelayTempo", 0x1C}};

// LevelScalingBP1 to 4 take 0x30 to 0x33, and LevelScalingOffset1 to 4 take 0x34, 0x36, 0x38 and
// 0x3A. As the rows begin at 0x20, looking up the block without a parameter gives 0x20 and not
// 0x00.
constexpr Row kNormalElementAmplitude[] = {{"Level", 0x20},
                                           {"LevelVeloSens", 0x21},
                                           {"LevelSensVoloCurve", 0x22},
                                           {"AEGAttackTime", 0x24},
                                           {"AEGDecay1Time", 0x25},
                                           {"AEGDecay2Time", 0x26},
                                           {"AEGReleaseTime", 0x27},
                                           {"AEGInitLevel", 0x28},
                                           {"AEGAttackLevel", 0x29},
                                           {"AEGDecay1Level", 0x2A},
                                           {"AEGDecay2Level", 0x2B},
                                           {"AEGTimeVeloSegment", 0x2D},
                                           {"AEGTimeVeloSens", 0x2E},
                                           {"LevelKeyFollowSens", 0x2F},
                                           {"LevelScalingBP", 0x30, 4},
                                           {"LevelScalingOffset", 0x34, 4, 2},
                                           {"AEGTimeKeyFollowSens", 0x3C},
                                           {"AEGTimeKeyFollowCenterNotes", 0x3D}};

// The low bytes start again at 0x00 because this block has an address word of its own, 0x0042. No
// row here is a run: the digits in PEGDecay1Time and PEGDecay2Time are plain text.
constexpr Row kNormalElementPitch[] = {{"CoarseTune", 0x00},
                                       {"FineTune", 0x01},
                                       {"VeloPitchSens", 0x02},
                                       {"RandomPitchSens", 0x04},
                                       {"PEGHoldTime", 0x05},
                                       {"PEGAttackTime", 0x06},
                                       {"PEGDecay1Time", 0x07},
                                       {"PEGDecay2Time", 0x08},
                                       {"PEGReleaseTime", 0x09},
                                       {"PEGHoldLevel", 0x0A},
                                       {"PEGAttackLevel", 0x0C},
                                       {"PEGDecay1Level", 0x0E},
                                       {"PEGDecay2Level", 0x10},
                                       {"PEGReleaseLevel", 0x12},
                                       {"PEGDepth", 0x14},
                                       {"PEGTimeVeloSegment", 0x15},
                                       {"PEGTimeVeloSens", 0x16},
                                       {"PEGLevelVeloSens", 0x17},
                                       {"PEGLevelSensVeloCurve", 0x18},
                                       {"PitchKeyFollowSens", 0x19},
                                       {"PitchKeyFollowCenterNote", 0x1A},
                                       {"PEGTimeKeyFollowSens", 0x1B},
                                       {"PEGTimeKeyFollowCenterNote", 0x1C},
                                       {"PitchFineScalingSens", 0x1D}};

// FilterCutoffScalingBP1 to 4 occupy 0x23 to 0x26 and the four offsets 0x27, 0x29, 0x2B and 0x2D.
// The next row, at 0x2F, keeps clear of both runs.
constexpr Row kNormalElementFilter[] = {{"FilterType", 0x00},
                                        {"FilterCutoffFreq", 0x01},
                                        {"FilterCutoffVeloSens", 0x03},
                                        {"FilterResonance", 0x05},
                                        {"FilterResoVeloSens", 0x06},
                                        {"HPFCutoffFreq", 0x07},
                                        {"Distance", 0x0A},
                                        {"FilterGain", 0x0C},
                                        {"FEGHoldTime", 0x0E},
                                        {"FEGAttackTime", 0x0F},
                                        {"FEGDecay1Time", 0x10},
                                        {"FEGDecay2Time", 0x11},
                                        {"FEGReleaseTime", 0x12},
                                        {"FEGHoldLevel", 0x13},
                                        {"FEGAttackLevel", 0x15},
                                        {"FEGDecay1Level", 0x17},
                                        {"FEGDecay2Level", 0x19},
                                        {"FEGReleaseLevel", 0x1B},
                                        {"FEGDepth", 0x1D},
                                        {"FEGTimeVeloSegment", 0x1E},
                                        {"FEGTimeVeloSens", 0x1F},
                                        {"FEGLevelVeloSens", 0x20},
                                        {"FEGLevelVeloCurve", 0x21},
                                        {"FilterCutoffKeyFollowSens", 0x22},
                                        {"FilterCutoffScalingBP", 0x23, 4},
                                        {"FilterCutoffScalingOffset", 0x27, 4, 2},
                                        {"HPFCutoffKeyFollowSens", 0x2F},
                                        {"FEGTimeKeyFollowSens", 0x30},
                                        {"FEGTimeKeyFollowCenterNote", 0x31}};

// Used by kNormalElementEQ at 0x0044 and kDrumKeyEQ at 0x004A. The low bytes agree and the prefix
// makes the names differ, as in kNrmElmEQType and kDrmKeyEQType.
constexpr Row kEqualizer[] = {{"EQType", 0x00},  {"EQResonance", 0x01}, {"EQ1Freq", 0x02},
                              {"EQ1Gain", 0x04}, {"EQ2Freq", 0x05},     {"EQ2Gain", 0x07}};

// Lies above the equalizer rows in the same address word, 0x0044: those end at 0x07, while these
// run from 0x40 to LFODepth3 at 0x53.
constexpr Row kNormalElementLFO[] = {
    {"LFOWave", 0x40},        {"LFOKeyOnSync", 0x41}, {"LFOKeyOnDelayTime", 0x42}, {"LFOSpeed", 0x43},
    {"LFOAModDepth", 0x44},   {"LFOPModDepth", 0x45}, {"LFOFModDepth", 0x46},      {"LFOFadeInTime", 0x47},
    {"LFOPhaseOffset", 0x50}, {"LFODepth", 0x51, 3}};

// InsertionConnectType is at 0x40 as in kNormalCommon, but kPluginCommon has it at 0x0A.
// KeyOnAssign, which both other families have, is an unknown name for drums.
constexpr Row kDrumCommon[] = {{"Volume", 0x00},
                               {"QEDPitchBendUpper", 0x02},
                               {"QEDPitchBendLower", 0x03},
                               {"ReverbSend", 0x04},
                               {"ChorusSend", 0x05},
                               {"InsertionConnectType", 0x40},
                               {"InsEffReverbSendLevel", 0x41},
                               {"InsEffChorusSendLevel", 0x42}};

// Starts with Assign at 0x00 like kNormalElement but then parts from it: WaveNumber is 0x06 here
// and 0x03 there, Pan 0x0B and 0x08. The rows end at 0x12, below those of kDrumKeyAmplitude, which
// shares address word 0x0047.
constexpr Row kDrumKey[] = {
    {"Assign", 0x00},         {"WaveType", 0x01},     {"RcvNoteOff", 0x03},  {"AssignMode", 0x04},
    {"AlternateGroup", 0x05}, {"WaveNumber", 0x06},   {"VoiceNumber", 0x08}, {"Pan", 0x0B},
    {"RandomPan", 0x0C},      {"AlternatePan", 0x0D}, {"ReverbSend", 0x0E},  {"ChorusSend", 0x0F},
    {"InsEffSwitch", 0x11},   {"OutputSelect", 0x12}};

// Level and LevelVeloSens match kNormalElementAmplitude, but the envelope rows lie one lower:
// AEGAttackTime is 0x23 here and 0x24 there, AEGDecay1Level 0x29 against 0x2A.
constexpr Row kDrumKeyAmplitude[] = {{"Level", 0x20},         {"LevelVeloSens", 0x21},
                                     {"AEGAttackTime", 0x23}, {"AEGDecay1Time", 0x24},
                                     {"AEGDecay2Time", 0x25}, {"AEGDecay1Level", 0x29}};

// The first three rows of kNormalElementPitch at the same low bytes, under address word 0x0048.
constexpr Row kDrumKeyPitch[] = {{"CoarseTune", 0x00}, {"FineTune", 0x01}, {"VeloPitchSens", 0x02}};

// FilterResonance and HPFCutoffFreq are one below their places in kNormalElementFilter. No row
// uses 0x00, so the block name alone looks up as 0x01, its FilterCutoffFreq.
constexpr Row kDrumKeyFilter[] = {{"FilterCutoffFreq", 0x01},
                                  {"FilterCutoffVeloSens", 0x03},
                                  {"FilterResonance", 0x04},
                                  {"HPFCutoffFreq", 0x06}};

// Comes right after AttackTime, at 0x49 in kEveryExtra. The drum extras lack this row, so
// kDrmComReleaseTime is not found.
constexpr Row kPluginExtra[] = {{"ReleaseTime", 0x4A}};

// A single QEDPitchBendRange at 0x05 stands where the other families have an upper and a lower
// row, so those two names are not found with the plugin prefix.
constexpr Row kPluginCommon[] = {{"Volume", 0x00},
                                 {"KeyOnAssign", 0x02},
                                 {"QEDMonoPoly", 0x03},
                                 {"QEDPitchBendRange", 0x05},
                                 {"QEDPortamentoSw", 0x08},
                                 {"QEDPortamentoTime", 0x09},
                                 {"InsertionConnectType", 0x0A},
                                 {"ReverbSend", 0x0B},
                                 {"ChorusSend", 0x0C}};

// The spacing of kSixControllers with two sets: CtrlSrc at 0x00 and 0x05, CtrlDest at 0x01 and
// 0x06, CtrlDepth at 0x03 and 0x08. A number above 2 is unknown to the plugin block.
constexpr Row kTwoControllers[] = {
    {"CtrlSrc", 0x00, 2, 5}, {"CtrlDest", 0x01, 2, 5}, {"CtrlDepth", 0x03, 2, 5}};

// Low bytes 0x0A, 0x10 and 0x16 have no name, so an address cannot be derived from a row's place
// in the table: ATPM is the sixteenth row but sits at 0x11.
constexpr Row kPluginElement[] = {{"BankMSB", 0x00},
                                  {"BankLSB", 0x01},
                                  {"VoiceNumber", 0x02},
                                  {"NoteShift", 0x03},
                                  {"VeloSensDepth", 0x04},
                                  {"VeloSensOffset", 0x05},
                                  {"LFOSpeed", 0x06},
                                  {"LFOPitchDepth", 0x07},
                                  {"LFODelay", 0x08},
                                  {"MWFilterCtrl", 0x09},
                                  {"MWPM", 0x0B},
                                  {"MWFM", 0x0C},
                                  {"MWAM", 0x0D},
                                  {"ATPitch", 0x0E},
                                  {"ATCutoff", 0x0F},
                                  {"ATPM", 0x11},
                                  {"ATFM", 0x12},
                                  {"ATAM", 0x13},
                                  {"AC1CtrlNo", 0x14},
                                  {"AC1Cutoff", 0x15},
                                  {"AC1PM", 0x17},
                                  {"AC1FM", 0x18},
                                  {"AC1AM", 0x19},
                                  {"PitchEGInitialLevel", 0x1A},
                                  {"PitchEGAttackTime", 0x1B},
                                  {"PitchEGReleaseLevel", 0x1C},
                                  {"PitchEGReleaseTime", 0x1D},
                                  {"EQLowGain", 0x1E},
                                  {"EQHighGain", 0x1F},
                                  {"EQLowFreq", 0x20},
                                  {"EQHighFreq", 0x21},
                                  {"HPFCutoffFreq", 0x22}};

// Shares address word 0x4C20 with the native layouts below, but sits above their highest row, 0x2E
// in kPercussionBoard. Its address is thus free of all of them.
constexpr Row kPluginNative[] = {{"PluginBoardType", 0x40}};

// The native layouts overlap one another: low byte 0x00 is UnisonSw here, KMMode in
// kPluginNativeKW and Mode in kPluginNativeKM. The block named in the lookup decides which
// applies, so an address in this word cannot be turned back into a single name.
constexpr Row kPluginNativeKQ[] = {{"UnisonSw", 0x00},
                                   {"ArpStepSw", 0x01},
                                   {"Tempo", 0x02},
                                   {"LFO2Speed", 0x04},
                                   {"SyncPitch", 0x05},
                                   {"FMDepth", 0x06},
                                   {"VCODetune", 0x07},
                                   {"VCO1Edge", 0x08},
                                   {"VCO1PulseWidth", 0x09},
                                   {"VCO1PWMDepth", 0x0A},
                                   {"VCO2Edge", 0x0B},
                                   {"VCO2PulseWidth", 0x0C},
                                   {"VCO2PWMDepth", 0x0D},
                                   {"MixerVCO1Level", 0x0E},
                                   {"MixerVCO2Level", 0x0F},
                                   {"MixerRingMod", 0x10},
                                   {"MixerNoiseLevel", 0x11},
                                   {"MixerFeedbackLevel", 0x12},
                                   {"VCFFilterMod", 0x13},
                                   {"FilterEGDepth", 0x14},
                                   {"FilterEGAttackTime", 0x15},
                                   {"FilterEGDecayTime", 0x16},
                                   {"FilterEGSustainLevel", 0x17},
                                   {"FilterEGReleaseTime", 0x18},
                                   {"VCAAmpModDepth", 0x19},
                                   {"AMPEGAttackTime", 0x1A},
                                   {"AMPEGDecayTime", 0x1B},
                                   {"AMPEGSustainLevel", 0x1C},
                                   {"AMPEGReleaseTIme", 0x1D},
                                   {"DistortionDrive", 0x1E},
                                   {"AC1Destination", 0x1F},
                                   {"AC1Depth", 0x20}};

// SustainCurve and the equalizer rows are where kPluginNativeKM has them, but the layouts part
// after 0x05: RevSend is 0x06 here and 0x0E there. Some addresses are left unnamed, such as 0x07
// and 0x0B.
constexpr Row kPluginNativeKW[] = {
    {"KMMode", 0x00},     {"SustainCurve", 0x01}, {"EQLoFreq", 0x02},         {"EQLoGain", 0x03},
    {"EQHiFreq", 0x04},   {"EQHiGain", 0x05},     {"RevSend", 0x06},          {"ChoSend", 0x08},
    {"InsLFOFreq", 0x0A}, {"InsLFODepth", 0x0C},  {"InsFeedbackLevel", 0x0E}, {"InsDryWetLevel", 0x0F},
    {"InsOffset", 0x11},  {"InsDrive", 0x13},     {"InsClipCurve", 0x15},     {"InsDelayTime", 0x17}};

// NoteSel1 to 4 are a run nine addresses apart: 0x00, 0x09, 0x12 and 0x1B. Their settings carry
// the number inside the name, which a count cannot produce, so they are written out singly at the
// same distance: NoteSel1Tune at 0x02, NoteSel2Tune at 0x0B. The KY and KH blocks both use this
// table.
constexpr Row kPercussionBoard[] = {
    {"NoteSel", 0x00, 4, 9}, {"NoteSel1Tune", 0x02},  {"NoteSel1Level", 0x03}, {"NoteSel1Pan", 0x04},
    {"NoteSel1Ins", 0x06},   {"NoteSel1Rev", 0x07},   {"NoteSel2Tune", 0x0B},  {"NoteSel2Level", 0x0C},
    {"NoteSel2Pan", 0x0D},   {"NoteSel2Ins", 0x0F},   {"NoteSel2Rev", 0x10},   {"NoteSel3Tune", 0x14},
    {"NoteSel3Level", 0x15}, {"NoteSel3Pan", 0x16},   {"NoteSel3Ins", 0x18},   {"NoteSel3Rev", 0x19},
    {"NoteSel4Tune", 0x1D},  {"NoteSel4Level", 0x1E}, {"NoteSel4Pan", 0x1F},   {"NoteSel4Ins", 0x21},
    {"NoteSel4Rev", 0x22},   {"InsLowEQFreq", 0x24},  {"InsLowEQGain", 0x25},  {"InsHighEQFreq", 0x26},
    {"InsHighEQGain", 0x27}, {"InsLFOFreq", 0x28},    {"InsLFODepth", 0x2A},   {"InsDrive", 0x2C},
    {"InsDryWet", 0x2E}};

// Two runs back to back: Carrier1 to 6 take 0x00 to 0x05 and Mod1 to 6 take 0x06 to 0x0B. A longer
// Carrier run would land on Mod1, and the sort leaves the order of equal addresses open.
constexpr Row kPluginNativeKZ[] = {
    {"Carrier", 0x00, 6},     {"Mod", 0x06, 6},        {"FeedBack", 0x0C},      {"PortamentoMode", 0x0D},
    {"PortamentoStep", 0x0E}, {"PitchBendStep", 0x0F}, {"AC4Controller", 0x10}, {"AC4ParamSelect", 0x11},
    {"AC4ParamDepth", 0x12},  {"RcvKzSysEx", 0x13}};

// The number stands inside the name in EL1Level to EL4Level and occurs twice in AC1EL1 to AC4EL4,
// so neither set can be written as a run. Their single rows fill 0x06 to 0x0D.
constexpr Row kPluginNativeKM[] = {
    {"Mode", 0x00},       {"SustainCurve", 0x01}, {"EQLoFreq", 0x02},     {"EQLoGain", 0x03},
    {"EQHiFreq", 0x04},   {"EQHiGain", 0x05},     {"EL1Level", 0x06},     {"EL2Level", 0x07},
    {"EL3Level", 0x08},   {"EL4Level", 0x09},     {"AC1EL1", 0x0A},       {"AC2EL2", 0x0B},
    {"AC3EL3", 0x0C},     {"AC4EL4", 0x0D},       {"RevSend", 0x0E},      {"ChoSend", 0x10},
    {"InsLFOFreq", 0x12}, {"InsLFODepth", 0x14},  {"InsFeedback", 0x16},  {"InsDryWet", 0x17},
    {"InsOffset", 0x19},  {"InsDrive", 0x1B},     {"InsClipCurve", 0x1D}, {"InsDelayTime", 0x1F}};

// From PressureNo to AbsorptionDepth the rows come in pairs: the No has an odd low byte and its
// Depth the next even one, as 0x01 and 0x02 or 0x13 and 0x14.
constexpr Row kPluginNativeKT[] = {
    {"FilterEQDepth", 0x00},   {"PressureNo", 0x01},    {"PressureDepth", 0x02},    {"EmbouchureNo", 0x03},
    {"EmbouchureDepth", 0x04}, {"TonguingNo", 0x05},    {"TonguingDepth", 0x06},    {"ScreamNo", 0x07},
    {"ScreamDepth", 0x08},     {"BreathNoiseNo", 0x09}, {"BreathNoiseDepth", 0x0A}, {"GrowlNo", 0x0B},
    {"GrowlDepth", 0x0C},      {"ThroatNo", 0x0D},      {"ThroutDepth", 0x0E},      {"HarmonicNo", 0x0F},
    {"HarmonicDepth", 0x10},   {"DampingNo", 0x11},     {"DampingDepth", 0x12},     {"AbsorptionNo", 0x13},
    {"AbsorptionDepth", 0x14}, {"BreathMode", 0x15}};

// Shared by the three audition blocks, at 0x4007, 0x4606 and 0x4C06. Low byte 0x01 has no name.
constexpr Row kAudition[] = {{"PhraseNumber", 0x00}, {"NoteShift", 0x02}, {"VeloShift", 0x03}};

// The blocks keep this order in the dictionary, as sorting happens only within a block. Where two
// share both address word and prefix, as kNormalElement and kNormalElementAmplitude do, a
// parameter is still found only under its own block: kNrmElmLevel belongs to the second. A drum
// key block with a word outside 0x47 to 0x4A would get 16 indexes from indexCountOf and not 73.
constexpr Block kBlocks[] = {
    {"kNormalCommonExtra", 0x4070, "kNrmCom", {kEveryExtra, kNormalExtra}},
    {"kNormalCommon", 0x4000, "kNrmCom", {kNormalCommon}},
    {"kNormalCommonReverb", 0x4001, "kNrmRev", {kEffect, kReverbOutput}},
    {"kNormalCommonChorus", 0x4002, "kNrmCho", {kEffect, kChorusOutput}},
    {"kNormalCommonInsA", 0x4003, "kNrmInsA", {kEffect}},
    {"kNormalCommonInsB", 0x4004, "kNrmInsB", {kEffect}},
    {"kNormalCommonController", 0x4005, "kNrmCom", {kSixControllers}},
    {"kNormalCommonLFO", 0x4006, "kNrmCom", {kNormalCommonLFO}},
    {"kNormalElement", 0x0041, "kNrmElm", {kNormalElement}},
    {"kNormalElementAmplitude", 0x0041, "kNrmElm", {kNormalElementAmplitude}},
    {"kNormalElementPitch", 0x0042, "kNrmElm", {kNormalElementPitch}},
    {"kNormalElementFilter", 0x0043, "kNrmElm", {kNormalElementFilter}},
    {"kNormalElementEQ", 0x0044, "kNrmElm", {kEqualizer}},
    {"kNormalElementLFO", 0x0044, "kNrmElm", {kNormalElementLFO}},
    {"kDrumCommonExtra", 0x4670, "kDrmCom", {kEveryExtra}},
    {"kDrumCommon", 0x4600, "kDrmCom", {kDrumCommon}},
    {"kDrumCommonReverb", 0x4601, "kDrmRev", {kEffect, kReverbOutput}},
    {"kDrumCommonChorus", 0x4602, "kDrmCho", {kEffect, kChorusOutput}},
    {"kDrumCommonInsA", 0x4603, "kDrmInsA", {kEffect}},
    {"kDrumCommonInsB", 0x4604, "kDrmInsB", {kEffect}},
    {"kDrumCommonController", 0x4605, "kDrmCom", {kSixControllers}},
    {"kDrumKey", 0x0047, "kDrmKey", {kDrumKey}},
    {"kDrumKeyAmplitude", 0x0047, "kDrmKey", {kDrumKeyAmplitude}},
    {"kDrumKeyPitch", 0x0048, "kDrmKey", {kDrumKeyPitch}},
    {"kDrumKeyFilter", 0x0049, "kDrmKey", {kDrumKeyFilter}},
    {"kDrumKeyEQ", 0x004A, "kDrmKey", {kEqualizer}},
    {"kPluginCommonExtra", 0x4C70, "kPlgCom", {kEveryExtra, kPluginExtra}},
    {"kPluginCommon", 0x4C00, "kPlgCom", {kPluginCommon}},
    {"kPluginCommonReverb", 0x4C01, "kPlgRev", {kEffect, kReverbOutput}},
    {"kPluginCommonChorus", 0x4C02, "kPlgCho", {kEffect, kChorusOutput}},
    {"kPluginCommonInsA", 0x4C03, "kPlgInsA", {kEffect}},
    {"kPluginCommonInsB", 0x4C04, "kPlgInsB", {kEffect}},
    {"kPluginCommonController", 0x4C05, "kPlgCom", {kTwoControllers}},
    {"kPluginElement", 0x4C10, "kPlgElm", {kPluginElement}},
    {"kPluginNative", 0x4C20, "kPlgNtv", {kPluginNative}},
    {"kPluginNativeKQ", 0x4C20, "kPlgNtvKQ", {kPluginNativeKQ}},
    {"kPluginNativeKW", 0x4C20, "kPlgNtvKW", {kPluginNativeKW}},
    {"kPluginNativeKY", 0x4C20, "kPlgNtvKY", {kPercussionBoard}},
    {"kPluginNativeKZ", 0x4C20, "kPlgNtvKZ", {kPluginNativeKZ}},
    {"kPluginNativeKH", 0x4C20, "kPlgNtvKH", {kPercussionBoard}},
    {"kPluginNativeKM", 0x4C20, "kPlgNtvKM", {kPluginNativeKM}},
    {"kPluginNativeKT", 0x4C20, "kPlgNtvKT", {kPluginNativeKT}},
    {"kNormalAudition", 0x4007, "kNrmAud", {kAudition}},
    {"kDrumAudition", 0x4606, "kDrmAud", {kAudition}},
    {"kPluginAudition", 0x4C06, "kPlgAud", {kAudition}},
};

// Adds one entry for a lone row, or as many as the count for a run. In kNormalCommonExtra,
// {"ARPSF", 0x2A, 5, 2} gives kNrmComARPSF1 at 0x2A, kNrmComARPSF2 at 0x2C and so on to
// kNrmComARPSF5 at 0x32.
void appendRow(std::vector<DictionaryEntry>& entries, const Block& block, const Row& row)
{
    // A lone row has count 0 and still needs one pass, or it would be lost.
    for (int i = 0; i < std::max(row.count, 1); ++i) {
        std::string name = std::string(block.prefix).append(row.name);
        // Names count from 1 while i counts from 0, so the first of a run stays at row.low.
        if (row.count > 0)
            name += std::to_string(i + 1);
        // The sum is an int, and narrowing it would wrap above 0xFF. The tables stay well below
        // that, the highest address being 0x53.
        const auto low = static_cast<std::uint8_t>(row.low + i * row.step);
        entries.push_back({block.name, std::move(name), {block.addressWord, low}});
    }
}

std::vector<DictionaryEntry> expandBlocks()
{
    std::vector<DictionaryEntry> entries;
    for (const Block& block : kBlocks) {
        // An index and not an iterator, because the appends that follow may reallocate the vector
        // and invalidate iterators.
        const std::size_t first = entries.size();
        for (const auto rows : block.rows) {
            for (const Row& row : rows)
                appendRow(entries, block, row);
        }
        // The rows group names by pattern; a block lists its parameters in address order.
        std::ranges::sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(), {},
                          [](const DictionaryEntry& entry) { return entry.address.low; });
    }
    return entries;
}

} // namespace

// Builds the dictionary on the first call. Threads that arrive meanwhile wait until the static is
// initialized, so no lock is needed here, and the reference stays valid from then on.
const std::vector<DictionaryEntry>& parameterDictionary()
{
    // Never destroyed, as the index of its names below, which refers to its texts.
    static const auto* const entries = new std::vector<DictionaryEntry>(expandBlocks());
    return *entries;
}

namespace {

using NamePair = std::pair<std::string_view, std::string_view>;

// The standard library has no hash for a pair, so a map keyed by one needs this.
struct NamePairHash {
    std::size_t operator()(const NamePair& names) const
    {
        const std::hash<std::string_view> hash;
        // The factor makes the order of the two names count. Overflow merely wraps, as the type is
        // unsigned, and pairs with equal hashes are still told apart because the map compares the
        // texts.
        return hash(names.first) * 31 + hash(names.second);
    }
};

/// Every window binds hundreds of names as it opens, so the names are found by hashing rather than by going
/// through the whole dictionary. Where a name comes twice, the first one counts, as it would in a search.
struct DictionaryIndex {
    // Holds the lowest address of each block, since its entries are sorted: 0x40 for
    // kPluginNative, 0x01 for kNormalCommon.
    std::unordered_map<std::string_view, DictionaryAddress> firstOfBlock;
    // The keys are views of texts that the dictionary holds. Changing or reallocating its entries
    // after this map is filled would leave them dangling.
    std::unordered_map<NamePair, DictionaryAddress, NamePairHash> byName;

    DictionaryIndex()
    {
        // This call also makes sure that the dictionary is complete before a view of it is taken.
        const auto& entries = parameterDictionary();
        // Both maps get room for every entry, so neither has to rehash while it fills.
        firstOfBlock.reserve(entries.size());
        byName.reserve(entries.size());
        for (const DictionaryEntry& entry : entries) {
            // try_emplace leaves an existing key alone, so later entries of the same block change
            // nothing. Assigning instead would leave the block's last and highest address.
            firstOfBlock.try_emplace(entry.block, entry.address);
            byName.try_emplace(NamePair(entry.block, entry.parameter), entry.address);
        }
    }
};

} // namespace

// Both names must match exactly, and the parameter includes its prefix: kNormalElement with
// kNrmElmPan gives low byte 0x08 under word 0x0041, whereas "Pan" alone is not found. An unknown
// name gives no value, which nextAddressToken turns into address 0.
std::optional<DictionaryAddress> lookupParameterAddress(std::string_view block,
                                                        std::optional<std::string_view> parameter)
{
    // Never destroyed: any thread may look a name up at any time, also one that is left running at the end
    // of the program.
    static const auto* const index = new DictionaryIndex;
    // An absent parameter differs from an empty one: "kNormalCommon" gives the block's first
    // address, but "kNormalCommon/" passes an empty name, which no entry has.
    if (!parameter) {
        const auto found = index->firstOfBlock.find(block);
        return found == index->firstOfBlock.end() ? std::nullopt : std::optional(found->second);
    }
    // find does not insert a missing key as the map's operator[] would, so simultaneous lookups
    // only read the finished index.
    const auto found = index->byName.find(NamePair(block, *parameter));
    return found == index->byName.end() ? std::nullopt : std::optional(found->second);
}
