/*
 * Lays out the parameters of one element as tables, a Page for each tab, and ties the resulting
 * form to the core. The base constructor turns the tables into widgets, and these are found later
 * by object name. m_element is the state that the methods share: it counts from 1, while the
 * core's index is one less. Attaching a core runs connectMemAPI(), which names the element in the
 * title, follows its wave number and registers the parameters that refresh the pages. A click on
 * the wave label leaves as a signal, and a changed wave number comes back through the notifier.
 */
#include "addons/detail_dialogs/forms/el_detail.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/value_names.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

namespace {

using namespace detail;
using form::Kind;
using form::Side;

constexpr QSize kSize(500, 350);
// The cards are derived from kSize, but the rectangles written out below are not and have to be
// adapted by hand when the size changes. kEnvelopeFrame, for one, ends at x = 160 + 306 = 466 of
// the 500.
constexpr CardGrid kGrid(kSize);
/// Of a scaling curve.
constexpr int kPoints = 4;

// A run of rows is given one of these prefixes, and its rows name just the part after the slash:
// kEQ and kNrmElmEQ1Freq stand for FEkNormalElementEQ/kNrmElmEQ1Freq.
constexpr char kElement[] = "FEkNormalElement/";
constexpr char kEQ[] = "FEkNormalElementEQ/";
constexpr char kPitch[] = "FEkNormalElementPitch/";
constexpr char kFilter[] = "FEkNormalElementFilter/";
constexpr char kAmplitude[] = "FEkNormalElementAmplitude/";
constexpr char kLFO[] = "FEkNormalElementLFO/";

// Whole addresses, for the pop-ups and notifiers, which take no separate prefix. They repeat the
// prefixes above, so a change to one of those has to be made here as well.
constexpr char kWaveNumber[] = "FEkNormalElement/kNrmElmWaveNumber";
constexpr char kDelayTempoSync[] = "FEkNormalElement/kNrmElmKeyOnDelayTempoSync";
constexpr char kEQType[] = "FEkNormalElementEQ/kNrmElmEQType";
constexpr char kFilterType[] = "FEkNormalElementFilter/kNrmElmFilterType";

constexpr char kWaveLabel[] = "cWaveLabel453";

/// Where the EQ group of the first page begins.
constexpr int kEQTop = 95;
/// Around the middle and right columns of an envelope page.
constexpr QRect kEnvelopeFrame(160, 16, 306, 282);

/// The curve above, its time key follow below right, and the high-pass row alone below left.
std::vector<form::Group> scalingFrames(const QString& curve)
{
    // The upper frame ends at y = 45 + 156 = 201 and the lower begins at 213, which leaves 12
    // pixels between them. Both end at x = 468: 8 + 460 and 160 + 308.
    return {{curve, {8, 45, 460, 156}}, {"EG Time Key Follow", {160, 213, 308, 60}}};
}

// clang-format off
Page oscillatorPage()
{
    // The EQ's title stands above its type, which is the first line of the group.
    return {"tab0", "OSC",
        {above(kEQTop, kGrid.card("Oscillator", 0)), from(kEQTop, kGrid.card("EQ", 0)),
         beforeLine(4, kGrid.card("Output", 1)), fromLine(4, kGrid.card("Pan", 1)),
         kGrid.card("Key and Velocity", 2)},
        {{Kind::Hotspot, kWaveLabel, {}, {20, 66, 125, 16}, "Wave", Side::AboveLeft,
          {.captionRect = {15, 50, 130, 15}, .captionName = "textLabel495"}},
         {Kind::Popup, "cPullDownMenu455", kEQType, {85, 110, 60, 16}, "Type", Side::Left,
          {.accessibleName = "EQ Type", .captionRect = {50, 110, 30, 16}, .captionName = "textLabel503"}}},
        {{slotAt(0, 3), {456, 504}, kEQ, {
            {kParameterName, "kNrmElmEQ1Freq"},
            {kParameterName, "kNrmElmEQ1Gain"},
            {kParameterName, "kNrmElmEQ2Freq"},
            {kParameterName, "kNrmElmEQ2Gain"},
            {kParameterName, "kNrmElmEQResonance"}}},
         {slotAt(1, 0), {466, 496}, kAmplitude, {{"Level", "kNrmElmLevel"}}},
         {slotAt(1, 1), {468, 497}, kElement, {{"Insertion Effect", "kNrmElmInsEffSwitch"}}},
         {slotAt(1, 4), {470, 509}, kElement, {
            {"Pan", "kNrmElmPan"},
            {"Alternate Pan", "kNrmElmAlternatePan"},
            {"Random Pan", "kNrmElmRandomPan"},
            {"Scaling Pan", "kNrmElmScalingPan"}}},
         {slotAt(2, 0), {478, 498}, kElement, {
            {"Velocity Cross Fade", "kNrmElmVeloCrossFade"},
            {kParameterName, "kNrmElmKeyOnDelay"},
            {kParameterName, "kNrmElmKeyOnDelayTempoSync"},
            {kParameterName, "kNrmElmKeyOnDelayTempo"}}},
         {slotAt(2, 4), {486, 513}, kElement, {
            {"Note Limit Low", "kNrmElmNoteLimitLow"},
            {"Note Limit High", "kNrmElmNoteLimitHigh"},
            {"Velocity Limit Low", "kNrmElmVeloLimitLow"},
            {"Velocity Limit High", "kNrmElmVeloLimitHigh"}}}}};
}

// A row takes two widget numbers and one label number. The three rows from 518 and 566 therefore
// use 518 to 523 and 566 to 568, and the next run goes on at 524 and 569. A row inserted into a
// run shifts the numbers, and with them the object names, of the rows after it.
Page pitchPage()
{
    // The first rows stand higher than the grid's, where a title would go.
    return {"tab0_2", "PITCH", {kGrid.card({}, 0), {"Pitch EG", kEnvelopeFrame}}, {},
        {{{20, 30}, {518, 566}, kPitch, {
            {"Coarse Tune", "kNrmElmCoarseTune"},
            {"Fine Tune", "kNrmElmFineTune"},
            {"Fine Scaling Sensitivity", "kNrmElmPitchFineScalingSens"}}},
         {slotAt(0, 3), {524, 569}, kPitch, {
            {"Key Follow Center Note", "kNrmElmPitchKeyFollowCenterNote"},
            {"Key Follow Sensitivity (%)", "kNrmElmPitchKeyFollowSens"},
            {"Random Pitch", "kNrmElmRandomPitchSens"},
            {"EG Time Key Follow Cntr Note", "kNrmElmPEGTimeKeyFollowCenterNote"},
            {"EG Time Key Follow Sens", "kNrmElmPEGTimeKeyFollowSens"}}},
         {slotAt(1, 0), {534, 575}, kPitch, {
            {"EG Time Velo Segment", "kNrmElmPEGTimeVeloSegment"},
            {"EG Time Velo Sens", "kNrmElmPEGTimeVeloSens"},
            {"Pitch Sensitivity", "kNrmElmVeloPitchSens"},
            {"Hold Time", "kNrmElmPEGHoldTime"},
            {"Attack Time", "kNrmElmPEGAttackTime"},
            {"Decay1 Time", "kNrmElmPEGDecay1Time"},
            {"Decay2 Time", "kNrmElmPEGDecay2Time"},
            {"Release Time", "kNrmElmPEGReleaseTime"}}},
         {slotAt(2, 0), {550, 583}, kPitch, {
            {"EG Depth", "kNrmElmPEGDepth"},
            {"EG Level Velo Sens", "kNrmElmPEGLevelVeloSens"},
            {"EG Level Sens Velo Curve", "kNrmElmPEGLevelSensVeloCurve"},
            {"Hold Level", "kNrmElmPEGHoldLevel"},
            {"Attack Level", "kNrmElmPEGAttackLevel"},
            {"Decay1 Level", "kNrmElmPEGDecay1Level"},
            {"Decay2 Level", "kNrmElmPEGDecay2Level"},
            {"Release Level", "kNrmElmPEGReleaseLevel"}}}}};
}

Page filterEnvelopePage()
{
    // The left column is split into three runs because its label numbers do not follow each other:
    // 638, 660, 639. The empty entry in the right column leaves a line free, so that Hold Level
    // stands beside Hold Time, but uses up no numbers: seven named rows from 623 end at 636, and
    // 637 is the caption of the filter type.
    return {"tab0_3", "FILTER EG", {kGrid.card("Filter", 0), {"Filter EG", kEnvelopeFrame}},
        {{Kind::Popup, "cPullDownMenu592", kFilterType, {slotAt(0, 0), QSize(75, 16)}, "Filter Type",
          Side::AboveLeft, {.captionName = "textLabel637"}}},
        {{slotAt(0, 1), {593, 638}, kFilter, {{kParameterName, "kNrmElmFilterGain"}}},
         {slotAt(0, 2), {595, 660}, kFilter, {{kParameterName, "kNrmElmDistance"}}},
         {slotAt(0, 3), {597, 639}, kFilter, {
            {kParameterName, "kNrmElmFilterCutoffFreq"},
            {kParameterName, "kNrmElmFilterCutoffVeloSens"},
            {kParameterName, "kNrmElmFilterResonance"},
            {kParameterName, "kNrmElmFilterResoVeloSens"},
            {kParameterName, "kNrmElmHPFCutoffFreq"}}},
         {slotAt(1, 0), {607, 645}, kFilter, {
            {"EG Time Velo Segment", "kNrmElmFEGTimeVeloSegment"},
            {"EG Time Velo Sens", "kNrmElmFEGTimeVeloSens"},
            {"EG Level Velo Curve", "kNrmElmFEGLevelVeloCurve"},
            {"Hold Time", "kNrmElmFEGHoldTime"},
            {"Attack Time", "kNrmElmFEGAttackTime"},
            {"Decay1 Time", "kNrmElmFEGDecay1Time"},
            {"Decay2 Time", "kNrmElmFEGDecay2Time"},
            {"Release Time", "kNrmElmFEGReleaseTime"}}},
         {slotAt(2, 0), {623, 653}, kFilter, {
            {"EG Depth", "kNrmElmFEGDepth"},
            {"EG Level Velo Sens", "kNrmElmFEGLevelVeloSens"},
            {},
            {"Hold Level", "kNrmElmFEGHoldLevel"},
            {"Attack Level", "kNrmElmFEGAttackLevel"},
            {"Decay1 Level", "kNrmElmFEGDecay1Level"},
            {"Decay2 Level", "kNrmElmFEGDecay2Level"},
            {"Release Level", "kNrmElmFEGReleaseLevel"}}}}};
}

Page filterScalingPage()
{
    // The two numberedRows() runs share their first line and their count, so each break point
    // stands beside its offset. Four rows from 665 use the numbers up to 672, and the offsets
    // begin at 673.
    return {"tab0_4", "FILTER SCALE", scalingFrames("Cutoff Frequency Scaling"), {},
        {{slotAt(0, 1), {663, 688}, kFilter, {{"Key Follow Sens (%)", "kNrmElmFilterCutoffKeyFollowSens"}}},
         {slotAt(1, 1), {665, 690}, kFilter, numberedRows(kPoints, "Break Point", "kNrmElmFilterCutoffScalingBP")},
         {slotAt(2, 1), {673, 696}, kFilter, numberedRows(kPoints, "Offset", "kNrmElmFilterCutoffScalingOffset")},
         {slotAt(0, 6), {681, 689}, kFilter, {{kParameterName, "kNrmElmHPFCutoffKeyFollowSens"}}},
         {slotAt(1, 6), {683, 695}, kFilter, {{"Center Note", "kNrmElmFEGTimeKeyFollowCenterNote"}}},
         {slotAt(2, 6), {685, 700}, kFilter, {{"Sensitivity", "kNrmElmFEGTimeKeyFollowSens"}}}}};
}

Page amplitudeEnvelopePage()
{
    return {"tab0_5", "AMP EG", {{"Amplitude EG", kEnvelopeFrame}}, {},
        {{slotAt(1, 0), {702, 727}, kAmplitude, {
            {"EG Time Velo Segment", "kNrmElmAEGTimeVeloSegment"},
            {"EG Time Velo Sens", "kNrmElmAEGTimeVeloSens"},
            {"EG Level Velo Curve", "kNrmElmLevelSensVoloCurve"},
            {},
            {"Attack Time", "kNrmElmAEGAttackTime"},
            {"Decay1 Time", "kNrmElmAEGDecay1Time"},
            {"Decay2 Time", "kNrmElmAEGDecay2Time"},
            {"Release Time", "kNrmElmAEGReleaseTime"}}},
         {slotAt(2, 1), {716, 734}, kAmplitude, {
            {"EG Level Velo Sens", "kNrmElmLevelVeloSens"},
            {},
            {"Init Level", "kNrmElmAEGInitLevel"},
            {"Attack Level", "kNrmElmAEGAttackLevel"},
            {"Decay1 Level", "kNrmElmAEGDecay1Level"},
            {"Decay2 Level", "kNrmElmAEGDecay2Level"}}}}};
}

Page amplitudeScalingPage()
{
    // The names at the end depend on the numbering of the runs: 768 is the label of the fourth
    // break point, 765 + 3, and 774 that of Center Note. They have to change along with those
    // runs.
    return {"tab0_6", "AMP SCALE", scalingFrames("Amplitude Scaling"), {},
        {{slotAt(0, 1), {741, 764}, kAmplitude, {{"Key Follow Sens (%)", "kNrmElmLevelKeyFollowSens"}}},
         {slotAt(1, 1), {743, 765}, kAmplitude, numberedRows(kPoints, "Break Point", "kNrmElmLevelScalingBP")},
         {slotAt(2, 1), {751, 769}, kAmplitude, numberedRows(kPoints, "Offset", "kNrmElmLevelScalingOffset")},
         {slotAt(1, 6), {759, 774}, kAmplitude, {{"Center Note", "kNrmElmAEGTimeKeyFollowCenterNotes"}}},
         {slotAt(2, 6), {761, 775}, kAmplitude, {{"Sensitivity", "kNrmElmAEGTimeKeyFollowSens"}}}},
        {{"textLabel768", {0, -1}}, {"textLabel774", {0, -1}}}};
}

Page lfoPage()
{
    return {"tab0_7", "LFO",
        {beforeLine(3, kGrid.wholePage("LFO")), fromLine(3, kGrid.wholePage("Modulation"))}, {},
        {{slotAt(0, 0), {776, 792}, kLFO, {{"Wave", "kNrmElmLFOWave"}}},
         {slotAt(1, 0), {778, 793}, kLFO, {
            {"Key On Sync", "kNrmElmLFOKeyOnSync"},
            {"Speed", "kNrmElmLFOSpeed"}}},
         {slotAt(1, 3), {782, 795}, kLFO, {
            {"PMod Depth", "kNrmElmLFOPModDepth"},
            {"FMod Depth", "kNrmElmLFOFModDepth"},
            {"AMod Depth", "kNrmElmLFOAModDepth"}}},
         {slotAt(2, 0), {788, 798}, kLFO, {
            {"Key On Delay Time", "kNrmElmLFOKeyOnDelayTime"},
            {"Fade In Time", "kNrmElmLFOFadeInTime"}}}}};
}
// clang-format on

} // namespace

