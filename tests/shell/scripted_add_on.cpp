/*
 * Plays an add-on for the shell: it hands out copies of its editor records, makes plain dialogs as
 * editors, and notes what the shell asks of it in one log, which the windows share through their
 * owner. Tests steer it through onCreate, onRunModal and inScrollView.
 */
#include "tests/shell/scripted_add_on.h"

#include <QScrollArea>

EditorInfo& ScriptedAddOn::add(std::uint16_t flags, const QString& menuPath)
{
    // The reference lasts until the next add(), which may move the vector's elements.
    return m_editors.emplace_back(EditorInfo{.id = kScriptedAddOnId, .menuPath = menuPath, .flags = flags});
}

HRESULT ScriptedAddOn::initialise(IMemAPI* memAPI, IClientServices* clientServices)
{
    core = memAPI;
    services = clientServices;
    log << "initialise";
    return S_OK;
}

HRESULT ScriptedAddOn::notifyUIState(UIState state)
{
    log << QString("state %1").arg(int(state));
    return S_OK;
}

EditorInfo* ScriptedAddOn::editorInfo(int index, HRESULT*)
{
    if (index < 1 || index > editorCount(nullptr))
        return nullptr;
    ++recordsOut;
    // A copy that the shell has to give back through releaseEditorInfo(); ~ShellRig() expects
    // recordsOut to be 0 again. Indexes run from 1.
    return new EditorInfo(m_editors[index - 1]);
}

EditorInfo* ScriptedAddOn::menuEditorInfo(int index, HRESULT* result)
{
    ++menuRecordsRead;
    return editorInfo(index, result);
}

HRESULT ScriptedAddOn::releaseEditorInfo(EditorInfo* info)
{
    --recordsOut;
    delete info;
    return S_OK;
}

QWidget* ScriptedAddOn::createEditor(int id, HRESULT*)
{
    log << QString("create %1").arg(id);
    if (onCreate && !onCreate(id))
        return nullptr;
    auto* window = new ScriptedWindow(*this, id);
    if (!inScrollView.contains(id))
        return window;
    auto* view = new QScrollArea;
    view->setWindowTitle(window->windowTitle());
    view->setAttribute(Qt::WA_DeleteOnClose);
    // The view takes ownership, so the dialog is deleted along with it. It has the dialog's title
    // because ShellRig::openWindows() reads the outermost widget.
    view->setWidget(window);
    return view;
}

IEditorExtensions* ScriptedAddOn::editorExtensions(QWidget* editor, HRESULT*)
{
    if (const auto* view = qobject_cast<QScrollArea*>(editor))
        editor = view->widget();
    return dynamic_cast<IEditorExtensions*>(editor);
}

HRESULT ScriptedAddOn::editorOpened(QWidget*, int cookie)
{
    log << QString("opened %1").arg(cookie);
    return E_NOTIMPL;
}

ScriptedWindow::ScriptedWindow(ScriptedAddOn& owner, int id) : m_owner(owner)
{
    setWindowTitle(QString("Editor %1").arg(id));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(240, 120);
}

ScriptedWindow::~ScriptedWindow()
{
    // The owner must outlive its windows for this.
    m_owner.log << "deleted " + windowTitle();
}

HRESULT ScriptedWindow::savePrivateData(QVariant& value)
{
    value = privateData;
    return S_OK;
}

HRESULT ScriptedWindow::restorePrivateData(const QVariant& value)
{
    privateData = value;
    return S_OK;
}

HRESULT ScriptedWindow::setMemAPI(IMemAPI* memAPI)
{
    core = memAPI;
    return S_OK;
}

HRESULT ScriptedWindow::runModal()
{
    // Closing the dialog inside onRunModal must not delete it, as it is still in use here.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_owner.log << "run " + windowTitle();
    if (m_owner.onRunModal)
        m_owner.onRunModal(*this);
    return S_OK;
}

HRESULT ScriptedWindow::addOn(IGenericEditorPluginInterface** out)
{
    *out = &m_owner;
    return S_OK;
}
