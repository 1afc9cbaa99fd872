/*
 * Serves the host's total recall by passing its calls on to one RecallLogic object.
 * createRecallLogic() has to run before a recall is started or cancelled and before
 * abortTransfers(), because these use the object unchecked. A recall starts only when both
 * directions of the module pair are bound to ports that exist now.
 */
#include "core/api/vanto_imem_api.h"

#include "contracts/iprefs_query.h"
#include "core/api/transfer/recall/recall_logic.h"
#include "core/api/voice/voice_data_object.h"
#include "platform/component/host_interfaces.h"
#include "platform/component/task_memory.h"

#include <QCoreApplication>

namespace {

int recallInterval(IMemAPI& api)
{
    constexpr int kIntervalWithoutPreferencesMs = 5;
    const MemAPILock lock(&api);
    const IPrefsQuery* prefs = api.MAPI_prefs();
    // The 5 ms apply only when there are no preferences at all; a stored 0 is passed on as 0.
    return prefs ? prefs->value(PrefDumpTransmitInterval).toInt() : kIntervalWithoutPreferencesMs;
}

void reportMissingPorts(IHXProgressSink& sink)
{
    const QString text = QCoreApplication::translate("@default", "VANTO-ZEPH QZ Editor") +
                         QCoreApplication::translate("VantoIMemAPI", " ports are not setup!");
    // The converted string is a temporary that lives until this call returns, so a sink that needs
    // the text later has to copy it.
    sink.progress(0, 0, 100, text.toStdU16String().c_str());
}

} // namespace

HRESULT VantoIMemAPI::MAPI_startTotalRecall(int, bool upload, int featureMask, IHXProgressSink* sink, int)
{
    const auto portsBound = [this] {
        return hasPortGuid(kModulePort, PortDirection::Input) &&
               hasPortGuid(kModulePort, PortDirection::Output);
    };
    // Tries once to bind the ports from the preferences and settings, then checks again before
    // giving up.
    if (!portsBound())
        MAPI_loadSettings();
    if (!portsBound()) {
        if (sink)
            reportMissingPorts(*sink);
        return E_FAIL;
    }
    m_recall->start(featureMask, upload, sink, recallInterval(*this));
    return S_OK;
}

HRESULT VantoIMemAPI::MAPI_totalRecallStatus(int* state, char16_t** featureNames, int* reserved,
                                             bool* offline, int* status)
{
    // Each output is optional, and a null pointer is skipped.
    if (state)
        *state = -1;
    if (featureNames)
        *featureNames = CreateOLEString(RecallLogic::featureNames());
    if (reserved)
        *reserved = 0;
    if (offline)
        *offline = false;
    if (status)
        *status = RecallLogic::statusValue();
    return S_OK;
}

HRESULT VantoIMemAPI::MAPI_cancelTotalRecall()
{
    m_recall->cancel();
    return S_OK;
}

void VantoIMemAPI::createRecallLogic()
{
    // The recall shares the API's mutex and memory front, so both have to outlive it.
    m_recall = std::make_unique<RecallLogic>(apiMutex(), *m_memory);
    QObject::connect(m_recall.get(), &RecallLogic::recallComplete, m_voiceData,
                     &VantoIMemAPIQObject::OnRecallComplete);
    QObject::connect(m_recall.get(), &RecallLogic::finished, m_voiceData, &VantoIMemAPIQObject::NotifyAll);
}

// Callers hold the API lock, since the memory front is used directly here.
void VantoIMemAPI::abortTransfers()
{
    m_recall->onTransferAborted(); // Between two steps the engine does not know of it.
    m_memory->stopBulkRequest();
}