// The order of the pages in this list is the order of the tabs.
ELDetail::ELDetail()
    : DetailDialog(staticMetaObject, "Element Detail", kSize,
                   {oscillatorPage(), pitchPage(), filterEnvelopePage(), filterScalingPage(),
                    amplitudeEnvelopePage(), amplitudeScalingPage(), lfoPage()})
{
    // The base constructor has already built the pages here, so the label can be found by its
    // name.
    connect(form::child<CHotspotLabel>(*this, kWaveLabel), &CHotspotLabel::hotspotClicked, this,
            &ELDetail::slotWaveTypeClicked);
}

// With a core attached, its proxies for this dialog are rebound at once. Without one the number is
// just kept, and bindingIndex() supplies it when a core is attached. Element 3 has index 2.
void ELDetail::setElement(int element)
{
    m_element = element;
    if (memAPI())
        memAPI()->MAPI_rebindProxies(this, element - 1);
}

void ELDetail::waveChangedNormal(int)
{
    // The slot's argument is not used: the name is made from the value that the notifier holds.
    showWaveName(m_waveNotifier, form::child<CHotspotLabel>(*this, kWaveLabel));
    emit signalUpdateTabs();
}

void ELDetail::slotWaveTypeClicked()
{
    // This signal carries the element counted from 1, unlike signalSetEditChannel(), which carries
    // the index.
    emit signalWaveTypeSelect(m_element);
}

