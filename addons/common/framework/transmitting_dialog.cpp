/*
 * Shows the progress of a send that the core carries out. transmit() connects the core's reports,
 * starts the send and enters the modal loop; the reports move the bar until finish() sets
 * transferDone and accepts the dialog. A failure report takes the same way out.
 */
#include "addons/common/framework/transmitting_dialog.h"

#include "addons/common/framework/core_link.h"
#include "contracts/core_signatures.h"
#include "platform/memapi/imem_api.h"

#include <QCloseEvent>
#include <QProgressBar>

namespace {

/// What the bar shows before a send starts.
constexpr int kStartProgress = 20;
constexpr QRect kBarPlace(30, 30, 300, 31);

} // namespace

TransmittingDialog::TransmittingDialog(QWidget* parent)
    : QDialog(parent), m_progressBar(new QProgressBar(this))
{
    setObjectName("TransmittingDialog");
    setWindowTitle(tr("Transmitting bulk data....."));
    setFixedSize(340, 77);

    m_progressBar->setObjectName("TransmitProgressBar");
    m_progressBar->setAccessibleName(tr("Progress"));
    m_progressBar->setGeometry(kBarPlace);
    m_progressBar->setValue(kStartProgress);
}

void TransmittingDialog::execute()
{
    transmit();
}

void TransmittingDialog::transmit()
{
    IMemAPI* core = memAPI();
    if (!core)
        return;
    // Connected before the start, so that reports made during startTransmit() are not lost. Both
    // connections end when this function returns.
    const CoreConnection progress(*core, CoreSignal::kBulkProgressChanged, this, SLOT(setProgress(int)));
    const CoreConnection failure(*core, CoreSignal::kBulkSendFailed, this, SLOT(finish()));
    transferDone = false;
    m_progressBar->setValue(0);
    // The send may end inside startTransmit(). exec() would then wait for a report that has
    // already come, so it is skipped.
    if (startTransmit() && !transferDone)
        exec();
}

bool TransmittingDialog::startTransmit()
{
    IMemAPI& core = *memAPI();
    core.MAPI_slotSignal(CoreSlot::kSendMultiBulk, this, SIGNAL(startBulkTransfer()), true);
    emit startBulkTransfer();
    core.MAPI_slotSignal(CoreSlot::kSendMultiBulk, this, SIGNAL(startBulkTransfer()), false);
    return true;
}

void TransmittingDialog::closeEvent(QCloseEvent* event)
{
    event->setAccepted(transferDone);
}

void TransmittingDialog::setProgress(int percent)
{
    m_progressBar->setValue(percent);
    if (endsTransmit(percent))
        finish();
}

void TransmittingDialog::finish()
{
    // Set before accept(), since closeEvent() refuses to close while it is false.
    transferDone = true;
    accept();
}
