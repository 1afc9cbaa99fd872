#pragma once

#include "contracts/add_on.h"
#include "contracts/editors.h"
#include "platform/component/component.h"

#include <functional>
#include <new>
#include <optional>
#include <vector>

/// One row of an add-on's table: an editor, or a run of editors that share a description.
struct EditorRecord {
    /// Builds the window, or carries out a command and answers null. `offset` counts from `first`.
    using Factory = std::function<QWidget*(int offset)>;

    EditorRef first;
    /// The add-on's identifier is filled in from `first`.
    EditorInfo info;
    Factory create;
    int count = 1;
};

using EditorTable = std::vector<EditorRecord>;

/// The description of an editor without a menu item.
EditorInfo editorEntry(const QString& caption, int flags);
/// The description of an editor with one.
EditorInfo menuEntry(const MenuItemSpec& item, int flags);

/// The base of every add-on object: it answers the shell from the add-on's table of editors.
/// The shell owns it and calls it on the GUI thread. It keeps none of the windows it creates.
class AddOn : public TComponent<IGenericEditorPluginInterface> {
public:
    /// Null before initialise().
    IMemAPI* core() const { return m_core; }
    IClientServices* services() const { return m_services; }

    HRESULT initialise(IMemAPI* core, IClientServices* services) override;
    HRESULT terminate() override { return S_OK; }
    HRESULT notifyUIState(UIState) override { return S_OK; }
    int editorCount(HRESULT* result) override;
    EditorInfo* editorInfo(int index, HRESULT* result) override;
    EditorInfo* menuEditorInfo(int index, HRESULT* result) override { return editorInfo(index, result); }
    HRESULT releaseEditorInfo(EditorInfo* info) override;
    QWidget* createEditor(int id, HRESULT* result) override;
    IEditorExtensions* editorExtensions(QWidget* editor, HRESULT* result) override;
    HRESULT editorOpened(QWidget*, int) override { return E_NOTIMPL; }

protected:
    /// `unknownEditor` is the result of asking for the description of an editor that is not in the table.
    explicit AddOn(HRESULT unknownEditor = E_FAIL);
    ~AddOn() override;

    /// Asked again whenever the application's translations change, since the translator is loaded only
    /// after the add-on is.
    virtual EditorTable editorTable() = 0;

private:
    const EditorTable& table();
    const EditorRecord* findRecord(int index);

    const HRESULT m_unknownEditor;
    std::optional<EditorTable> m_table;
    /// Those of the application when the table was made.
    int m_languageChanges = -1;
    IMemAPI* m_core = nullptr;
    IClientServices* m_services = nullptr;
};

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a type
/// Defines the function by which the shell recognises a library as an add-on. Once per library.
#define VANTO_EXPORT_ADD_ON(Class)                                                                           \
    extern "C" VANTO_EXPORT IGenericEditorPluginInterface* vanto_zephqz_vce_factory()                        \
    {                                                                                                        \
        return new (std::nothrow) Class;                                                                     \
    }
// NOLINTEND(bugprone-macro-parentheses)
