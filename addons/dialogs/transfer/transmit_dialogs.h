#pragma once

#include "addons/common/framework/editor_extensions.h"
#include "addons/common/framework/transmitting_dialog.h"
#include "addons/dialogs/transfer/transfer_form.h"

#include <memory>

/// Sends banks of the library to the module.
class TransmitDialog : public TransferDialog {
    Q_OBJECT

public:
    explicit TransmitDialog(QWidget* parent);

    void execute() override;

private:
    void StartTransfer() override;
    void stopTransfer() override;
    /// Without a port, stops and says so.
    bool checkOutputPort();
};

/// Something for a progress window to send.
class ITransmitAction {
public:
    virtual ~ITransmitAction() = default;

    /// Starts the send and returns at once; false when there is nothing to send.
    virtual bool transmitAction(IMemAPI* core) = 0;
};

/// Sends the edited voice.
class MonitorEditVoiceAction : public ITransmitAction {
public:
    bool transmitAction(IMemAPI* core) override;
};

/// Sends the stored voice that the edited one came from.
class MonitorVoiceAction : public ITransmitAction {
public:
    bool transmitAction(IMemAPI* core) override;
};

/// The progress window for the send of an action.
class TransmitProgressIEditorExtensions : public ModalExtensions<TransmittingDialog> {
public:
    TransmitProgressIEditorExtensions(AddOn& owner, std::unique_ptr<ITransmitAction> action, QWidget* parent)
        : ModalExtensions(owner, parent), m_action(std::move(action))
    {}

    HRESULT runModal() override
    {
        transmit();
        return S_OK;
    }

private:
    bool startTransmit() override { return m_action->transmitAction(memAPI()); }

    const std::unique_ptr<ITransmitAction> m_action;
};
