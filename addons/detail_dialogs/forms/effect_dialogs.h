#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

/// An effect's type, and sixteen rows whose names, ranges and use follow the type.
class EffectDialog : public DetailDialog {
    Q_OBJECT

public:
    struct Effect;

protected:
    EffectDialog(const QMetaObject& form, const Effect& effect);

    void connectMemAPI() override;

private:
    const QString m_typeAddress;
};

class InsertionEFA : public EffectDialog {
    Q_OBJECT

public:
    InsertionEFA();
};

class InsertionEFB : public EffectDialog {
    Q_OBJECT

public:
    InsertionEFB();
};

class Reverb : public EffectDialog {
    Q_OBJECT

public:
    Reverb();
};

class Chorus : public EffectDialog {
    Q_OBJECT

public:
    Chorus();
};
