#pragma once

#include "platform/export.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>

/// A call on its way to the GUI thread; post it to CAppServer::MS(). Calls run once and in posting order.
/// A call whose target has been deleted meanwhile is dropped.
class VANTO_EXPORT TMarshallEvent : public QEvent {
public:
    TMarshallEvent(QObject* target, std::function<void(QObject*)> function);
    TMarshallEvent(QObject* target, std::function<void(QObject*, int)> function, int value);

    static QEvent::Type eventType();
    void run() const;

private:
    QPointer<QObject> m_target;
    std::function<void(QObject*)> m_function;
};

/// The way onto the GUI thread, which is the thread that owns the host's QApplication.
/// Any thread, unless an operation says otherwise.
class VANTO_EXPORT CAppServer {
public:
    CAppServer() = delete;

    /// Join and leave. The host keeps its event loop running until the last client has left.
    static void Instance();
    static void release();
    static int clientCount();

    /// The object on the GUI thread that runs TMarshallEvents; valid while the QApplication exists.
    static QObject* MS();

    /// Posts `call` as a TMarshallEvent and returns at once, also on the GUI thread.
    static void post(QObject* target, std::function<void()> call);

    /// Runs `call` on the GUI thread and returns when it is done: directly there, through the queue from
    /// elsewhere. Hold no lock that the GUI thread may want.
    static void invoke(const std::function<void()>& call);

    /// Shows the wait cursor until the next turn of the event loop. GUI thread.
    static void PrepareForBusyAction();
};
