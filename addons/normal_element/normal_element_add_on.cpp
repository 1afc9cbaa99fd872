#include "addons/common/framework/dial_mode.h"
#include "addons/common/framework/editor_extensions.h"
#include "addons/normal_element/normal_element.h"

namespace {

/// An element window as the shell sees it. It opens the dialogs that the form asks for.
class NormalElementIEditorExtensions : public WindowExtensions<NormalElement> {
public:
    NormalElementIEditorExtensions(AddOn& owner, int element) : WindowExtensions(owner)
    {
        setElement(element);
        connect(this, &NormalElement::openWaveSelect, this,
                &NormalElementIEditorExtensions::OnOpenWaveSelect);
    }

    /// Opens the element's detail dialog.
    void detailButtonClicked() override { openEditor(nthEditor(DetailEditor::Element1, element() - 1)); }

    /// Opens the wave list of element 1 to 4. A window without an element has no wave to choose, and the
    /// number before the first wave list is another dialog's.
    void OnOpenWaveSelect(int element)
    {
        if (element >= 1 && element <= kNormalElementEditorCount)
            openEditor(nthEditor(DialogsCommand::WaveListElement, element - 1));
    }

protected:
    void coreAttached() override { connectMemAPI(); }
};

/// Offers a window for each element of a normal voice. They have no menu items: the voice window opens them.
class NormalElementAddOn : public AddOn {
public:
    HRESULT initialise(IMemAPI* core, IClientServices* services) override
    {
        applySavedDialMode();
        return AddOn::initialise(core, services);
    }

    /// A number outside 1 to 4 still gives a window, one without an element, which binds to nothing.
    QWidget* createEditor(int id, HRESULT* result) override
    {
        if (id >= 1 && id <= kNormalElementEditorCount)
            return AddOn::createEditor(id, result);
        if (result)
            *result = S_OK;
        return new NormalElementIEditorExtensions(*this, id);
    }

protected:
    EditorTable editorTable() override
    {
        return {{NormalElementEditor::Element1, editorEntry("Normal Element Editor", EI_SingleInstance),
                 [this](int offset) { return new NormalElementIEditorExtensions(*this, offset + 1); },
                 kNormalElementEditorCount}};
    }
};

} // namespace

VANTO_EXPORT_ADD_ON(NormalElementAddOn)
