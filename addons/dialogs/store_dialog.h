#pragma once

#include "addons/dialogs/dialog_form.h"

class IVantoVoiceData;
class QComboBox;
class QLineEdit;
class QTreeWidget;

/// Names the edited voice and stores it into a library bank of its own kind.
class StoreDialog : public DialogForm {
    Q_OBJECT

public:
    explicit StoreDialog(QWidget* parent);

    void execute() override;

private slots:
    void CancelButton_clicked() { reject(); }
    /// Stores the voice, and closes only when that has succeeded.
    void StoreButton_clicked();
    void MemBankComboBox_activated(int) { fillVoiceList(); }
    void OnEditVoiceNameChanged(const QString& name, int kind);

private:
    QWidget* makeFields();
    void makeVoiceList();
    void checkInputVoiceName(const QString& text);
    void fillBankList(const QString& originName);
    void fillVoiceList();
    short chosenBank() const;

    QLineEdit* m_name = nullptr;
    /// Each row holds its bank's number as data.
    QComboBox* m_banks = nullptr;
    QTreeWidget* m_voices = nullptr;

    IVantoVoiceData* m_data = nullptr;
    QString m_initialName;
    int m_voiceKind = 0;
    short m_originVoice = 0;
};
