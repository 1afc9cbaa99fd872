#include "addons/dialogs/transfer/receive_dialogs.h"

#include "contracts/core_signatures.h"
#include "contracts/iprefs_query.h"
#include "platform/memapi/imem_api.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr QColor kErrorColour(255, 0, 0);
/// How long the full bar is seen before a progress window closes.
constexpr int kFullBarMs = 100;

} // namespace

ReceiveDialog::ReceiveDialog(QWidget* parent)
    : TransferDialog(
          "Receive",
          {tr("Receive"), tr("Receiving..."), tr("Receive completed successfully"), tr("ReceiveType")},
          parent)
{}

void ReceiveDialog::execute()
{
    if (!memAPI())
        return;
    prepare(typeNames(IMemAPI::kReceiveTypeName) << tr("Preset Voices"),
            {.firstReportMs = TransferControl::kAnswerTimeoutMs,
             .nextReportMs = TransferControl::kProgressTimeoutMs,
             .overwritesLibrary = true,
             .keepsProgressAtStart = true},
            {{CoreSlot::kRequestUserVoiceBulk, SIGNAL(startBulkTransfer(int))},
             {CoreSlot::kCancelBulkReceive, SIGNAL(stopBulkTransfer())},
             {CoreSlot::kRequestPresetVoiceBulk, SIGNAL(startPresetTransfer())},
             {CoreSlot::kStopBulkRequest, SIGNAL(timeoutBulkReceive())}});
    exec();
}

void ReceiveDialog::StartTransfer()
{
    const int type = typeList().currentIndex();
    const bool presets = type == typeList().count() - 1;
    using enum TransferControl::Request;
    transfer().start(presets ? Presets : BulkOfType, type);
}

PresetReceiveDialog::PresetReceiveDialog(QWidget* parent)
    : TransferForm("PresetReceiveDialog", tr("Receive Preset Voices"), "ReceiveProgressBar", parent)
{
    setCursor(Qt::ArrowCursor);

    m_status = make<QLabel>("Status");
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFixedHeight(progressBar()->maximumHeight());
    QPalette colours = m_status->palette();
    colours.setColor(QPalette::WindowText, kErrorColour);
    m_status->setPalette(colours);
    m_status->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeExplanation(), 1);
    layout->addWidget(progressBar());
    layout->addWidget(m_status);
    layout->addLayout(makeStartStopRow());
}

QLayout* PresetReceiveDialog::makeExplanation()
{
    auto* text =
        make<QLabel>("textLabel1",
                     tr("Preset Voice data must be loaded.\n"
                        "In order to load Preset Voice data appropriate ports must be selected. \n"
                        "Press the \"Setup\" button and select the ports, then press the \"Start\" button."));
    text->setAlignment(Qt::AlignTop);
    text->setWordWrap(true);

    m_closeButton = make<QPushButton>("CloseButton", tr("&Close"));
    m_setupButton = make<QPushButton>("SetupButton", tr("&Setup"));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_setupButton, &QPushButton::clicked, this, &PresetReceiveDialog::launchSetup);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_setupButton);
    buttons->addStretch();

    auto* row = new QHBoxLayout;
    row->addWidget(text, 1);
    row->addSpacing(12);
    row->addLayout(buttons);
    return row;
}

void PresetReceiveDialog::execute()
{
    const IPrefsQuery* prefs = memAPI() ? memAPI()->MAPI_prefs() : nullptr;
    if (!prefs || prefs->value(PrefReceivedFlag).toInt() != 0)
        return;

    createTransfer({.firstReportMs = TransferControl::kAnswerTimeoutMs,
                    .nextReportMs = TransferControl::kAnswerTimeoutMs,
                    .keepsProgressAtStart = true,
                    .endsOnlyAtComplete = true},
                   {{CoreSlot::kRequestPresetVoiceBulk, SIGNAL(startBulkTransfer())},
                    {CoreSlot::kStopBulkRequest, SIGNAL(stopBulkTransfer())}},
                   {m_closeButton, m_setupButton});
    connect(&transfer(), &TransferControl::failed, this, &PresetReceiveDialog::showError);
    connect(this, &QDialog::finished, &transfer(), &TransferControl::continueUnattended);
    fixSize(303, 237);
    exec();
}

void PresetReceiveDialog::StartTransfer()
{
    m_status->hide();
    progressBar()->show();
    transfer().start(TransferControl::Request::Bulk);
}

void PresetReceiveDialog::showError(const QString& text)
{
    if (!text.isEmpty())
        m_status->setText(text);
    progressBar()->hide();
    m_status->show();
}

ReceivingDialog::ReceivingDialog(QWidget* parent)
    : DialogForm("ReceivingDialog", tr("Receiving Bulk Data"), parent)
{
    m_progressBar = make<QProgressBar>("ReceiveProgressBar");
    m_progressBar->setAccessibleName(tr("Progress"));

    auto* group = make<QGroupBox>("groupBox6", tr("Receive"));
    group->setAlignment(Qt::AlignHCenter);
    (new QVBoxLayout(group))->addWidget(m_progressBar);
    (new QVBoxLayout(this))->addWidget(group);
    fixSize(332, 108);
}

void ReceivingDialog::execute()
{
    if (!memAPI())
        return;

    m_transfer = new TransferControl(*memAPI(),
                                     {.firstReportMs = TransferControl::kAnswerTimeoutMs,
                                      .nextReportMs = TransferControl::kProgressTimeoutMs,
                                      .stopsAfterTimeoutNotice = true},
                                     {{CoreSlot::kRequestMultiBulk, SIGNAL(startBulkTransfer())},
                                      {CoreSlot::kStopBulkRequest, SIGNAL(stopBulkTransfer())}},
                                     this);
    connect(m_transfer, &TransferControl::progressed, m_progressBar, &QProgressBar::setValue);
    connect(m_transfer, &TransferControl::completed, this,
            [this] { QTimer::singleShot(kFullBarMs, this, &QDialog::accept); });
    // Queued, so that the message runs inside the modal loop and outside the core.
    connect(m_transfer, &TransferControl::failed, this, &ReceivingDialog::fail, Qt::QueuedConnection);
    m_transfer->start(TransferControl::Request::Bulk);
    exec();
}

void ReceivingDialog::fail(const QString& text)
{
    const QPointer guard(this);
    if (!text.isEmpty())
        showMessage(this, QMessageBox::Information, text);
    if (!guard)
        return;
    // After a time-out the module may still answer while the message is read; only now is it stopped.
    m_transfer->stop();
    done(Rejected);
}
