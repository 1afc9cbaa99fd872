#pragma once

#include "contracts/add_on.h"
#include "platform/component/component.h"

#include <QDialog>
#include <QList>
#include <QVariant>

#include <functional>
#include <vector>

inline constexpr QUuid kScriptedAddOnId = Y_GUID("{7E57ADD0-0000-0000-0000-000000000001}");

/// An add-on whose editors a test describes, and which logs what the shell does with it.
class ScriptedAddOn : public TComponent<IGenericEditorPluginInterface> {
public:
    /// Adds the record of the next editor, for the test to amend before the page is activated.
    EditorInfo& add(std::uint16_t flags = EI_SingleInstance, const QString& menuPath = {});
    QStringList takeLog() { return std::exchange(log, {}); }

    HRESULT initialise(IMemAPI* memAPI, IClientServices* clientServices) override;
    HRESULT terminate() override { return E_UNEXPECTED; }
    HRESULT notifyUIState(UIState state) override;
    int editorCount(HRESULT*) override { return static_cast<int>(m_editors.size()); }
    EditorInfo* editorInfo(int index, HRESULT*) override;
    EditorInfo* menuEditorInfo(int index, HRESULT* result) override;
    HRESULT releaseEditorInfo(EditorInfo* info) override;
    QWidget* createEditor(int id, HRESULT*) override;
    IEditorExtensions* editorExtensions(QWidget* editor, HRESULT*) override;
    HRESULT editorOpened(QWidget*, int cookie) override;

    IMemAPI* core = nullptr;
    IClientServices* services = nullptr;
    QStringList log;
    int recordsOut = 0;
    int menuRecordsRead = 0;
    /// Runs before a window is made; false makes the editor a command without one.
    std::function<bool(int id)> onCreate;
    /// Runs in place of a dialog's event loop.
    std::function<void(QDialog&)> onRunModal;
    /// The editors whose windows sit inside a scroll view, as some add-ons' do.
    QList<int> inScrollView;

private:
    void finalRelease() override { log << "released"; }

    std::vector<EditorInfo> m_editors;
};

class ScriptedWindow : public QDialog, public IEditorExtensions {
public:
    ScriptedWindow(ScriptedAddOn& owner, int id);
    ~ScriptedWindow() override;

    HRESULT savePrivateData(QVariant& value) override;
    HRESULT restorePrivateData(const QVariant& value) override;
    HRESULT setMemAPI(IMemAPI* memAPI) override;
    HRESULT runModal() override;
    HRESULT addOn(IGenericEditorPluginInterface** out) override;

    IMemAPI* core = nullptr;
    QVariant privateData;

private:
    ScriptedAddOn& m_owner;
};
