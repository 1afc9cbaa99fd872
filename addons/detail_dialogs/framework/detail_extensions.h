#pragma once

#include "addons/common/framework/editor_extensions.h"
#include "addons/detail_dialogs/framework/population_helper.h"
#include "addons/detail_dialogs/framework/slot_helper.h"

/// A DetailDialog as the shell sees it, for one kind of voice. The workspace owns it. GUI thread.
template <class Form>
class DetailDialogsIEditorExtensions : public WindowExtensions<Form> {
public:
    DetailDialogsIEditorExtensions(AddOn& owner, VoiceKind kind, const QString& name)
        : WindowExtensions<Form>(owner), m_slotHelper(*this, owner.services()),
          m_populationHelper(*this, kind)
    {
        this->setObjectName(name);
    }

    HRESULT runModal() override
    {
        this->execute();
        return S_OK;
    }

protected:
    void coreAttached() override
    {
        m_populationHelper.attach(*this->core());
        this->connectMemAPI();
    }

private:
    DetailDialogsSlotHelper m_slotHelper;
    DetailDialogsPopulationHelper m_populationHelper;
};
