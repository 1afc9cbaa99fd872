/*
 * Sets up a core, tears it down and starts new documents in it. init() builds the memory front,
 * handing it callbacks that lead back to this object, and then adds the voice-data object and the
 * recall logic. destroySession() drops the front last, under the API mutex, and the object itself
 * goes only after that. A call that takes the mutex in between can therefore find the front
 * already gone.
 */
#include "core/api/vanto_imem_api.h"

#include "contracts/iclient_services.h"
#include "core/api/surface/remote_ctrl_mng.h"
#include "core/api/transfer/engine/bulk.h"
#include "core/api/transfer/recall/recall_logic.h"
#include "core/api/voice/voice_data_object.h"
#include "core/library/library_file.h"
#include "platform/appserver/app_server.h"
#include "platform/memapi/mem_api_task.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

/// Null when there is no translation for the user's locale. A translator uninstalls itself when deleted.
std::unique_ptr<QTranslator> installTranslator()
{
    auto translator = std::make_unique<QTranslator>();
    // QLocale names a locale by language and territory, so a German user in Germany gets
    // vanto_de_DE.qm from the module's folder.
    if (!translator->load(CSynthMemory::moduleDir() + "/vanto_" + QLocale().name() + ".qm"))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

VantoIMemAPI::VantoIMemAPI(IUnknown* outer, const QString& definitionFolder, const SurfaceTables* surface)
    : TComponent(outer)
{
    init(definitionFolder, surface);
}

VantoIMemAPI::~VantoIMemAPI() = default;

void VantoIMemAPI::init(const QString& definitionFolder, const SurfaceTables* surface)
{
    m_translator = installTranslator();
    initialize();

    ModelSetup setup;
    setup.definitionFolder = definitionFolder;
    setup.makeLibraryFile = CLibraryFile::make;
    setup.makeBulkEngine = CBulk::make;
    setup.remoteSupported = surface != nullptr;
    // The tables are copied into the lambda, so the caller's `surface` need not outlive this call.
    // The inner test allows for a null m_memory because the pointer stays null until the front's
    // constructor has returned.
    setup.makeSurface = [this, tables = surface ? *surface : SurfaceTables()](CPrmCtrl& controller) {
        return std::make_unique<CRemoteCtrlMng>(controller, apiMutex(), tables,
                                                [this] { return !m_memory || !m_memory->compareFlag(); });
    };
    setup.changeQueued = [this] {
        if (MemAPITask* task = MAPI_notificationTask())
            task->alert();
    };
    m_memory = std::make_unique<CSynthMemory>(std::move(setup));
    m_taskAllowed = true;
    proxies().setDependants([this](unsigned key) { return dependantKeys(key); });

    auto voiceData = std::make_unique<VantoIMemAPIQObject>(*this);
    m_voiceData = voiceData.get();
    setApiObject(std::move(voiceData));
    createRecallLogic();
}

// Whatever runs a thread goes first, joined without the API lock, and the front that they all use goes last.
void VantoIMemAPI::destroySession()
{
    MAPI_closingDown(true);
    stopNotificationTask();
    m_recall.reset();
    terminate();
    m_voiceData = nullptr;

    const std::scoped_lock lock(apiMutex());
    m_memory.reset();
}

void VantoIMemAPI::finalRelease()
{
    CAppServer::invoke([this] {
        destroySession();
        delete this;
    });
}

std::vector<unsigned> VantoIMemAPI::dependantKeys(unsigned key)
{
    const auto [high, mid, low] = TSingleBaseAddress::fromKey(key);
    std::vector<unsigned> keys;
    const std::scoped_lock lock(apiMutex());
    // Null once destroySession() has reset it; a lookup that comes then gets an empty list.
    // lockedMemory() would dereference the null pointer, hence the plain lock here.
    if (!m_memory)
        return keys;
    for (const ParamAddress& address : m_memory->dependants(high, mid, low))
        keys.push_back(TSingleBaseAddress{address[0], address[1], address[2]}.key());
    return keys;
}

void VantoIMemAPI::rebuildMemoryMap()
{
    // Held to the end, so no other holder of the API mutex gets in between the new map and the
    // reattached ports. abortTransfers() needs the lock too.
    const LockedMemory memory = lockedMemory();
    abortTransfers();
    memory->createMemoryMap();
    for (const int index : {kModulePort, kSurfacePort})
        MAPI_attachMidiPort(m_ports[index], MAPI_prefs(), index, nullptr);
}

HRESULT VantoIMemAPI::controlEditor(const QUuid& addOn, int editor, bool open)
{
    IClientServices* services = MAPI_cs();
    if (!services)
        return E_FAIL;
    if (open)
        openEditor(services, {addOn, editor});
    else if (QWidget* window = findEditor(services, {addOn, editor}))
        services->closeEditor(window);
    // Closing an editor that is not open also counts as success; only missing services fail.
    return S_OK;
}