void ELDetail::showWaveName(CSimpleNotifier* notifier, CHotspotLabel* label)
{
    // The notifier is null until connectMemAPI() has created it; the label then keeps the text it
    // has.
    if (notifier && label)
        label->setText(elementWaveName(*notifier, notifier->getValue()));
}

void ELDetail::connectMemAPI()
{
    const int index = m_element - 1;
    setWindowTitle(tr("Element") + QStringLiteral(" %1 ").arg(m_element) + tr("Detail"));
    m_waveNotifier = new CSimpleNotifier(this);
    // The slot is given as text, so the compiler does not notice when waveChangedNormal(int) is
    // renamed. The member is set beforehand, so the slot finds the notifier from the first report
    // on.
    CSimpleNotifier::Create(*memAPI(), this, kWaveNumber, index, SLOT(waveChangedNormal(int)),
                            m_waveNotifier);

    // Has to come before the registrations: the channel decides which element "FE" means in the
    // notifiers registered after it, and not in earlier ones.
    emit signalSetEditChannel(index);
    for (const char* address : {kEQType, kFilterType, kDelayTempoSync, kWaveNumber})
        emit signalRegisterNotifier(address);
    // Comes last because the base asks for the pages to be filled, by which time the element is
    // chosen and the notifiers are registered.
    DetailDialog::connectMemAPI();
}
