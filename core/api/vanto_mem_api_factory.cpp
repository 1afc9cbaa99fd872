/*
 * Shares one factory across the process and builds a new core for each matching query. One mutex
 * covers both the pointer and the count, so acquire() either raises the count of a live factory or
 * makes a new one after Release() has deleted the old.
 */
#include "core/api/vanto_mem_api_factory.h"

#include "core/api/vanto_imem_api.h"
#include "core/definition/definition_paths.h"
#include "platform/appserver/app_server.h"

#include <mutex>
#include <utility>

namespace {

std::mutex factoryMutex;
VantoMemAPIFactory* processFactory = nullptr;

} // namespace

VantoMemAPIFactory::VantoMemAPIFactory()
    : m_definitions(mainDefinitionFile(absoluteDefinitionFolder(defaultDefinitionFolder())))
{}

IUnknown* VantoMemAPIFactory::acquire()
{
    const std::scoped_lock lock(factoryMutex);
    if (!processFactory)
        processFactory = new VantoMemAPIFactory;
    ++processFactory->m_count;
    return processFactory;
}

HRESULT VantoMemAPIFactory::QueryInterface(const QUuid& iid, void** out)
{
    if (!out)
        return E_NOINTERFACE;
    IMemAPI* core = nullptr;
    if (iid == IMemAPI::kIid)
        CAppServer::invoke([&core] { core = new VantoIMemAPI; });
    *out = core;
    return core ? S_OK : E_NOINTERFACE;
}

std::uint32_t VantoMemAPIFactory::AddRef()
{
    const std::scoped_lock lock(factoryMutex);
    return ++m_count;
}

std::uint32_t VantoMemAPIFactory::Release()
{
    const std::scoped_lock lock(factoryMutex);
    const std::uint32_t count = --m_count;
    if (count == 0)
        delete std::exchange(processFactory, nullptr);
    return count;
}
