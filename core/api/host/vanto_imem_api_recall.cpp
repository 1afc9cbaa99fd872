#include "core/api/vanto_imem_api.h"

#include "platform/component/host_interfaces.h"

#include <QCoreApplication>

namespace {

void reportMissingPorts(IHXProgressSink& sink)
{
    const QString text = QCoreApplication::translate("@default", "VANTO-ZEPH QZ Editor") +
                         QCoreApplication::translate("VantoIMemAPI", " ports are not setup!");
    sink.progress(0, 0, 100, text.toStdU16String().c_str());
}

} // namespace

HRESULT VantoIMemAPI::MAPI_startTotalRecall(int, bool, int, IHXProgressSink* sink, int)
{
    const auto portsBound = [this] {
        return hasPortGuid(kModulePort, PortDirection::Input) &&
               hasPortGuid(kModulePort, PortDirection::Output);
    };
    if (!portsBound())
        MAPI_loadSettings();
    if (!portsBound()) {
        if (sink)
            reportMissingPorts(*sink);
        return E_FAIL;
    }
    return E_FAIL;
}

HRESULT VantoIMemAPI::MAPI_totalRecallStatus(int*, char16_t**, int*, bool*, int*)
{
    return E_NOTIMPL;
}

HRESULT VantoIMemAPI::MAPI_cancelTotalRecall()
{
    return S_OK;
}
