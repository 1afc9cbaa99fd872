#pragma once

#include "addons/dialogs/transfer/transfer_form.h"

class QLabel;

/// Receives user banks, or the preset voices, from the module.
class ReceiveDialog : public TransferDialog {
    Q_OBJECT

public:
    explicit ReceiveDialog(QWidget* parent);

    void execute() override;

private:
    void StartTransfer() override;
};

/// Offers to receive the preset voices, as long as the core has none. The dialog may be closed during the
/// receive, which then goes on without it.
class PresetReceiveDialog : public TransferForm {
    Q_OBJECT

public:
    explicit PresetReceiveDialog(QWidget* parent);

    void execute() override;

private slots:
    void launchSetup() { setupDialog(); }

private:
    QWidget* makeExplanation();
    void StartTransfer() override;
    void showError(const QString& text);

    QPushButton* m_closeButton = nullptr;
    QPushButton* m_setupButton = nullptr;
    QLabel* m_status = nullptr;
};

/// A bare progress window that receives the multi bulk, and closes only when that has ended.
class ReceivingDialog : public DialogForm {
    Q_OBJECT

public:
    explicit ReceivingDialog(QWidget* parent);

    void execute() override;
    void reject() override {}

private:
    void fail(const QString& text);

    QProgressBar* m_progressBar = nullptr;
    TransferControl* m_transfer = nullptr;
};
