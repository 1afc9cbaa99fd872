// The entry points of the component server.

#include "contracts/product.h"
#include "platform/appserver/app_server.h"
#include "platform/component/com_ptr.h"
#include "platform/component/component.h"
#include "platform/component/interfaces.h"
#include "platform/component/module_file.h"
#include "platform/component/registry.h"
#include "shell/class_ids.h"
#include "shell/host/property_page.h"
#include "shell/root.h"
#include "shell/server_module.h"

namespace {

// One template serves both classes of the server. The object is built inside CAppServer::invoke(),
// while QueryInterface() runs on the calling thread.
template <class Object>
class TClassFactory : public TComponent<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) override
    {
        // This reference ends with the method. On success the caller's own, taken by
        // QueryInterface(), keeps the object alive; for an interface it lacks, the new object goes
        // away again.
        TComPtr<Object> object;
        CAppServer::invoke([&] { object = makeComponent<Object>(outer); });
        // Without a QApplication there is no GUI thread to build the object on.
        return object ? object->QueryInterface(iid, out) : E_UNEXPECTED;
    }

    HRESULT LockServer(int lock) override
    {
        // The count lives in ServerModule and not in the factory, so a lock outlasts the factory
        // it was taken through.
        ServerModule::changeLockCount(lock == 1 ? 1 : -1);
        return S_OK;
    }
};

using CompIHXInitialiseFactory = TClassFactory<CompIHXInitialise>;
using CompIPropertyPageFactory = TClassFactory<CompIPropertyPage>;

bool registerClass(const QUuid& classId, const QString& description, const QString& threadingModel)
{
    // Every value is written even after one failed, since a registry that cannot be written still holds
    // them for the run.
    const QString server = Registry::serverKey(classId);
    // The operator & evaluates both sides where && would stop at the first false. It fixes no
    // order between them, so no write may rely on another.
    return Registry::setValue(Registry::classKey(classId), Registry::kDefaultValue, description) &
           Registry::setValue(server, Registry::kDefaultValue, moduleFileName(ServerModule::address())) &
           Registry::setValue(server, Registry::kThreadingModelValue, threadingModel);
}

} // namespace

extern "C" {

VANTO_EXPORT HRESULT DllGetClassObject(const QUuid& classId, const QUuid& iid, void** out)
{
    // The factory is made anew for each request, and the reference that QueryInterface() hands out
    // is what keeps it after this statement.
    if (classId == kPluginClassId)
        return makeComponent<CompIHXInitialiseFactory>()->QueryInterface(iid, out);
    if (classId == kPropertyPageClassId)
        return makeComponent<CompIPropertyPageFactory>()->QueryInterface(iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

VANTO_EXPORT HRESULT DllCanUnloadNow()
{
    // S_FALSE is a success code too, so a caller has to compare with S_OK to learn the answer.
    return ServerModule::canUnload() ? S_OK : S_FALSE;
}

VANTO_EXPORT HRESULT DllRegisterServer()
{
    const QString title = kProductTitle;
    const QString plugin = Registry::pluginKey(kPluginClassId);
    // Joined by & as in registerClass(): if the first class fails, the property page and the
    // plug-in values are still written, and the result is SELFREG_E_CLASS.
    const bool registered =
        registerClass(kPluginClassId, title + " Editor", "Both") &
        registerClass(kPropertyPageClassId, "Property Page for " + title, "Apartment") &
        Registry::setValue(plugin, Registry::kPluginTypeValue, Registry::kEditorPluginType) &
        Registry::setValue(plugin, Registry::kPluginNameValue, title);
    return registered ? S_OK : SELFREG_E_CLASS;
}

VANTO_EXPORT HRESULT DllUnregisterServer()
{
    // Here && stops at the first failure. If the plug-in class key cannot be deleted, the plug-in
    // key is already gone and the property page's key stays.
    const bool removed = Registry::deleteTree(Registry::pluginKey(kPluginClassId)) &&
                         Registry::deleteTree(Registry::classKey(kPluginClassId)) &&
                         Registry::deleteTree(Registry::classKey(kPropertyPageClassId));
    return removed ? S_OK : SELFREG_E_CLASS;
}

} // extern "C"
