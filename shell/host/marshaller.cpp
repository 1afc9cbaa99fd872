/*
 * Wraps a host call so that it runs from the GUI thread's queue, and signals a future when it is
 * done. One entry point drops that future, the other blocks on it for a limited time.
 */
#include "shell/host/marshaller.h"

#include "platform/appserver/app_server.h"
#include "platform/component/com_ptr.h"
#include "platform/utilities/time_scale.h"

#include <chrono>
#include <future>
#include <memory>

namespace {

constexpr int kWaitMilliseconds = 60000;

std::future<void> postCall(IUnknown* target, std::function<void()> call)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> future = done->get_future();
    CAppServer::post(CAppServer::MS(), [held = TComPtr(target), call = std::move(call), done]() mutable {
        call();
        // Released before the promise is set, so that the queue holds no reference when a waiter
        // resumes.
        held.reset();
        done->set_value();
    });
    return future;
}

} // namespace

void TSimpleMarshaller::post(IUnknown* target, std::function<void()> call)
{
    postCall(target, std::move(call));
}

void TSimpleMarshaller::postAndWait(IUnknown* target, std::function<void()> call)
{
    postCall(target, std::move(call)).wait_for(std::chrono::milliseconds(scaledTimeout(kWaitMilliseconds)));
}
