#pragma once

#include "addons/dialogs/dialog_form.h"

/// A static layout for choosing a voice by bank, sub-bank and program. It reads and writes nothing.
class VoiceListCategory : public DialogForm {
    Q_OBJECT

public:
    explicit VoiceListCategory(QWidget* parent);

private:
    QLayout* makeColumn(const char* labelName, const QString& heading, const char* listName,
                        const QStringList& rows);
};
