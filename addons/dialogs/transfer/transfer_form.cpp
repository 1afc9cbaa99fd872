/*
 * Builds dialogs around a TransferControl and keeps their widgets in step with its signals.
 * placeControls() has to run before a transfer starts, because showRunning() uses both buttons
 * unchecked. createTransfer() then ties the bar and the Start/Stop switch to the control, and
 * prepare() adds the status texts, shown as the group's title. A click on Start goes to the
 * derived StartTransfer(); what the user sees after that follows from the control's signals.
 */
#include "addons/dialogs/transfer/transfer_form.h"

#include "platform/memapi/imem_api.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kVisibleTypes = 20;

} // namespace

TransferForm::TransferForm(const char* objectName, const QString& caption, const char* barName,
                           QWidget* parent)
    : DialogForm(objectName, caption, parent), m_progressBar(make<QProgressBar>(barName))
{
    m_progressBar->setAccessibleName(tr("Progress"));
}

void TransferForm::placeControls(QWidget* parent, const QRect& bar, const QRect& start, const QRect& stop)
{
    // Geometry is relative to the parent, so the bar moves there first.
    m_progressBar->setParent(parent);
    m_progressBar->setGeometry(bar);
    m_startButton = new QPushButton(tr("Start"), parent);
    m_startButton->setObjectName("StartButton");
    m_startButton->setGeometry(start);
    m_stopButton = new QPushButton(tr("Stop"), parent);
    m_stopButton->setObjectName("StopButton");
    m_stopButton->setGeometry(stop);
    // Both slots are virtual, so a click runs the derived dialog's version.
    connect(m_startButton, &QPushButton::clicked, this, &TransferForm::StartTransfer);
    connect(m_stopButton, &QPushButton::clicked, this, &TransferForm::stopTransfer);
    m_stopButton->hide();
}

void TransferForm::createTransfer(const TransferControl::Rules& rules,
                                  const TransferControl::CoreLinks& links, const QWidgetList& idleControls)
{
    m_idleControls = idleControls;
    m_transfer = new TransferControl(*memAPI(), rules, links, this);
    connect(m_transfer, &TransferControl::progressed, m_progressBar, &QProgressBar::setValue);
    connect(m_transfer, &TransferControl::started, this, [this] { showRunning(true); });
    connect(m_transfer, &TransferControl::ended, this, [this] { showRunning(false); });
}

void TransferForm::showRunning(bool running)
{
    for (QWidget* control : std::as_const(m_idleControls))
        control->setEnabled(!running);
    // The button just pressed is the one that disappears, so the focus is handed to its
    // replacement.
    m_startButton->setVisible(!running);
    m_stopButton->setVisible(running);
    (running ? m_stopButton : m_startButton)->setFocus();
}

TransferDialog::TransferDialog(const QByteArray& prefix, const Texts& texts, const Places& places,
                               QWidget* parent)
    : TransferForm(QByteArray(prefix + "Dialog"), texts.idle, QByteArray(prefix + "ProgressBar"), parent),
      m_texts(texts), m_height(places.height)
{
    m_group = make<QGroupBox>("GroupBox", texts.idle);
    m_group->setAlignment(Qt::AlignHCenter);
    m_group->setGeometry(10, 60, 281, 100);
    // These places count from the group's corner at 10, 60: Start at 90, 60 lies at 100, 120 in
    // the dialog.
    placeControls(m_group, {10, 20, 261, 31}, {90, 60, 101, 31}, {places.stopButtonX, 60, 101, 31});

    m_types = make<QComboBox>(prefix + "TypeComboBox");
    m_types->setAccessibleName(texts.typeLabel);
    m_types->setMaxVisibleItems(kVisibleTypes);
    // Set before prepare() adds the names, so a longer list loses its tail: with a limit of 20, 25
    // names leave the first 20.
    m_types->setMaxCount(places.typeLimit);
    m_types->setGeometry(80, 20, 210, 20);
    auto* typeLabel = make<QLabel>(prefix + "TypeLabel", texts.typeLabel);
    typeLabel->setGeometry(10, 10, places.typeLabelWidth, 41);
    // A screen reader names a list after its label: the toolkit gives it its current item for a name.
    typeLabel->setBuddy(m_types);

    // Made last, so that the dialog opens on the type list and the tab order runs from there.
    m_closeButton = make<QPushButton>("CloseButton", tr("Close"));
    m_closeButton->setGeometry(190, 170, 101, 31);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Return starts. The dialog would take the first button in the tab order, the hidden Stop.
    startButton()->setDefault(true);
    // One of Stop and Start is hidden, so Tab goes from the list to the visible one and on to
    // Close.
    setTabOrder(m_types, stopButton());
    setTabOrder(stopButton(), startButton());
    setTabOrder(startButton(), m_closeButton);
}

void TransferDialog::reject()
{
    // prepare() passes the Close button as an idle control, so its enabled state tells whether a
    // transfer runs.
    if (m_closeButton->isEnabled())
        TransferForm::reject();
}

void TransferDialog::prepare(const QStringList& types, const TransferControl::Rules& rules,
                             const TransferControl::CoreLinks& links)
{
    m_types->addItems(types);
    createTransfer(rules, links, {m_types, m_closeButton});
    connect(&transfer(), &TransferControl::started, this, [this] { showStatus(m_texts.running); });
    connect(&transfer(), &TransferControl::completed, this, [this] { showStatus(m_texts.completed); });
    connect(&transfer(), &TransferControl::failed, this, &TransferDialog::showStatus);
    fixSize(313, m_height);
}

QStringList TransferDialog::typeNames(int textKind) const
{
    QStringList names;
    for (;;) {
        QString name;
        // The count so far is the index of the next name: after three names the core is asked for
        // index 3, and an empty answer ends the list.
        memAPI()->MAPI_queryText(0, textKind, &name, nullptr, int(names.size()), 0, 0, 0);
        if (name.isEmpty())
            return names;
        names << name;
    }
}

void TransferDialog::showStatus(const QString& text)
{
    if (!text.isEmpty())
        m_group->setTitle(text);
}

void TransferDialog::stopTransfer()
{
    // The order matters: stop() reads the progress to choose between cancelling and merely
    // stopping, so clearing it first would make every stop look like one before any data.
    TransferForm::stopTransfer();
    transfer().clearProgress();
}

void TransferDialog::showIdleStatus()
{
    showStatus(m_texts.idle);
}
