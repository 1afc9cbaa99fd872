/*
 * Shows and edits the settings of one drum key on two pages built from tables. connectMemAPI()
 * binds the dialog to the current key and makes notifiers for wave number, voice number and wave
 * type; their slots write the two clickable labels and decide which of them shows. When another
 * key is chosen, slotNoteChanged() rebinds the existing proxies. The label slots ignore their
 * argument and read the notifiers instead, so they can be called with a 0, and they do nothing
 * while a notifier is still null.
 */
#include "addons/detail_dialogs/forms/drum_key_detail.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/value_names.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

namespace {

using namespace detail;
using form::Kind;
using form::Side;

constexpr QSize kSize(487, 339);
constexpr CardGrid kGrid(kSize);

// Prefixes for the runs of rows. The full addresses further down are for single controls and for
// notifiers, which have no run to take a prefix from.
constexpr char kKey[] = "FEkDrumKey/";
constexpr char kEQ[] = "FEkDrumKeyEQ/";
constexpr char kPitch[] = "FEkDrumKeyPitch/";
constexpr char kFilter[] = "FEkDrumKeyFilter/";
constexpr char kAmplitude[] = "FEkDrumKeyAmplitude/";

constexpr char kWaveType[] = "FEkDrumKey/kDrmKeyWaveType";
constexpr char kWaveNumber[] = "FEkDrumKey/kDrmKeyWaveNumber";
constexpr char kVoiceNumber[] = "FEkDrumKey/kDrmKeyVoiceNumber";
constexpr char kInsertionSwitch[] = "FEkDrumKey/kDrmKeyInsEffSwitch";
constexpr char kAlternateGroup[] = "FEkDrumKey/kDrmKeyAlternateGroup";
constexpr char kEQType[] = "FEkDrumKeyEQ/kDrmKeyEQType";

/// The wave type of a key that plays a voice.
constexpr int kPlaysVoice = 1;

// Serves as the object name in the page table and as the key by which the slots find the label
// again, so both uses have to go through this constant.
constexpr char kWaveLabel[] = "cWaveLabel2252";

/// Where the EQ group of the first page begins.
constexpr int kEQTop = 95;
/// The first two rows of the middle and right columns stand above the grid.
constexpr QPoint kFirstLines[] = {slotAt(0, 0), slotAt(1, 0) - QPoint(0, 10), slotAt(2, 0) - QPoint(0, 10)};
constexpr char kVoiceLabel[] = "cDrumVoiceSelect2253";

// clang-format off
Page oscillatorPage()
{
    // The wave type stands at the top of the page, where a title would go; the EQ's title stands above its
    // type, which is the first line of the group.
    return {"tab0", "OSCILLATOR",
        {above(kEQTop, kGrid.card({}, 0)), from(kEQTop, kGrid.card("EQ", 0)),
         beforeLine(4, kGrid.card("Level", 1)), fromLine(4, kGrid.card("Pan and Output", 1)),
         beforeLine(4, kGrid.card("Effect Sends", 2)), fromLine(4, kGrid.card("Key", 2))},
        {{Kind::Popup, "cPullDownMenu2250", kWaveType, {44, 15, 72, 16}, "Type", Side::Left,
          {.accessibleName = "Wave Type", .captionRect = {11, 15, 25, 16}, .captionName = "textLabel2308"}},
         {Kind::TextSlider, "cTextSlider2251", "FEkDrumKey/kDrmKeyAssign", {120, 15, 32, 16}, "Assign",
          Side::None, {.toolTip = "Assign"}},
         {Kind::Hotspot, kWaveLabel, {}, {44, 42, 108, 16}, "Wave", Side::Left,
          {.captionRect = {11, 42, 30, 16}, .captionName = "textLabel2288"}},
         {Kind::Hotspot, kVoiceLabel, {}, {44, 65, 108, 32}, "Voice", Side::Left,
          {.captionRect = {11, 71, 30, 16}, .captionName = "textLabel2289"}},
         {Kind::Popup, "cPullDownMenu2255", kEQType, {85, 110, 60, 16}, "Type", Side::Left,
          {.accessibleName = "EQ Type", .captionRect = {50, 110, 30, 16}}}},
        {{slotAt(0, 3), {2256, 2292}, kEQ, {
            {kParameterName, "kDrmKeyEQ1Freq"},
            {kParameterName, "kDrmKeyEQ1Gain"},
            {kParameterName, "kDrmKeyEQ2Freq"},
            {kParameterName, "kDrmKeyEQ2Gain"},
            {kParameterName, "kDrmKeyEQResonance"}}},
         {kFirstLines[1], {2266, 2301}, kAmplitude, {{"Level", "kDrmKeyLevel"}}},
         {kFirstLines[1] + QPoint(0, kRowPitch), {2268, 2302}, kKey, {{"Insertion Effect", "kDrmKeyInsEffSwitch"}}},
         {slotAt(1, 4), {2270, 2297}, kKey, {
            {kParameterName, "kDrmKeyPan"},
            {kParameterName, "kDrmKeyAlternatePan"},
            {kParameterName, "kDrmKeyRandomPan"},
            {kParameterName, "kDrmKeyOutputSelect"}}},
         {kFirstLines[2], {2278, 2303}, kKey, {
            {kParameterName, "kDrmKeyReverbSend"},
            {kParameterName, "kDrmKeyChorusSend"}}},
         {slotAt(2, 4), {2282, 2305}, kKey, {
            {kParameterName, "kDrmKeyAssignMode"},
            {kParameterName, "kDrmKeyRcvNoteOff"},
            {kParameterName, "kDrmKeyAlternateGroup"}}}},
        {{"cTextSlider2282", {-1, 0}}, {"cTextSlider2284", {-1, 0}}, {"cTextSlider2286", {-1, 0}},
         {"cFader2263", {0, -1}}, {"textLabel2305", {0, -1}}}};
}

Page parameterPage()
{
    // Widgets run on in table order without a gap, from 2314 to 2337, two for a row. The labels do
    // not: the right filter row has 2352, while the AEG rows after it have 2349 to 2351.
    return {"tab0_2", "PARAMETER",
        {{"Pitch", {8, 17, 147, 120}}, {"Filter", {160, 17, 306, 120}},
         {"Amplitude", {8, 177, 147, 120}}, {"AmplitudeEG", {160, 177, 306, 120}}}, {},
        {{slotAt(0, 0), {2314, 2342}, kPitch, {
            {"Coarse Tune", "kDrmKeyCoarseTune"},
            {"Fine Tune", "kDrmKeyFineTune"},
            {kParameterName, "kDrmKeyVeloPitchSens"}}},
         {slotAt(0, 5), {2320, 2345}, kAmplitude, {{kParameterName, "kDrmKeyLevelVeloSens"}}},
         {slotAt(1, 0), {2322, 2346}, kFilter, {
            {kParameterName, "kDrmKeyFilterCutoffFreq"},
            {kParameterName, "kDrmKeyFilterCutoffVeloSens"},
            {kParameterName, "kDrmKeyFilterResonance"}}},
         {slotAt(2, 0), {2328, 2352}, kFilter, {{kParameterName, "kDrmKeyHPFCutoffFreq"}}},
         {slotAt(1, 5), {2330, 2349}, kAmplitude, {
            {kParameterName, "kDrmKeyAEGAttackTime"},
            {kParameterName, "kDrmKeyAEGDecay1Time"},
            {kParameterName, "kDrmKeyAEGDecay2Time"}}},
         {slotAt(2, 6), {2336, 2353}, kAmplitude, {{kParameterName, "kDrmKeyAEGDecay1Level"}}}},
        {{"cFader2321", {0, -1}}}};
}
// clang-format on

} // namespace

