#include "addons/dialogs/transfer/transfer_form.h"

#include "platform/memapi/imem_api.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr QSize kButtonSize(101, 31);
constexpr int kBarHeight = 26;
constexpr int kVisibleTypes = 20;

} // namespace

TransferForm::TransferForm(const char* objectName, const QString& caption, const char* barName,
                           QWidget* parent)
    : DialogForm(objectName, caption, parent), m_progressBar(make<QProgressBar>(barName))
{
    m_progressBar->setAccessibleName(tr("Progress"));
    m_progressBar->setFixedHeight(kBarHeight);
}

QLayout* TransferForm::makeStartStopRow()
{
    m_startButton = make<QPushButton>("StartButton", tr("Start"));
    m_stopButton = make<QPushButton>("StopButton", tr("Stop"));
    connect(m_startButton, &QPushButton::clicked, this, &TransferForm::StartTransfer);
    connect(m_stopButton, &QPushButton::clicked, this, &TransferForm::stopTransfer);

    auto* row = new QHBoxLayout;
    for (QPushButton* button : {m_startButton, m_stopButton}) {
        button->setMinimumSize(kButtonSize);
        row->addWidget(button, 0, Qt::AlignCenter);
    }
    m_stopButton->hide();
    return row;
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
    m_startButton->setVisible(!running);
    m_stopButton->setVisible(running);
    (running ? m_stopButton : m_startButton)->setFocus();
}

TransferDialog::TransferDialog(const QByteArray& prefix, const Texts& texts, QWidget* parent)
    : TransferForm(QByteArray(prefix + "Dialog"), texts.idle, QByteArray(prefix + "ProgressBar"), parent),
      m_texts(texts)
{
    m_types = make<QComboBox>(prefix + "TypeComboBox");
    m_types->setAccessibleName(texts.typeLabel);
    m_types->setMaxVisibleItems(kVisibleTypes);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(make<QLabel>(prefix + "TypeLabel", texts.typeLabel));
    typeRow->addWidget(m_types, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(typeRow);

    m_group = make<QGroupBox>("GroupBox", texts.idle);
    m_group->setAlignment(Qt::AlignHCenter);
    auto* groupLayout = new QVBoxLayout(m_group);
    groupLayout->addWidget(progressBar());
    groupLayout->addLayout(makeStartStopRow());
    layout->addWidget(m_group);

    m_closeButton = make<QPushButton>("CloseButton", tr("Close"));
    m_closeButton->setMinimumSize(kButtonSize);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);
}

void TransferDialog::reject()
{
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
    fixSize(313, 212);
}

QStringList TransferDialog::typeNames(int textKind) const
{
    QStringList names;
    for (;;) {
        QString name;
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
    TransferForm::stopTransfer();
    transfer().clearProgress();
}

void TransferDialog::showIdleStatus()
{
    showStatus(m_texts.idle);
}
