#pragma once

#include "addons/common/framework/add_on.h"
#include "contracts/iclient_services.h"

#include <QWidget>

#include <utility>

/// The side of an editor window that faces the shell. GUI thread. The add-on outlives its windows.
class EditorExtensions : public IEditorExtensions {
public:
    HRESULT savePrivateData(QVariant&) override { return S_OK; }
    HRESULT restorePrivateData(const QVariant&) override { return S_OK; }
    HRESULT runModal() override { return E_NOTIMPL; }

    HRESULT setMemAPI(IMemAPI* core) override
    {
        if (std::exchange(m_core, core) != core && core)
            coreAttached();
        return S_OK;
    }

    HRESULT addOn(IGenericEditorPluginInterface** out) override
    {
        if (!out)
            return E_FAIL;
        *out = &m_owner;
        return S_OK;
    }

protected:
    explicit EditorExtensions(AddOn& owner) : m_owner(owner) {}

    /// Null until the shell has attached it.
    IMemAPI* core() const { return m_core; }
    IClientServices* services() const { return m_owner.services(); }

    /// Opens an editor of any add-on. A dialog has closed again by the time this returns.
    QWidget* openEditor(const EditorRef& editor) const { return ::openEditor(services(), editor); }

    /// The place to bind the window's widgets and connect it to the core. Runs once for each core.
    virtual void coreAttached() {}

private:
    AddOn& m_owner;
    IMemAPI* m_core = nullptr;
};

/// Joins a form with the shell. The form knows neither shell nor add-on: it declares
/// `virtual IMemAPI* memAPI() const`, which is answered here. Further arguments go to its constructor.
template <class Form>
class FormExtensions : public Form, public EditorExtensions {
public:
    template <class... Arguments>
    explicit FormExtensions(AddOn& owner, Arguments&&... arguments)
        : Form(std::forward<Arguments>(arguments)...), EditorExtensions(owner)
    {}

    IMemAPI* memAPI() const override { return core(); }
};

/// A form as a window of the workspace. Closing deletes it, unless its record says EI_KeepOnClose.
template <class Form>
class WindowExtensions : public FormExtensions<Form> {
public:
    template <class... Arguments>
    explicit WindowExtensions(AddOn& owner, Arguments&&... arguments)
        : FormExtensions<Form>(owner, std::forward<Arguments>(arguments)...)
    {
        this->setAttribute(Qt::WA_DeleteOnClose);
    }
};

/// A QDialog as an EI_Dialog editor. The shell runs the form's `execute()` and then deletes it.
template <class Form>
class ModalExtensions : public FormExtensions<Form> {
public:
    template <class... Arguments>
    explicit ModalExtensions(AddOn& owner, Arguments&&... arguments)
        : FormExtensions<Form>(owner, std::forward<Arguments>(arguments)...)
    {
        this->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        this->setModal(true);
    }

    HRESULT runModal() override
    {
        this->execute();
        return S_OK;
    }
};
