/*
 * Keeps the document's flags, the monitor voice and the drum key, and passes the other requests to
 * the edit buffer, the voice name, the native dialogs or the memory front. Changes usually run in
 * one order: the front or a collaborator does the work, then the proxies are refreshed and flags
 * and signals follow. Refreshes and dirty marks may come from other threads, so their flags are
 * atomic and a refresh is posted to the GUI thread. The monitor voice has no such protection and
 * belongs to the GUI thread.
 */
#include "core/api/voice/voice_data_object.h"

#include "contracts/add_on.h"
#include "core/api/vanto_imem_api.h"
#include "platform/appserver/app_server.h"
#include "platform/appserver/workspace.h"
#include "platform/utilities/utilities.h"

VantoIMemAPIQObject::VantoIMemAPIQObject(VantoIMemAPI& server)
    : m_server(server), m_transfer(server.apiMutex(), server.memory(), server)
{
    connectTransfer();
    memory()->connectSurfaceWindowSignal(this, SLOT(internalOpenGuiWindow(int, int, int)));
    connect(&m_editVoiceName, &EditVoiceName::changed, this, &VantoIMemAPIQObject::editVoiceNameChanged);
}

VantoIMemAPIQObject::~VantoIMemAPIQObject() = default;

LockedMemory VantoIMemAPIQObject::memory() const
{
    return m_server.lockedMemory();
}

QWidget* VantoIMemAPIQObject::mainWidget() const
{
    return NS_Utilities::mainThreadRunning() ? m_server.MAPI_workspace() : nullptr;
}

QWidget* VantoIMemAPIQObject::topLevelWidget() const
{
    const QWidget* workspace = mainWidget();
    return workspace ? workspace->window() : nullptr;
}

void VantoIMemAPIQObject::NotifyAll()
{
    if (NS_Utilities::mainThreadRunning()) {
        // A direct refresh leaves m_refreshPosted alone, so one posted earlier still runs
        // afterwards.
        m_server.refreshAllProxies();
    } else if (!m_refreshPosted.exchange(true)) {
        CAppServer::post(this, [this] {
            // Cleared before the refresh, so that a change made while it runs posts another one.
            // Clearing it afterwards would lose that request.
            m_refreshPosted = false;
            NotifyAll();
        });
    }
}

void VantoIMemAPIQObject::uiEvent(unsigned state)
{
    // The pending mark is set when a recall comes before the toolbar exists; the closing is made
    // up for here.
    if (state == static_cast<unsigned>(UIState::WindowsReopened) && m_editBuffer.closeEditorsPending())
        CloseUnwantedEditorWindows();
}

void VantoIMemAPIQObject::dirty(bool bDirty)
{
    // Counts marks, not changes: two calls with true in a row add 2 but announce at most one
    // change.
    if (bDirty)
        ++m_editCount;
    // The exchange sets the flag and fetches the old value in one step, so of two threads setting
    // the same value just one sees a change.
    if (m_editBufferDirty.exchange(bDirty) != bDirty && NS_Utilities::mainThreadRunning())
        emit onDirty(bDirty);
}

bool VantoIMemAPIQObject::setMonitorVoice(int bank, int voice, ImportFile file, bool force)
{
    MonitorVoice wanted{bank, voice, file};
    // Only a voice of the library gets the counter; for an import file or a negative bank it stays
    // 0 and plays no part in the comparison. Bank 2, voice 5 asked for again at count 7 is the
    // same voice and gives false; once the count is 8 it differs and gives true.
    if (const LockedMemory memory = this->memory(); bank >= 0 && !file && memory->isLoaded())
        wanted.storedVoicesChanges = memory->controller()->storedVoicesChanges();
    if (!force && wanted == m_monitorVoice)
        return false;
    m_monitorVoice = wanted;
    // Choosing no voice is remembered as well, but gives false because there is nothing to send.
    return bank != kNoMonitorVoice;
}

void VantoIMemAPIQObject::editBufferReplaced()
{
    // Forgets the voice only if it came from the edit buffer; a library or import voice stays
    // remembered.
    if (m_monitorVoice.bank == kMonitorEditBuffer)
        m_monitorVoice = {};
}

