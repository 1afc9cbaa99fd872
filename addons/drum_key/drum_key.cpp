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
    setObjectName("DrumKey");
    setWindowTitle(tr("Drum Key Editor"));
    filterEdit->setFilterType(CFilterEdit::DrumKey);
    drum_key_layout::build(*this, *filterEdit, *envelopeEdit, *eqEdit);

    auto* keyboard = form::child<CKeyboard>(*this, kKeyboard);
    keyboard->rangeLimited = true;
    keyboard->lowKey = kLowestNote;
    keyboard->highKey = kHighestNote;
    connect(form::child<CHotspotLabel>(*this, kWaveLabel), &CHotspotLabel::hotspotClicked, this,
            &DrumKey::openWaveSelect);
    connect(form::child<CHotspotLabel>(*this, kVoiceLabel), &CHotspotLabel::hotspotClicked, this,
            &DrumKey::openVoiceSelect);
    connect(form::child<COnOffButton>(*this, kDetailButton), &COnOffButton::clicked, this,
            &DrumKey::detailClick);
}

void DrumKey::connectMemAPI()
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    const int key = data->getCurrDrumKeyChannel();
    showKey(key);
    watchParameters(key);
    fillLabelsOfPopups(memAPI(), this);

    auto* keyboard = form::child<CKeyboard>(*this, kKeyboard);
    keyboard->markKey(kLowestNote + key);
    connect(keyboard, &CKeyboard::keyOn, this, &DrumKey::kbdOn);
    connect(keyboard, &CKeyboard::keyOff, this, &DrumKey::kbdOff);

    memAPI()->MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));
    OnEnterCompareMode(data->compareMode());
}

void DrumKey::watchParameters(int key)
{
    const auto watch = [&](const char* address, const std::function<void(const CSimpleNotifier&)>& show) {
        return watchParameter(*memAPI(), this, address, key, show);
    };
    watch(kWaveNumber, [this](const CSimpleNotifier& wave) {
        form::child<QLabel>(*this, kWaveLabel)->setText(wave.parameterText(wave.getValue()));
    });
    watch(kWaveType, [this](const CSimpleNotifier& type) { waveTypeChanged(type.getValue()); });
    watch(kVoiceNumber, [this](const CSimpleNotifier& voice) {
        form::child<QLabel>(*this, kVoiceLabel)
            ->setText(drumKeyVoiceText(*voiceDataOf(memAPI()), voice.getValue()));
    });
    watch("FEkDrumKeyEQ/kDrmKeyEQType", [this](const CSimpleNotifier& type) {
        eqEdit->setEQType(static_cast<CEQEdit::EQType>(type.getValue()));
    });
    m_insEffSwitchNotifier = watch(kInsertionSwitch, [this](const CSimpleNotifier&) { outputChanged(); });
    m_outputSelectNotifier = watch(kOutputSelect, [this](const CSimpleNotifier&) { outputChanged(); });
    outputChanged();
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
    data->setCurrDrumKeyChannel(note - kLowestNote);
    showKey(note - kLowestNote);
    data->flush(false);
    OnEnterCompareMode(data->compareMode());
}

void DrumKey::kbdOff(int note)
{
    auditionNote(memAPI(), note, false);
}

void DrumKey::waveTypeChanged(int type)
{
    // The flush below reports the type once more, and so does every refresh.
    const std::optional<int> before = std::exchange(m_waveType, type);
    if (before == type)
        return;
    form::child(*this, kWaveLabel)->setVisible(type != kPlaysVoice);
    form::child(*this, kVoiceLabel)->setVisible(type == kPlaysVoice);
    if (before) {
        voiceDataOf(memAPI())->flush(false);
        fillLabelsOfPopups(memAPI(), this);
    }
}

void DrumKey::outputChanged()
{
    if (!m_insEffSwitchNotifier || !m_outputSelectNotifier)
        return;
    const bool thru = m_insEffSwitchNotifier->getValue() == kInsertionThru;
    const bool direct = thru && m_outputSelectNotifier->getValue() > 0;
    form::child<CPixmapSwitcher>(*this, kRoutingPicture)->setCurrentImage(direct ? 0 : 1);
    fillLabels(form::child<CPopup>(*this, kOutputPopup), memAPI());
    for (const char* send : {kReverbSend, kChorusSend})
        form::child(*this, send)->setVisible(thru);
}

// Leaving compare mode enables the graphs again, which would otherwise stay dead for every key.
void DrumKey::OnEnterCompareMode(bool on)
{
    enableChildrenOfClass(this, memAPI(), "CHotspotLabel", !on);
    for (QWidget* graph : std::initializer_list<QWidget*>{filterEdit, envelopeEdit, eqEdit})
        graph->setEnabled(!on || m_waveType == kPlaysWave);
}
