/*
 * Describes a plug-in element's parameters as a one-page table and leaves the rest to
 * DetailDialog, whose connectMemAPI() and binding index of 0 apply unchanged.
 */
#include "addons/detail_dialogs/forms/plugin_element_detail.h"

namespace {

using namespace detail;

constexpr QSize kSize(487, 339);
constexpr CardGrid kGrid(kSize);
constexpr char kElement[] = "00kPluginElement/";

// clang-format off
Page elementPage()
{
    // Empty entries leave a line free between two groups but use up no numbers: the three named
    // rows from 2453 end at 2458, and the next run begins at 2459. In that run LFO Delay is the
    // seventh named row and has 2471 and 2472, so the cFader2472 at the end belongs to it and must
    // follow any renumbering.
    return {"tab0", "ELEMENT",
        {beforeLine(3, kGrid.card("Velocity", 0)), fromLine(3, kGrid.card("Filter", 0)),
         beforeLine(5, kGrid.card("Pitch EG", 1)), fromLine(5, kGrid.card("LFO", 1)), kGrid.card("EQ", 2)}, {},
        {{slotAt(0, 0), {2453, 2481}, kElement, {
            {"Velocity Sense Depth", "kPlgElmVeloSensDepth"},
            {"Velocity Sense Offset", "kPlgElmVeloSensOffset"},
            {},
            {"HPF Cutoff Frequency", "kPlgElmHPFCutoffFreq"}}},
         {slotAt(1, 0), {2459, 2484}, kElement, {
            {"Pitch EG Initial Level", "kPlgElmPitchEGInitialLevel"},
            {"Pitch EG Attack Time", "kPlgElmPitchEGAttackTime"},
            {"Pitch EG Release Level", "kPlgElmPitchEGReleaseLevel"},
            {"Pitch EG Release Time", "kPlgElmPitchEGReleaseTime"},
            {},
            {"LFO Speed", "kPlgElmLFOSpeed"},
            {"LFO Pitch Depth", "kPlgElmLFOPitchDepth"},
            {"LFO Delay", "kPlgElmLFODelay"}}},
         {slotAt(2, 0), {2473, 2491}, kElement, {
            {"EQ Low Frequency (kHz)", "kPlgElmEQLowFreq"},
            {"EQ Low Gain", "kPlgElmEQLowGain"},
            {"EQ High Frequency (kHz)", "kPlgElmEQHighFreq"},
            {"EQ High Gain", "kPlgElmEQHighGain"}}}},
        {{"cFader2472", {0, 1}}}};
}
// clang-format on

} // namespace

PluginElementDetail::PluginElementDetail()
    : DetailDialog(staticMetaObject, "Plugin Element Detail", kSize, {elementPage()})
{}