void VantoIMemAPIQObject::getMonitorVoice(int& bank, int& voice, ImportFile& file)
{
    bank = m_monitorVoice.bank;
    voice = m_monitorVoice.voice;
    file = m_monitorVoice.file;
}

void VantoIMemAPIQObject::setCurrDrumKeyChannel(int key)
{
    m_drumKey = key;
    emit signalDrumKeyNoteChange(key);
}

bool VantoIMemAPIQObject::loadToEditBuffer(short bank, short voice, bool send)
{
    return m_editBuffer.load(bank, voice, send);
}

void VantoIMemAPIQObject::setVoiceLibraryDirty(bool value)
{
    m_libraryDirty = value;
    if (value)
        setModified(true);
}

bool VantoIMemAPIQObject::storeEditBuffer(short bank, short voice)
{
    if (!memory()->storeEditBuffer(bank, voice))
        return false;
    NotifyAll();
    m_editBufferDirty = false; // announced by voiceStored, not by onDirty
    // Both flags are set before voiceStored goes out, so its receivers already read a clean edit
    // buffer and a changed library.
    setVoiceLibraryDirty(true);
    emit voiceStored(bank, voice);
    return true;
}

void VantoIMemAPIQObject::getEditBufferVoice(short& bank, short& voice, bool& notStored)
{
    const EditBufferVoice origin = m_editBuffer.origin();
    bank = static_cast<short>(origin.category);
    voice = static_cast<short>(origin.voice);
    notStored = origin.source != EditBufferVoice::Source::StoredVoice;
}

void VantoIMemAPIQObject::getEditVoiceType(int& kind, QString& text)
{
    const QString bank = memory()->bankName(m_editBuffer.origin().category);
    // The kind is read from the bank's name, with "Norm" tested first. A name with neither text,
    // even an empty one, counts as a plugin voice. The number also picks the text below, so the
    // kinds must stay 0, 1 and 2.
    kind = bank.contains("Norm") ? kNormalVoice : bank.contains("Drum") ? kDrumVoice : kPluginVoice;
    text = std::array{"Normal", "Drum", "Plugin"}[kind];
}

void VantoIMemAPIQObject::ObserveEditVoiceName()
{
    // Observing twice would append a second set of watchers to each kind's characters and double
    // the names.
    if (m_editVoiceName.isObserved())
        return;
    m_editVoiceName.observe(m_server);
    m_editBuffer.setCloseEditorsPending(false);
}

QString VantoIMemAPIQObject::getEditVoiceName()
{
    int kind = kNormalVoice;
    QString kindText;
    getEditVoiceType(kind, kindText);
    return m_editVoiceName.name(kind);
}

void VantoIMemAPIQObject::setEditVoiceName(const QString& name, int kind)
{
    // A name arriving while compare is being switched is dropped, not kept for later.
    if (!m_editBuffer.isSwitchingCompare())
        m_editVoiceName.setName(name, kind);
}

void VantoIMemAPIQObject::getVoiceParameterData()
{
    memory()->getVoiceParameterData();
}

void VantoIMemAPIQObject::resetVoiceParameterData()
{
    memory()->resetVoiceParameterData();
    NotifyAll();
}

void VantoIMemAPIQObject::deleteVoiceParameterData()
{
    memory()->deleteVoiceParameterData();
}

void VantoIMemAPIQObject::selectPluginBoard(int board, bool check)
{
    memory().withController([=](CPrmCtrl& controller) { controller.selectPluginBoard(board, check); });
}

void VantoIMemAPIQObject::initPluginBoardData()
{
    memory().withController([](CPrmCtrl& controller) {
        controller.selectPluginBoard(CPlugInBoardBlk::kNoBoard, true); // first, to keep the voice's values
        controller.resetPluginBoardData();
    });
}

void VantoIMemAPIQObject::setPluginBoardCheck(bool on)
{
    memory().withController([on](CPrmCtrl& controller) { controller.setPluginBoardCheck(on); });
}

void VantoIMemAPIQObject::NP_setCurrentNativeParamsEditor(const QString& board, QWidget* editor)
{
    m_nativeDialogs.set(board, editor);
}

QWidget* VantoIMemAPIQObject::NP_closeAllButOneNativeParamsDialog(const QString& board, bool closeAll,
                                                                  IClientServices* services)
{
    return m_nativeDialogs.closeFirstUnwanted(board, closeAll, services);
}
