#pragma once

#include <QObject>

class DetailDialog;
class IClientServices;

/// Opens the lists of the dialogs add-on that a detail dialog asks for. A list is modal and writes the
/// choice to the core itself, so nothing comes back. GUI thread.
class DetailDialogsSlotHelper : public QObject {
    Q_OBJECT

public:
    /// Serves the dialog's signals. With null services nothing opens.
    DetailDialogsSlotHelper(const DetailDialog& dialog, IClientServices* services);

public slots:
    void slotArpTypeSelect();
    /// Sub-functions and elements count from 1.
    void slotArpSFAssignTypeSelect(int subFunction);
    void slotWaveTypeSelect(int element);
    void slotDrumWaveTypeSelect();
    void slotDrumVoiceSelect();

private:
    IClientServices* const m_services;
};
