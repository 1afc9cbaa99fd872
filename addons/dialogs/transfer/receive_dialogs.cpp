/*
 * Three modal dialogs that receive bulk data from the module, each through a TransferControl.
 * Their execute() methods set the time limits and pair core slots with signals, then enter the
 * modal loop. ReceiveDialog and PresetReceiveDialog begin the transfer in StartTransfer(), while
 * ReceivingDialog begins it by itself just before its loop. They return without opening when there
 * is no core.
 */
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
          {70, 89, 212}, parent)
{}

void ReceiveDialog::execute()
{
    if (!memAPI())
        return;
    // The preset entry is appended last, and StartTransfer() recognises it by that position alone,
    // so nothing may be added after it.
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
    // With three type names from the core the list has four rows: rows 0 to 2 request a bulk of
    // that type, and row 3 requests the presets.
    const bool presets = type == typeList().count() - 1;
    using enum TransferControl::Request;
    transfer().start(presets ? Presets : BulkOfType, type);
}

PresetReceiveDialog::PresetReceiveDialog(QWidget* parent)
    : TransferForm("PresetReceiveDialog", tr("Receive Preset Voices"), "ReceiveProgressBar", parent)
{
    setCursor(Qt::ArrowCursor);

    makeExplanation()->setGeometry(12, 12, 284, 146);
    placeControls(this, {12, 172, 282, 22}, {112, 201, 82, 25}, {111, 201, 82, 25});

    m_status = make<QLabel>("Status");
    m_status->setAlignment(Qt::AlignCenter);
    // This is at the same height as the first rectangle given to placeControls(). StartTransfer()
    // and showError() switch between this label and the progress bar, so an error takes the bar's
    // place.
    m_status->setGeometry(10, 172, 291, 21);
    // Changes a copy of the label's palette, so only the text colour differs and the other roles
    // stay as they were.
    QPalette colours = m_status->palette();
    colours.setColor(QPalette::WindowText, kErrorColour);
    m_status->setPalette(colours);
    m_status->hide();
}

// Also creates m_closeButton and m_setupButton, which execute() passes to createTransfer(), so it
// has to run in the constructor.
QWidget* PresetReceiveDialog::makeExplanation()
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

    m_closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* buttons = new QVBoxLayout;
    buttons->setObjectName("layout8");
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_closeButton);
    // An expanding space follows each button, so Close stays at the top and Setup sits about
    // halfway down instead of both sharing the full height.
    buttons->addSpacerItem(new QSpacerItem(16, 30, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(m_setupButton);
    buttons->addSpacerItem(new QSpacerItem(22, 30, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* box = make<QWidget>("layout9");
    auto* row = new QHBoxLayout(box);
    row->setObjectName("layout9");
    row->setContentsMargins(11, 11, 11, 11);
    row->setSpacing(6);
    // The stretch of 1 gives the spare width to the text, so that it wraps as little as possible.
    row->addWidget(text, 1);
    row->addSpacerItem(new QSpacerItem(20, 47, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The row takes over the column of buttons here, and the buttons become children of the box.
    row->addLayout(buttons);
    return box;
}

void PresetReceiveDialog::execute()
{
    // The dialog opens only while the flag is 0. A value that does not convert to a number also
    // reads as 0, so the offer is made then too.
    const IPrefsQuery* prefs = memAPI() ? memAPI()->MAPI_prefs() : nullptr;
    if (!prefs || prefs->value(PrefReceivedFlag).toInt() != 0)
        return;

    // The wait between two reports may be as long as the wait for the first, unlike in the other
    // two dialogs, which use kProgressTimeoutMs for it.
    createTransfer({.firstReportMs = TransferControl::kAnswerTimeoutMs,
                    .nextReportMs = TransferControl::kAnswerTimeoutMs,
                    .keepsProgressAtStart = true,
                    .endsOnlyAtComplete = true},
                   {{CoreSlot::kRequestPresetVoiceBulk, SIGNAL(startBulkTransfer())},
                    {CoreSlot::kStopBulkRequest, SIGNAL(stopBulkTransfer())}},
                   {m_closeButton, m_setupButton});
    connect(&transfer(), &TransferControl::failed, this, &PresetReceiveDialog::showError);
    // The Close button ends in finished() through QDialog's handling of close, so the transfer is
    // released from the dialog before the dialog goes away.
    connect(this, &QDialog::finished, &transfer(), &TransferControl::continueUnattended);
    fixSize(303, 237);
    exec();
}

void PresetReceiveDialog::StartTransfer()
{
    // Clears away the message of a failed attempt, so that a second start shows progress again.
    m_status->hide();
    progressBar()->show();
    transfer().start(TransferControl::Request::Bulk);
}

void PresetReceiveDialog::showError(const QString& text)
{
    // An empty text keeps the label's previous text, but the bar still gives way to the label.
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
    group->setGeometry(10, 10, 311, 81);
    m_progressBar->setParent(group);
    // Set after the change of parent, because the position counts from the group: (10, 30) in a
    // group at (10, 10) is (20, 40) in the dialog.
    m_progressBar->setGeometry(10, 30, 290, 31);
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
    // The timer needs a running event loop, so accept() takes effect inside exec() even if
    // completion is reported while start() is still at work. With the dialog as its context, the
    // timer does nothing once the dialog is destroyed.
    connect(m_transfer, &TransferControl::completed, this,
            [this] { QTimer::singleShot(kFullBarMs, this, &QDialog::accept); });
    // Queued, so that the message runs inside the modal loop and outside the core.
    connect(m_transfer, &TransferControl::failed, this, &ReceivingDialog::fail, Qt::QueuedConnection);
    m_transfer->start(TransferControl::Request::Bulk);
    exec();
}

void ReceivingDialog::fail(const QString& text)
{
    // The message box runs its own event loop, in which this dialog may be destroyed. The guard
    // then turns null, and no member may be touched any more.
    const QPointer guard(this);
    if (!text.isEmpty())
        showMessage(this, QMessageBox::Information, text);
    if (!guard)
        return;
    // After a time-out the module may still answer while the message is read; only now is it stopped.
    m_transfer->stop();
    // Calls done() directly because reject() is overridden to do nothing, which also keeps Escape
    // from closing the window during a transfer.
    done(Rejected);
}
