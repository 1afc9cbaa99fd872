#pragma once

#include "addons/detail_dialogs/framework/detail_dialog.h"

#include <QTimer>

class CSimpleNotifier;

/// The native parameters of one model of expansion board.
///
/// All boards share their addresses, so a dialog must not stay open over a change of board. While it is
/// open it is therefore known to the core, through which the voice edit window replaces it. A restored
/// project may have no such window, so the dialog also follows the loaded voice's board by itself.
class NativeParameterDialog : public DetailDialog {
    Q_OBJECT

public:
    struct Board;

protected:
    NativeParameterDialog(const QMetaObject& form, const Board& board);

    void connectMemAPI() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void OnEditBufferLoaded(short bank, short voice);

private:
    void closeUnlessCurrent();

    const QString m_model;
    CSimpleNotifier* m_boardType = nullptr;
    QTimer m_boardCheck;
};

class XBD300KQ : public NativeParameterDialog {
    Q_OBJECT

public:
    XBD300KQ();
};

class XBD300KW : public NativeParameterDialog {
    Q_OBJECT

public:
    XBD300KW();
};

class XBD300KY : public NativeParameterDialog {
    Q_OBJECT

public:
    XBD300KY();
};

class XBD300KZ : public NativeParameterDialog {
    Q_OBJECT

public:
    XBD300KZ();
};

class XBD300KH : public NativeParameterDialog {
    Q_OBJECT

public:
    XBD300KH();
};

class XBD300KM : public NativeParameterDialog {
    Q_OBJECT

public:
    XBD300KM();
};

class XBD300KT : public NativeParameterDialog {
    Q_OBJECT

public:
    XBD300KT();
};
