/*
 * Gives a window its name and fixed size, fills its pop-ups once voice data is there, and keeps
 * its switches in step with compare mode.
 */
#include "addons/lfo/lfo_form.h"

#include "addons/common/forms/form_helpers.h"
#include "contracts/core_signatures.h"
#include "contracts/ivanto_voice_data.h"

LFOForm::LFOForm(const QMetaObject& formClass, QSize size)
{
    setObjectName(formClass.className());
    setFixedSize(size);
}

void LFOForm::connectMemAPI()
{
    IVantoVoiceData* data = voiceDataOf(memAPI());
    if (!data)
        return;
    initComboBoxesFromMemAPI();
    memAPI()->MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(OnEnterCompareMode(bool)));
    // Compare mode may already be on when the window connects, so the current state is applied
    // too.
    OnEnterCompareMode(data->compareMode());
}

void LFOForm::OnEnterCompareMode(bool compare)
{
    // A CPopup is a COnOffButton too.
    enableChildrenOfClass(this, memAPI(), "COnOffButton", !compare);
}

void LFOForm::initComboBoxesFromMemAPI()
{
    fillLabelsOfPopups(memAPI(), this);
    update();
}
