/*
 * Lets the user choose parts of the memory and has the session transfer them between editor and
 * module. A start hands the session a mask of the ticked parts, the dialog itself as the sink for
 * progress and failure, and a callback for the end. What the session reports is posted to the
 * dialog's thread, so the widgets and the flags are touched only there. While a transfer runs,
 * closing the dialog cancels the transfer instead.
 */
#include "host/recall_dialog.h"

#include "host/editor_session.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 400;
constexpr int kStatusLines = 3;

} // namespace

RecallDialog::RecallDialog(EditorSession& session, bool upload, QWidget* parent)
    : QDialog(parent), m_session(session), m_upload(upload), m_partsBox(new QGroupBox(tr("Parts"))),
      m_bar(new QProgressBar), m_status(new QLabel)
{
    setWindowTitle(upload ? tr("Total Recall: Upload") : tr("Total Recall: Download"));
    setMinimumWidth(kWidth);

    auto* partsLayout = new QVBoxLayout(m_partsBox);
    for (const QString& name : session.recallParts()) {
        auto* part = new QCheckBox(name);
        part->setChecked(true);
        connect(part, &QCheckBox::toggled, this, &RecallDialog::updateControls);
        partsLayout->addWidget(part);
        m_parts.append(part);
    }

    m_bar->setValue(0);
    m_status->setObjectName("status");
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignTop);
    m_status->setMinimumHeight(kStatusLines * fontMetrics().lineSpacing());
    m_status->setText(upload ? tr("The chosen parts of the module's memory are replaced by the editor's.")
                             : tr("The chosen parts of the editor's memory are replaced by the module's."));

    auto* buttons = new QDialogButtonBox;
    m_start = buttons->addButton(upload ? tr("Upload") : tr("Download"), QDialogButtonBox::ActionRole);
    m_start->setObjectName("start");
    // Gets its label from updateControls(), which changes it with the running state.
    m_close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    connect(m_start, &QPushButton::clicked, this, &RecallDialog::start);
    connect(buttons, &QDialogButtonBox::rejected, this, &RecallDialog::reject);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* row : std::initializer_list<QWidget*>{m_partsBox, m_bar, m_status, buttons})
        layout->addWidget(row);
    updateControls();
}

// Escape and the window's own close button end up here too. A cancelled recall is still running
// until finish() has been called, so the dialog stays open until then and a further reject closes
// it.
void RecallDialog::reject()
{
    if (m_running)
        m_session.cancelRecall();
    else
        QDialog::reject();
}

void RecallDialog::progress(int minimum, int value, int maximum, const char16_t* text)
{
    // The text is copied before the call is posted, as the caller's buffer need not last until it
    // runs.
    QMetaObject::invokeMethod(
        this,
        [this, minimum, value, maximum, text = QString::fromUtf16(text)] {
            m_bar->setRange(minimum, maximum);
            m_bar->setValue(value);
            m_status->setText(text);
        },
        Qt::QueuedConnection);
}

// Posted as the progress is, so that a finish() posted afterwards finds the flag set and leaves
// the status text alone.
void RecallDialog::done(int, HRESULT)
{
    QMetaObject::invokeMethod(
        this, [this] { m_failed = true; }, Qt::QueuedConnection);
}

int RecallDialog::chosenMask() const
{
    int mask = 0;
    // Bit n stands for the nth name from recallParts(): with the first and third parts ticked, the
    // mask is 1 | 4 = 5.
    for (int bit = 0; bit < m_parts.size(); ++bit)
        mask |= m_parts[bit]->isChecked() ? 1 << bit : 0;
    return mask;
}

void RecallDialog::start()
{
    m_running = true;
    m_failed = false;
    m_bar->setValue(0);
    m_status->setText(tr("Starting..."));
    updateControls();
    // The session gets references to this dialog, which must therefore last until the callback has
    // run.
    m_session.startRecall(m_upload, chosenMask(), *this, [this](HRESULT result) {
        QMetaObject::invokeMethod(
            this, [this, result] { finish(result); }, Qt::QueuedConnection);
    });
}

// A bar short of its maximum tells a cancelled recall from a complete one: a successful result at
// 40 of 100 shows the cancellation, while at 100 of 100 the last reported text stays.
void RecallDialog::finish(HRESULT result)
{
    // Success and failure have both left their own text; a cancelled recall reports nothing.
    if (succeeded(result) && !m_failed && m_bar->value() < m_bar->maximum())
        m_status->setText(tr("Cancelled. Only a part has been transferred."));
    m_running = false;
    updateControls();
}

void RecallDialog::updateControls()
{
    m_partsBox->setEnabled(!m_running);
    m_start->setEnabled(!m_running && chosenMask() != 0);
    m_close->setText(m_running ? tr("Cancel") : tr("Close"));
}
