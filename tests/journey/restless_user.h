#pragma once

#include "tests/support/dice.h"
#include "tests/support/editor_rig.h"

#include <QTimer>

/// Works an editor's controls, menus and dialogs at random, and leaves no dialog open. The rig and the dice
/// must outlive it.
class RestlessUser : public QObject {
public:
    RestlessUser(EditorRig& rig, Dice& dice);
    ~RestlessUser() override;

    /// Uses any visible control of the window, with mouse or keys.
    void useAnyControl(QWidget& window);
    void useAnyMenuItem();

    /// A patient user lets a transmit run to its end, and cancels every other dialog.
    void setPatient(bool patient) { m_patient = patient; }
    /// Called now and then while a dialog is open.
    std::function<void()> interruption;

private:
    void drag(QWidget& control);
    void answer(QDialog& dialog);
    void chooseFile(QDialog& dialog);
    void leavePopup();

    EditorRig& m_rig;
    Dice& m_dice;
    QTimer m_popupTimer;
    bool m_patient = false;
    int m_openDialogs = 0;
};
