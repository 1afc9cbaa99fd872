#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class IMemAPI;
class QWidget;

// How add-ons reach the signals and slots that contracts/core_signatures.h names. GUI thread.

/// Connects a signal of the core to a slot for as long as it lives. Core and receiver may go first.
/// A connection that is to last as long as its receiver needs only IMemAPI::MAPI_signalSlot.
class CoreConnection {
public:
    /// Both signatures must outlive the connection, as literals do.
    CoreConnection(IMemAPI& core, const char* signal, QObject* receiver, const char* slot);
    ~CoreConnection();
    Q_DISABLE_COPY_MOVE(CoreConnection)

private:
    IMemAPI& m_core;
    const QPointer<QObject> m_sender;
    const char* const m_signal;
    const QPointer<QObject> m_receiver;
    const char* const m_slot;
};

/// Run a slot of the core now. A slot may take fewer arguments than are given.
void callCore(IMemAPI& core, const char* slot, int number = 0);
void callCore(IMemAPI& core, const char* slot, const QString& text, bool flag = false);

/// The window around the workspace, which is the parent for dialogs. Null while there is none.
QWidget* mainWindowOf(IMemAPI* core);
