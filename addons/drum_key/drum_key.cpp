/*
 * Drives the editor window for one key of a drum voice and keeps it in step with the core. The
 * constructor builds the widgets; connectMemAPI() later binds them to the current key, creates the
 * notifiers and calls their slots once to fill the window. A press on the keyboard goes through
 * kbdOn(), which plays the note, makes its key current and rebinds the window. The slots take
 * their values from the notifiers and return early while these are null, so they may be called at
 * any time.
 */
#include "addons/drum_key/drum_key.h"

#include "addons/common/forms/audition.h"
#include "addons/common/forms/form_builder.h"
#include "addons/common/forms/form_helpers.h"
#include "addons/common/forms/keyboard.h"
#include "addons/common/forms/value_names.h"
#include "addons/common/graphs/envelope_edit.h"
#include "addons/common/graphs/eq_edit.h"
#include "addons/common/graphs/filter_edit.h"
#include "addons/drum_key/drum_key_layout.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

#include <utility>

using namespace drum_key_layout;

namespace {

// A key is a note less kLowestNote, so notes 24 to 96 give keys 0 to 72; note 36 is key 12.
constexpr int kLowestNote = 24;
constexpr int kHighestNote = 96;

constexpr int kPlaysWave = 0;
constexpr int kPlaysVoice = 1;
constexpr int kInsertionThru = 0;

} // namespace

DrumKey::DrumKey(QWidget* parent)
    : QWidget(parent), filterEdit(new CFilterEdit(this, kFilterGraph)),
      envelopeEdit(new CEnvelopeEdit(CEnvelopeEdit::DrumKeyAmplitude, this, kEnvelopeGraph)),
      eqEdit(new CEQEdit(CEQEdit::DrumKey, this, kEQGraph))
{
    // The constructor leaves out whatever needs the core: memAPI() is pure virtual and must not be
    // called from here.
    setObjectName("DrumKey");
    setWindowTitle(tr("Drum Key Editor"));
    filterEdit->setFilterType(CFilterEdit::DrumKey);
    drum_key_layout::build(*this, *filterEdit, *envelopeEdit, *eqEdit);

    auto* keyboard = form::child<CKeyboard>(*this, kKeyboard);
    keyboard->rangeLimited = true;
    keyboard->lowKey = kLowestNote;
    keyboard->highKey = kHighestNote;
    connect(form::child<CHotspotLabel>(*this, kWaveLabel), &CHotspotLabel::hotspotClicked, this,
            &DrumKey::cHotspotLabelDrumKeyWave_hotspotClicked);
    connect(form::child<CHotspotLabel>(*this, kVoiceLabel), &CHotspotLabel::hotspotClicked, this,
            &DrumKey::cHotspotLabelDrumKeyVoiceType_hotspotClicked);
}

void DrumKey::connectMemAPI()
{
    // Needs a core with voice data, as neither is checked here.
    IVantoVoiceData* data = voiceDataOf(memAPI());
    const int key = data->getCurrDrumKeyChannel();
    showKey(key);

    auto* keyboard = form::child<CKeyboard>(*this, kKeyboard);
    keyboard->markKey(kLowestNote + key);
    connect(keyboard, &CKeyboard::keyOn, this, &DrumKey::kbdOn);
    connect(keyboard, &CKeyboard::keyOff, this, &DrumKey::kbdOff);

    IMemAPI& api = *memAPI();
    const auto notifier = [&](const char* address, const char* slot) {
        auto* made = new CSimpleNotifier(this);
        CSimpleNotifier::Create(api, this, address, data->getCurrDrumKeyChannel(), slot, made);
        return made;
    };
    // Their first reports come before they are stored, so the slots run once more below.
    waveNumberNotifier = notifier(kWaveNumber, SLOT(waveChanged(int)));
    waveTypeNotifier = notifier(kWaveType, SLOT(waveTypeChanged(int)));
    voiceNumberNotifier = notifier(kVoiceNumber, SLOT(voiceChanged(int)));
    eqTypeNotifier = notifier(kEQType, SLOT(eqTypeChanged(int)));
    // Both report to outputChanged(), which returns until the second is stored, since it combines
    // the two values.
    insEffSwitchNotifier = notifier(kInsertionSwitch, SLOT(outputChanged(int)));
    outputSelectNotifier = notifier(kOutputSelect, SLOT(outputChanged(int)));
    waveChanged(0);
    voiceChanged(0);
    eqTypeChanged(0);
    outputChanged(0);

    connect(form::child<COnOffButton>(*this, kDetailButton), &COnOffButton::clicked, this,
            &DrumKey::slotDetailButtonClicked);
    api.MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));
    followLibraryNames(api, this, [this] { voiceChanged(0); });
    // The first run finds m_waveType empty, so it shows the right label without rebinding or
    // flushing. It must precede the next line, which reads m_waveType to decide about the graphs.
    waveTypeChanged(0);
    OnEnterCompareMode(data->compareMode());
}

