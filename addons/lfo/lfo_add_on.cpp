/*
 * Offers four LFO windows to the shell. editorTable() gives a record for each form, whose factory
 * wraps the form in CommonLFOIEditorExtensions. When a core is attached, the wrapper binds the
 * form's controls and then connects it; it also carries out a form's request to open the user LFO
 * window.
 */
#include "addons/common/framework/editor_extensions.h"
#include "addons/common/framework/texts.h"
#include "addons/lfo/ctrl_set_com_lfo.h"
#include "addons/lfo/ctrl_set_windows.h"
#include "addons/lfo/user_lfo.h"
#include "platform/memapi/imem_api.h"

#include <QAbstractScrollArea>

namespace {

/// Any of the four forms as the shell sees it.
template <class Form>
class CommonLFOIEditorExtensions : public WindowExtensions<Form> {
public:
    explicit CommonLFOIEditorExtensions(AddOn& owner) : WindowExtensions<Form>(owner) {}

protected:
    void coreAttached() override
    {
        // Binding comes first because connectMemAPI() fills the pop-ups from the parameters they
        // are bound to. That call is virtual, so userLFO runs its own version.
        this->core()->MAPI_rebindProxies(this, 0);
        this->connectMemAPI();
    }

    void openUserLFOEditor() override { this->openEditor(LFOEditor::UserLFO); }
};

/// Offers the controller-set windows, which the voice edit window opens, and the user LFO's.
class LFOAddOn : public AddOn {
public:
    /// A window inside a scroll view is the first child of its viewport.
    IEditorExtensions* editorExtensions(QWidget* editor, HRESULT* result) override
    {
        if (auto* scrollView = qobject_cast<QAbstractScrollArea*>(editor)) {
            const QObjectList& children = scrollView->viewport()->children();
            // An empty viewport, or a first child that is no widget, gives null, which is passed
            // on to the base class.
            editor = children.isEmpty() ? nullptr : qobject_cast<QWidget*>(children.first());
        }
        return AddOn::editorExtensions(editor, result);
    }

protected:
    EditorTable editorTable() override
    {
        return {record<CtrlSet_ComLFO>(LFOEditor::CommonLFO, translated("Common LFO")),
                record<Drum_CtrlSet>(LFOEditor::DrumControlSet, translated("Drum Control Set")),
                record<Plugin_CtrlSet>(LFOEditor::PluginControlSet, translated("Plugin Control Set")),
                record<userLFO>(LFOEditor::UserLFO, translated("User LFO"))};
    }

private:
    template <class Form>
    EditorRecord record(LFOEditor editor, const QString& caption)
    {
        EditorInfo info = editorEntry(caption, EI_SingleInstance | EI_KeepOnClose);
        info.sortGroup = 0;
        info.sortOrder = 0;
        // The factory keeps a pointer to the add-on, which must therefore outlive the record.
        return {editor, info, [this](int) { return new CommonLFOIEditorExtensions<Form>(*this); }};
    }
};

} // namespace

VANTO_EXPORT_ADD_ON(LFOAddOn)
