/*
 * Builds an add-on that reports no editors and keeps the two interface pointers passed to it at
 * initialisation. One exported function makes the add-on, the other hands out the stored pointers;
 * they meet in a single variable, so a reader needs no pointer to the add-on.
 */
#include "tests/support/probe_add_on.h"

#include "contracts/add_on.h"
#include "platform/component/component.h"

namespace {

ProbeFindings findings;

class ProbeAddOn : public TComponent<IGenericEditorPluginInterface> {
public:
    HRESULT initialise(IMemAPI* core, IClientServices* services) override
    {
        findings = {core, services};
        return S_OK;
    }

    HRESULT terminate() override { return S_OK; }
    HRESULT notifyUIState(UIState) override { return S_OK; }
    int editorCount(HRESULT*) override { return 0; }
    EditorInfo* editorInfo(int, HRESULT*) override { return nullptr; }
    EditorInfo* menuEditorInfo(int, HRESULT*) override { return nullptr; }
    HRESULT releaseEditorInfo(EditorInfo*) override { return E_FAIL; }
    QWidget* createEditor(int, HRESULT*) override { return nullptr; }
    IEditorExtensions* editorExtensions(QWidget*, HRESULT*) override { return nullptr; }
    HRESULT editorOpened(QWidget*, int) override { return E_NOTIMPL; }
};

} // namespace

extern "C" VANTO_EXPORT IGenericEditorPluginInterface* vanto_zephqz_vce_factory()
{
    return new ProbeAddOn;
}

extern "C" VANTO_EXPORT const ProbeFindings* vanto_probe_findings()
{
    // Both pointers are null until initialise has run. The address itself stays valid throughout.
    return &findings;
}
