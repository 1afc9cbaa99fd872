/*
 * Turns a detail dialog's requests for a list into editor commands for the shell. The constructor
 * ties each signal to a slot, and each slot picks a DialogsCommand and passes it to openEditor()
 * with the stored services.
 */
#include "addons/detail_dialogs/framework/slot_helper.h"

#include "addons/detail_dialogs/framework/detail_dialog.h"
#include "contracts/iclient_services.h"

DetailDialogsSlotHelper::DetailDialogsSlotHelper(const DetailDialog& dialog, IClientServices* services)
    : m_services(services)
{
    using Self = DetailDialogsSlotHelper;
    // The dialog is needed only here and is not kept; Qt drops the connections when either side is
    // destroyed.
    connect(&dialog, &DetailDialog::signalArpTypeSelect, this, &Self::slotArpTypeSelect);
    connect(&dialog, &DetailDialog::signalArpSFAssignTypeSelect, this, &Self::slotArpSFAssignTypeSelect);
    connect(&dialog, &DetailDialog::signalWaveTypeSelect, this, &Self::slotWaveTypeSelect);
    connect(&dialog, &DetailDialog::signalDrumWaveTypeSelect, this, &Self::slotDrumWaveTypeSelect);
    connect(&dialog, &DetailDialog::signalDrumVoiceSelect, this, &Self::slotDrumVoiceSelect);
}

void DetailDialogsSlotHelper::slotArpTypeSelect()
{
    openEditor(m_services, DialogsCommand::ArpSelect);
}

void DetailDialogsSlotHelper::slotArpSFAssignTypeSelect(int subFunction)
{
    // Sub-functions count from 1, offsets from 0.
    openEditor(m_services, nthEditor(DialogsCommand::ArpSubFunction, subFunction - 1));
}

// Element 0 stands for the plug-in voice's one element, whose list is its phrase list.
void DetailDialogsSlotHelper::slotWaveTypeSelect(int element)
{
    // Element 1 gives offset 0. A negative number, or one above kNormalElementEditorCount, opens
    // nothing.
    if (element == 0)
        openEditor(m_services, DialogsCommand::PhraseListPlugin);
    else if (element >= 1 && element <= kNormalElementEditorCount)
        openEditor(m_services, nthEditor(DialogsCommand::WaveListElement, element - 1));
}

void DetailDialogsSlotHelper::slotDrumWaveTypeSelect()
{
    openEditor(m_services, DialogsCommand::WaveListDrumKey);
}

void DetailDialogsSlotHelper::slotDrumVoiceSelect()
{
    openEditor(m_services, DialogsCommand::PartVoice);
}