void DrumKey::initComboBoxesFromMemAPI()
{
    if (memAPI())
        fillLabelsOfPopups(memAPI(), this);
}

void DrumKey::showKey(int key)
{
    form::child<QLabel>(*this, kNoteLabel)->setText(CKeyboard::noteName(kLowestNote + key));
    memAPI()->MAPI_rebindProxies(this, key);
}

void DrumKey::kbdOn(int note)
{
    auditionNote(memAPI(), note, true);
    IVantoVoiceData* data = voiceDataOf(memAPI());
    // The core's current key changes before the rebinding and the flush, so that a slot asking for
    // it during either gets the new key.
    data->setCurrDrumKeyChannel(note - kLowestNote);
    showKey(note - kLowestNote);
    data->flush(false);
    // Repeated after the flush because the new key may have another wave type, on which the
    // graphs' state in compare mode depends.
    OnEnterCompareMode(data->compareMode());
}

void DrumKey::kbdOff(int note)
{
    auditionNote(memAPI(), note, false);
}

void DrumKey::waveTypeChanged(int)
{
    if (!memAPI() || !waveTypeNotifier)
        return;
    // The flush below reports the type once more, and so does every refresh.
    const int type = waveTypeNotifier->getValue();
    // Storing the new type before acting on it stops the recursion: on a change from 0 to 1, the
    // flush calls back here, finds 1 on both sides and returns.
    const std::optional<int> before = std::exchange(m_waveType, type);
    if (before == type)
        return;
    CPullDownMenuDrumKeyWaveType_valueChanged(type);
    if (before) {
        IVantoVoiceData* data = voiceDataOf(memAPI());
        memAPI()->MAPI_rebindProxies(this, data->getCurrDrumKeyChannel());
        data->flush(false);
        initComboBoxesFromMemAPI();
        waveChanged(0);
    }
}

void DrumKey::waveChanged(int)
{
    if (memAPI() && waveNumberNotifier)
        form::child<QLabel>(*this, kWaveLabel)
            ->setText(waveNumberNotifier->parameterText(waveNumberNotifier->getValue()));
}

void DrumKey::voiceChanged(int)
{
    if (memAPI() && voiceNumberNotifier)
        form::child<QLabel>(*this, kVoiceLabel)
            ->setText(drumKeyVoiceText(*voiceDataOf(memAPI()), voiceNumberNotifier->getValue()));
}

void DrumKey::eqTypeChanged(int)
{
    if (memAPI() && eqTypeNotifier)
        eqEdit->setEQType(static_cast<CEQEdit::EQType>(eqTypeNotifier->getValue()));
}

void DrumKey::outputChanged(int)
{
    if (!memAPI() || !insEffSwitchNotifier || !outputSelectNotifier)
        return;
    // With the switch at 0, output 0 gives picture 1 and output 2 gives picture 0, and the sends
    // show in both cases. With the switch at 1, the picture is 1 and the sends are hidden whatever
    // the output.
    const bool thru = insEffSwitchNotifier->getValue() == kInsertionThru;
    const bool direct = thru && outputSelectNotifier->getValue() > 0;
    form::child<CPixmapSwitcher>(*this, kRoutingPicture)->setCurrentImage(direct ? 0 : 1);
    fillLabels(form::child<CPopup>(*this, kOutputPopup), memAPI());
    for (const char* send : {kReverbSend, kChorusSend})
        form::child(*this, send)->setVisible(thru);
}

void DrumKey::cHotspotLabelDrumKeyWave_hotspotClicked()
{
    emit openWaveSelect();
}

void DrumKey::cHotspotLabelDrumKeyVoiceType_hotspotClicked()
{
    emit openVoiceSelect();
}

void DrumKey::CPullDownMenuDrumKeyWaveType_valueChanged(int type)
{
    const bool enabled = !voiceDataOf(memAPI()) || !voiceDataOf(memAPI())->compareMode();
    QWidget* wave = form::child(*this, kWaveLabel);
    QWidget* voice = form::child(*this, kVoiceLabel);
    // Any type other than kPlaysVoice falls back to the wave's label, so exactly one of the two is
    // shown.
    wave->setVisible(type != kPlaysVoice);
    voice->setVisible(type == kPlaysVoice);
    (type == kPlaysVoice ? voice : wave)->setEnabled(enabled);
}

void DrumKey::slotDetailButtonClicked()
{
    emit detailClick();
}

// Leaving compare mode enables the graphs again, which would otherwise stay dead for every key.
void DrumKey::OnEnterCompareMode(bool on)
{
    enableChildrenOfClass(this, memAPI(), "CHotspotLabel", !on);
    // Outside compare mode the graphs are enabled for either type. An m_waveType that is still
    // empty compares unequal to kPlaysWave, so in compare mode it would disable them.
    for (QWidget* graph : std::initializer_list<QWidget*>{filterEdit, envelopeEdit, eqEdit})
        graph->setEnabled(!on || m_waveType == kPlaysWave);
}
