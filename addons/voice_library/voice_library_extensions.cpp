/*
 * Links the library window to the voice editor, the store dialog and the module. Requests to open
 * or hear a voice arrive as signals of the base form, changes of the active window from the
 * workspace, which must exist before construction. Sends are deferred through m_monitoring, so a
 * later event can still cancel one.
 */
#include "addons/voice_library/voice_library_extensions.h"

#include "addons/common/framework/store_question.h"
#include "addons/common/framework/toolbar_names.h"
#include "addons/voice_library/import_dialog.h"
#include "addons/voice_library/voice_library_add_on.h"
#include "platform/appserver/workspace.h"

#include <QPointer>
#include <QToolBar>
#include <QToolButton>

VoiceLibraryIEditorExtensions::VoiceLibraryIEditorExtensions(VoiceLibraryAddOn& owner)
    : WindowExtensions(owner, owner), m_menus(*this, owner)
{
    using Self = VoiceLibraryIEditorExtensions;
    connect(this, &VoiceLibrary::OpenVoiceEditor, this, &Self::OnOpenVoiceEditor);
    connect(this, &VoiceLibrary::MonitorVoice, this, &Self::OnMonitorVoice);
    m_activations = connect(owner.workspace(), &CWorkspace::windowActivated, this, &Self::OnWindowChanged);
}

VoiceLibraryIEditorExtensions::~VoiceLibraryIEditorExtensions()
{
    // Qt itself would drop this connection only in ~QObject(), after m_monitoring, which the slot
    // uses, is gone.
    disconnect(m_activations);
}

void VoiceLibraryIEditorExtensions::coreAttached()
{
    connectMemAPI();
    // The add-on calls this again once windows are reopened, so it must bear repetition.
    connectMenus();
}

void VoiceLibraryIEditorExtensions::toggleMonitorMode()
{
    IVantoVoiceData* data = voiceData();
    if (!data)
        return;
    data->setMonitorMode(!data->monitorMode());
    // Read back from the core, so the button shows the mode actually in force.
    if (auto* button = toolbar() ? toolbar()->findChild<QToolButton*>(ToolbarName::kMonitorButton) : nullptr)
        button->setChecked(data->monitorMode());
}

void VoiceLibraryIEditorExtensions::OnOpenVoiceEditor(int bank, int voice)
{
    // A click that is still waiting to be heard would replace the voice that is sent now.
    m_monitoring.cancel();
    if (!voiceData() || !mayReplaceEditBuffer())
        return;
    const QPointer<QWidget> alive(this);
    voiceData()->initPluginBoardData();
    voiceData()->loadToEditBuffer(short(bank), short(voice), true);
    // The monitor run of the load may have taken this window with it.
    if (alive)
        openEditor(VoiceEditEditor::VoiceEdit);
}

bool VoiceLibraryIEditorExtensions::mayReplaceEditBuffer()
{
    // The member hides the free function of the same name, hence the leading colons.
    return ::mayReplaceEditBuffer(
        this, [this] { return voiceData(); }, [this] { OnLaunchStoreDialog(); });
}

void VoiceLibraryIEditorExtensions::OnLaunchStoreDialog()
{
    openEditor(DialogsCommand::Store);
}

void VoiceLibraryIEditorExtensions::OnMonitorVoice(int bank, int voice)
{
    // The mode gates clicks only; OnWindowChanged() requests the edit buffer regardless.
    if (voiceData() && voiceData()->monitorMode())
        requestMonitor(bank, voice);
}

void VoiceLibraryIEditorExtensions::OnWindowChanged(QWidget* window)
{
    // Editors send single parameters, which make sense only while the module holds the edited voice.
    if (window && window != this && !qobject_cast<ImportDialog*>(window))
        requestMonitor(IVantoVoiceData::kMonitorEditBuffer, 0);
    else
        m_monitoring.cancel();
}

void VoiceLibraryIEditorExtensions::requestMonitor(int bank, int voice)
{
    // Without force, the voice sent last is skipped, so switching between two editors does not
    // resend the edit buffer.
    m_monitoring.start([this, bank, voice] { libraryAddOn().monitorVoice(bank, voice, nullptr, false); });
}
