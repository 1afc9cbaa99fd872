#include "addons/dialogs/store_dialog.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/common/framework/core_link.h"
#include "addons/common/framework/texts.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <array>

namespace {

constexpr int kMaxNameLength = 10;
constexpr int kMaxBanks = 20;
/// Banks of one kind of voice have names that start alike for this many characters.
constexpr int kKindPrefixLength = 4;
constexpr QChar kYenSign(0xA5);

} // namespace

StoreDialog::StoreDialog(QWidget* parent) : DialogForm("StoreDialog", tr("Store Voice"), parent)
{
    makeFields()->setGeometry(11, 1, 270, 70);
    makeVoiceList();
    m_voices->setGeometry(10, 80, 271, 240);
    auto* store = make<QPushButton>("StoreButton", tr("Store"));
    auto* cancel = make<QPushButton>("CancelButton", tr("Cancel"));
    store->setDefault(true);
    connect(store, &QPushButton::clicked, this, &StoreDialog::StoreButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &StoreDialog::CancelButton_clicked);
    store->setGeometry(80, 330, 101, 31);
    cancel->setGeometry(190, 330, 101, 31);
    // The keys start at the bank and go to Store and Cancel; the name and the list follow.
    const std::array<QWidget*, 5> keyOrder{m_banks, store, cancel, m_name, m_voices};
    for (std::size_t next = 1; next < keyOrder.size(); ++next)
        setTabOrder(keyOrder[next - 1], keyOrder[next]);
    // It opens with the keys in the name, though: a name typed at once in the bank list would pick another
    // bank by its letters, and Store would overwrite a voice there.
    m_name->setFocus();
    resize(294, 373);
}

QWidget* StoreDialog::makeFields()
{
    auto* group = make<QGroupBox>("groupBox1");

    m_name = make<QLineEdit>("cVoiceNameEdit");
    m_name->setAccessibleName(tr("Voice Name"));
    m_name->setMaxLength(kMaxNameLength);
    connect(m_name, &QLineEdit::textChanged, this, &StoreDialog::checkInputVoiceName);

    m_banks = make<QComboBox>("MemBankComboBox");
    m_banks->setAccessibleName(tr("Memory Bank"));
    m_banks->setMaxCount(kMaxBanks);
    m_banks->setMaxVisibleItems(kMaxBanks);
    connect(m_banks, &QComboBox::activated, this, &StoreDialog::MemBankComboBox_activated);

    for (QWidget* field : std::initializer_list<QWidget*>{m_name, m_banks})
        field->setParent(group);
    m_name->setGeometry(80, 10, 180, 20);
    m_banks->setGeometry(80, 40, 180, 20);
    auto* nameLabel = make<QLabel>("VoiceNameLabel", tr("Voice Name:"));
    auto* bankLabel = make<QLabel>("MemoryBankLabel", tr("Memory Bank:"));
    nameLabel->setParent(group);
    bankLabel->setParent(group);
    nameLabel->setGeometry(11, 10, 70, 21);
    bankLabel->setGeometry(6, 40, 73, 20); // a little wider than drawn, so that its colon shows
    nameLabel->setBuddy(m_name);
    bankLabel->setBuddy(m_banks);
    return group;
}

void StoreDialog::makeVoiceList()
{
    m_voices = make<QTreeWidget>("cVoiceList");
    m_voices->setAccessibleName(tr("Voice to replace"));
    m_voices->setHeaderLabels({tr("No."), tr("Voice Name")});
    m_voices->setRootIsDecorated(false);
    m_voices->setAllColumnsShowFocus(true);
    m_voices->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void StoreDialog::execute()
{
    m_data = voiceDataOf(memAPI());
    if (!m_data)
        return;

    short originBank = 0;
    bool notStored = false;
    QString kindName;
    m_data->getEditBufferVoice(originBank, m_originVoice, notStored);
    m_data->getEditVoiceType(m_voiceKind, kindName);

    m_data->ObserveEditVoiceName();
    m_name->setText(withoutPadding(m_data->getEditVoiceName()));
    m_initialName = m_name->text();
    const CoreConnection nameChanges(*memAPI(), CoreSignal::kEditVoiceNameChanged, this,
                                     SLOT(OnEditVoiceNameChanged(QString, int)));

    fillBankList(m_data->bankName(originBank));
    fillVoiceList();
    exec();
}

void StoreDialog::StoreButton_clicked()
{
    const QList<QTreeWidgetItem*> selection = m_voices->selectedItems();
    if (selection.isEmpty())
        return;

    QString name = m_name->text();
    if (!isAsciiOnly(name)) {
        m_name->setText(m_initialName);
        showMessage(this, QMessageBox::Warning, translated("Use the ASCII characters only"));
        return;
    }

    renameEditVoice(*m_data, name.trimmed().isEmpty() ? "Untitled" : name, m_voiceKind);
    if (m_data->storeEditBuffer(chosenBank(), short(m_voices->indexOfTopLevelItem(selection.first()))))
        DialogForm::accept();
    else
        showMessage(this, QMessageBox::Warning, translated("Error storing voice"));
}

void StoreDialog::OnEditVoiceNameChanged(const QString& name, int kind)
{
    // A full refresh reports the names of the other kinds of voice as well.
    if (kind == m_voiceKind)
        m_name->setText(withoutPadding(name));
}

void StoreDialog::checkInputVoiceName(const QString& text)
{
    if (!text.contains(kYenSign))
        return;
    const int cursor = m_name->cursorPosition();
    m_name->setText(QString(text).replace(kYenSign, '\\'));
    m_name->setCursorPosition(cursor);
}

void StoreDialog::fillBankList(const QString& originName)
{
    const QString kind = originName.left(kKindPrefixLength);
    for (short bank = 0;; ++bank) {
        const QString name = m_data->bankName(bank);
        if (name.isEmpty())
            break;
        if (m_data->isBankEditable(bank) && name.contains(kind) && !name.contains("Current"))
            m_banks->addItem(name, int(bank));
    }
    if (const int origin = m_banks->findText(originName); origin >= 0)
        m_banks->setCurrentIndex(origin);
}

void StoreDialog::fillVoiceList()
{
    m_voices->clear();
    if (m_banks->currentIndex() < 0)
        return;

    // Every voice of the bank, one without a name as well, as the library lists them: the voices after a
    // nameless one are places to store into too. Past the bank's last voice even the row's texts are empty.
    const short bank = chosenBank();
    for (short voice = 0; !m_data->voiceName(bank, voice).isEmpty(); ++voice) {
        QString category;
        const QString name = m_data->voiceNameCategory(bank, voice, category);
        m_voices->addTopLevelItem(new QTreeWidgetItem({QString("%1").arg(voice + 1, 3), name}));
    }
    m_voices->setCurrentItem(m_voices->topLevelItem(m_originVoice));
}

short StoreDialog::chosenBank() const
{
    return short(m_banks->currentData().toInt());
}
