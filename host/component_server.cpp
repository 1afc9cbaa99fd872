/*
 * Loads a component library, calls its exported functions by name, and finds out from the registry
 * which library holds the editor. Failures to load, resolve, register or create surface as
 * HostError with a text for the user. registerUnlessCurrent() ties the parts together: it compares
 * the registered file with the wanted one and loads the library only if they differ.
 */
#include "host/component_server.h"

#include "host/host_error.h"
#include "platform/component/registry.h"

#include <QFileInfo>

ComponentServer::ComponentServer(const QString& fileName) : m_library(fileName)
{
    if (!m_library.load())
        throw HostError(tr("The editor could not be loaded: %1").arg(m_library.errorString()));
}

void ComponentServer::registerServer()
{
    if (failed(call("DllRegisterServer")))
        throw HostError(tr("The editor could not be registered in %1.").arg(Registry::fileName()));
}

void ComponentServer::unregisterServer()
{
    if (failed(call("DllUnregisterServer")))
        throw HostError(tr("The editor is not registered in %1, or could not be removed from it.")
                            .arg(Registry::fileName()));
}

bool ComponentServer::canUnloadNow()
{
    // Compares with S_OK because S_FALSE, the answer while the library is still in use, also
    // counts as success.
    return call("DllCanUnloadNow") == S_OK;
}

void* ComponentServer::create(const QUuid& classId, const QUuid& iid)
{
    const auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(resolve("DllGetClassObject"));
    TComPtr<IClassFactory> factory;
    void* object = nullptr;
    // The factory is asked for first and used only if that succeeded. The null argument means no
    // aggregation. The caller receives one reference to the object, as the interface named by iid,
    // and has to release it.
    if (failed(getClassObject(classId, IClassFactory::kIid, factory.putVoid())) ||
        failed(factory->CreateInstance(nullptr, iid, &object)))
        throw HostError(
            tr("%1 could not create its class %2.").arg(m_library.fileName(), registryText(classId)));
    return object;
}

QFunctionPointer ComponentServer::resolve(const char* name)
{
    const QFunctionPointer function = m_library.resolve(name);
    // Throwing here lets callers cast and call the result without testing for null.
    if (!function)
        throw HostError(tr("%1 is not a component server.").arg(m_library.fileName()));
    return function;
}

HRESULT ComponentServer::call(const char* name)
{
    // Fits only exports that take no arguments and return an HRESULT; DllGetClassObject needs its
    // own cast.
    return reinterpret_cast<DllServerFunction>(resolve(name))();
}

QUuid registeredEditorClass()
{
    // Other programs' plug-ins may be many, so their types are read together.
    std::vector<QUuid> classIds;
    // Runs parallel to classIds, so that a position in the returned types also finds the class.
    // The first match wins, and a null id means that there is none.
    QStringList keys;
    for (const QString& name : Registry::subKeys(Registry::kPluginsKey)) {
        classIds.emplace_back(name);
        keys.append(Registry::pluginKey(classIds.back()));
    }
    const QVariantList types = Registry::values(keys, Registry::kPluginTypeValue);
    for (qsizetype i = 0; i < types.size(); ++i) {
        if (types[i].toInt() == Registry::kEditorPluginType)
            return classIds[i];
    }
    return {};
}

QString registeredServerFile(const QUuid& classId)
{
    return Registry::value(Registry::serverKey(classId)).toString();
}

void registerUnlessCurrent(const QString& fileName)
{
    const auto isCurrent = [&fileName] {
        const QString registered = registeredServerFile(registeredEditorClass());
        // Having nothing registered does not count as current. QFileInfo compares locations, so a
        // different spelling of the same path need not cause a new registration.
        return !registered.isEmpty() && QFileInfo(registered) == QFileInfo(fileName);
    };
    if (isCurrent())
        return;
    try {
        // Registration can report failure and still have taken effect for this run, so the check
        // is repeated before the error is passed on.
        ComponentServer(fileName).registerServer();
    } catch (const HostError&) {
        // A registry that cannot be written holds the registration for this run; the host says that the
        // settings will not be kept.
        if (!isCurrent())
            throw;
    }
}
