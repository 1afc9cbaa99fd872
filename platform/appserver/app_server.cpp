/*
 * Carries calls from other threads onto the thread of the Qt application. MS creates one receiver
 * there on first use, post wraps a call in an event for it, and the receiver runs the event when
 * the event loop delivers it. invoke adds a wait for the result. The receiver is shared under
 * serverMutex and deleted by a post routine as the application ends.
 */
#include "platform/appserver/app_server.h"

#include "platform/utilities/utilities.h"

#include <QCursor>
#include <QGuiApplication>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace {

class MarshallServer : public QObject {
protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == TMarshallEvent::eventType())
            static_cast<TMarshallEvent*>(event)->run();
    }
};

std::atomic<int> clients{0};
std::mutex serverMutex;
MarshallServer* server = nullptr;

void deleteServer()
{
    std::unique_lock lock(serverMutex);
    // Declared after lock, this is destroyed before it, so only the explicit unlock keeps the
    // deletion from running with serverMutex held, where a call to MS would block for good.
    const std::unique_ptr<MarshallServer> ending(std::exchange(server, nullptr));
    // Calls still queued die with the server, and what they hold may post again.
    lock.unlock();
}

} // namespace

TMarshallEvent::TMarshallEvent(QObject* target, std::function<void(QObject*)> function)
    : QEvent(eventType()), m_target(target), m_function(std::move(function))
{}

TMarshallEvent::TMarshallEvent(QObject* target, std::function<void(QObject*, int)> function, int value)
    : TMarshallEvent(target, [call = std::move(function), value](QObject* object) { call(object, value); })
{}

QEvent::Type TMarshallEvent::eventType()
{
    // Each registration yields a new number, so it is done once and kept.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TMarshallEvent::run() const
{
    if (m_target)
        m_function(m_target);
}

void CAppServer::Instance()
{
    ++clients;
}

void CAppServer::release()
{
    --clients;
}

int CAppServer::clientCount()
{
    return clients;
}

QObject* CAppServer::MS()
{
    const std::lock_guard lock(serverMutex);
    if (!server && QCoreApplication::instance()) {
        server = new MarshallServer;
        server->moveToThread(QCoreApplication::instance()->thread());
        qAddPostRoutine(deleteServer);
    }
    return server;
}

void CAppServer::post(QObject* target, std::function<void()> call)
{
    if (QObject* receiver = MS())
        QCoreApplication::postEvent(
            receiver, new TMarshallEvent(target, [call = std::move(call)](QObject*) { call(); }));
}

void CAppServer::invoke(const std::function<void()>& call)
{
    if (NS_Utilities::mainThreadRunning()) {
        call();
        return;
    }

    // Only the event holds the task, so the wait also ends when the event is discarded.
    auto task = std::make_shared<std::packaged_task<void()>>(call);
    const std::future<void> done = task->get_future();
    // The receiver is its own target here, because run skips a call whose target is null.
    post(MS(), [task = std::move(task)] { (*task)(); });
    // An event discarded unrun leaves a broken promise, which ends wait quietly but would make get
    // throw.
    done.wait();
}

void CAppServer::PrepareForBusyAction()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    post(MS(), &QGuiApplication::restoreOverrideCursor);
}
