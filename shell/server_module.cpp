/*
 * Counts clients and locks to tell whether the library may be unloaded.
 */
#include "shell/server_module.h"

#include "platform/appserver/app_server.h"

#include <QCoreApplication>

#include <atomic>

namespace ServerModule {
namespace {

std::atomic<int> objectCount{0};
std::atomic<int> lockCount{0};

} // namespace

const void* address()
{
    return &objectCount;
}

void changeLockCount(int change)
{
    lockCount += change;
}

bool canUnload()
{
    return objectCount == 0 && lockCount == 0;
}

Client::Client()
{
    CAppServer::Instance();
    ++objectCount;
}

Client::~Client()
{
    // Without captures, as qAddPostRoutine takes a plain function pointer; each destroyed client
    // registers its own decrement.
    qAddPostRoutine([] { --objectCount; });
    CAppServer::release();
}

} // namespace ServerModule