DrumKeyDetail::DrumKeyDetail()
    : DetailDialog(staticMetaObject, "DrumKey Detail", kSize, {oscillatorPage(), parameterPage()})
{
    // The base constructor has already built the pages, so the widgets can be looked up by name
    // here.
    connect(form::child<CHotspotLabel>(*this, kWaveLabel), &CHotspotLabel::hotspotClicked, this,
            &DrumKeyDetail::slotWaveSelectClicked);
    connect(form::child<CHotspotLabel>(*this, kVoiceLabel), &CHotspotLabel::hotspotClicked, this,
            &DrumKeyDetail::slotVoiceSelectClicked);
    // The popup leads to the same code as the wave type's notifier, so the labels switch whichever
    // of them reports. Until connectMemAPI() has run, the slot returns at the null m_waveType.
    connect(form::child<CPopup>(*this, "cPullDownMenu2250"), &CPopup::selectionChanged, this,
            &DrumKeyDetail::cPullDownMenu2250_slotWaveTypeChanged);
}

int DrumKeyDetail::bindingIndex() const
{
    const IVantoVoiceData* data = voiceDataOf(memAPI());
    // Without voice data the result is 0, which a caller cannot tell from channel 0.
    return data ? data->getCurrDrumKeyChannel() : 0;
}

