#include "addons/dialogs/transfer/transmit_dialogs.h"

#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"
#include "platform/transport/midi_transport.h"
#include "platform/utilities/wait_cursor.h"

#include <QComboBox>

#include <algorithm>

namespace {

constexpr int kTypeLimit = 20;

/// A port stays bound by its identifier after it has gone, so it must be in the host's list too.
bool hasOutputPort(IMemAPI& core)
{
    const TMIDIProxyInOut* proxy = core.MAPI_midiPort(0);
    return std::ranges::any_of(TMIDITransport::ports(proxy, true), [proxy](const MIDIPortInfo& port) {
        return port.id == proxy->boundPortId(PortDirection::Output);
    });
}

/// Calls one of the monitor operations with the place that the edited voice came from.
bool monitorOrigin(IMemAPI* core, void (IVantoVoiceData::*monitor)(short bank, short voice))
{
    IVantoVoiceData* data = voiceDataOf(core);
    if (!data)
        return false;
    short bank = 0;
    short voice = 0;
    bool notStored = false;
    data->getEditBufferVoice(bank, voice, notStored);
    (data->*monitor)(bank, voice);
    return true;
}

} // namespace

TransmitDialog::TransmitDialog(QWidget* parent)
    : TransferDialog(
          "Transmit",
          {tr("Transmit"), tr("Transmitting..."), tr("Transmit completed successfully"), tr("TransmitType")},
          // The label reaches to the list, as the receive dialog's does: its text is a pixel wider than 65.
          {70, 90, 214, kTypeLimit}, parent)
{}

void TransmitDialog::execute()
{
    if (!memAPI())
        return;
    prepare(typeNames(IMemAPI::kTransmitTypeName), {.endsOnlyAtComplete = true},
            {{CoreSlot::kSendUserVoiceBulk, SIGNAL(startBulkTransfer(int))},
             {CoreSlot::kStopBulkRequest, SIGNAL(stopBulkTransfer())}});
    // The core sends into the void without complaint, also when the port goes in the middle.
    connect(&transfer(), &TransferControl::progressed, this, [this](int percent) {
        if (percent > 0)
            checkOutputPort();
    });
    // The end of a bank that was still queued for the port went with it, which the lists may not show yet.
    connect(&transfer(), &TransferControl::failed, this, [this] {
        const TMIDIProxyInOut* proxy = memAPI()->MAPI_midiPort(0);
        if (!hasOutputPort(*memAPI()) || (proxy && proxy->outputState() == HXOutputState::Lost))
            showStatus(tr("No MIDI output port"));
    });
    exec();
}

void TransmitDialog::StartTransfer()
{
    if (!checkOutputPort())
        return;
    const WaitCursor waitCursor;
    transfer().start(TransferControl::Request::BulkOfType, typeList().currentIndex());
}

void TransmitDialog::stopTransfer()
{
    TransferDialog::stopTransfer();
    showIdleStatus();
}

bool TransmitDialog::checkOutputPort()
{
    if (hasOutputPort(*memAPI()))
        return true;
    stopTransfer();
    showStatus(tr("No MIDI output port"));
    return false;
}

bool MonitorEditVoiceAction::transmitAction(IMemAPI* core)
{
    // Also a voice that was never stored: after a comparison the module holds another one.
    return monitorOrigin(core, &IVantoVoiceData::monitorEditBuffVoice);
}

bool MonitorVoiceAction::transmitAction(IMemAPI* core)
{
    return monitorOrigin(core, &IVantoVoiceData::monitorVoice);
}