// Without voice data nothing is connected and the notifiers stay null, which the slots test for.
// The edit channel is announced first, then the notifiers are registered, and signalInitialise
// follows once both are done.
void DrumKeyDetail::connectMemAPI()
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data)
        return;
    IMemAPI& api = *memAPI();
    const int key = data->getCurrDrumKeyChannel();

    emit signalSetEditChannel(key);
    for (const char* address : {kInsertionSwitch, kAlternateGroup, kWaveType, kEQType})
        emit signalRegisterNotifier(address);
    emit signalInitialise();

    const auto notifier = [&](const char* address, const char* slot) {
        // The dialog is the parent and deletes the notifier.
        auto* made = new CSimpleNotifier(this);
        CSimpleNotifier::Create(api, this, address, data->getCurrDrumKeyChannel(), slot, made);
        return made;
    };
    // Their first reports come before they are stored, so the slots run once more below.
    m_waveNumber = notifier(kWaveNumber, SLOT(slotWaveChanged(int)));
    m_voiceNumber = notifier(kVoiceNumber, SLOT(slotVoiceChanged(int)));
    m_waveType = notifier(kWaveType, SLOT(slotWaveTypeChanged(int)));
    slotVoiceChanged(0);
    // Ends in slotWaveChanged(), so this call and the one before it bring the texts of both labels
    // up to date.
    slotWaveTypeChanged(0);
    api.MAPI_signalSlot(CoreSignal::kDrumKeyNoteChange, this, SLOT(slotNoteChanged(int)));
    api.MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));
    // The voice's name can change while its number stays the same, so the label needs this trigger
    // besides its notifier.
    followLibraryNames(api, this, [this] { slotVoiceChanged(0); });
    // The signal connected above tells of later changes, so a dialog that connects during compare
    // mode has to ask for the state once.
    OnEnterCompareMode(data->compareMode());
}

void DrumKeyDetail::slotNoteChanged(int key)
{
    if (!memAPI())
        return;
    // Must come before the update, or the tabs would be refreshed while still bound to the
    // previous key.
    memAPI()->MAPI_rebindProxies(this, key);
    emit signalUpdateTabs();
    if (IVantoVoiceData* data = voiceDataOf(memAPI()))
        OnEnterCompareMode(data->compareMode());
}

void DrumKeyDetail::slotWaveSelectClicked()
{
    emit signalDrumWaveTypeSelect();
}

void DrumKeyDetail::slotVoiceSelectClicked()
{
    emit signalDrumVoiceSelect();
}

// The notifier turns its value into the text to show. If the API, the notifier or the label is
// missing, the text stays as it was.
void DrumKeyDetail::updateWaveLabel(CSimpleNotifier* notifier, CHotspotLabel* label)
{
    if (memAPI() && notifier && label)
        label->setText(notifier->parameterText(notifier->getValue()));
}

void DrumKeyDetail::slotWaveChanged(int)
{
    updateWaveLabel(m_waveNumber, form::child<CHotspotLabel>(*this, kWaveLabel));
}

void DrumKeyDetail::slotVoiceChanged(int)
{
    // Unlike the wave's text, this one needs the voice data besides the number.
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (data && m_voiceNumber)
        form::child<QLabel>(*this, kVoiceLabel)->setText(drumKeyVoiceText(*data, m_voiceNumber->getValue()));
}

void DrumKeyDetail::slotWaveTypeChanged(int value)
{
    cPullDownMenu2250_slotWaveTypeChanged(value);
}

void DrumKeyDetail::cPullDownMenu2250_slotWaveTypeChanged(int)
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!m_waveType || !data)
        return;
    // Value 1 shows the voice label and hides the wave label; other values do the reverse. Just
    // the label that shows has its enabled state set here, according to compare mode; the other
    // gets its turn when a change of type brings it up.
    const bool playsVoice = m_waveType->getValue() == kPlaysVoice;
    QWidget* wave = form::child(*this, kWaveLabel);
    QWidget* voice = form::child(*this, kVoiceLabel);
    wave->setVisible(!playsVoice);
    voice->setVisible(playsVoice);
    (playsVoice ? voice : wave)->setEnabled(!data->compareMode());
    // The wave's text is written afresh with the type, even while its label is hidden.
    slotWaveChanged(0);
}

void DrumKeyDetail::OnEnterCompareMode(bool on)
{
    // Goes by class name and so covers the wave and voice labels together: neither can be clicked
    // in compare mode, and both are enabled again after it.
    enableChildrenOfClass(this, memAPI(), "CHotspotLabel", !on);
}
