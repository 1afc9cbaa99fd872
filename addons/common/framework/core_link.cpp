/*
 * Ties objects to the core through signature strings, either for the life of a CoreConnection or
 * for one emission by a temporary sender. The core makes the connections itself; CoreConnection
 * passes true to connect and false to disconnect.
 */
#include "addons/common/framework/core_link.h"

#include "platform/appserver/workspace.h"
#include "platform/memapi/imem_api.h"

namespace {

/// The sender of a single call. Its connection ends with it.
class CoreCaller : public QObject {
    Q_OBJECT

signals:
    void callWithNumber(int number);
    void callWithText(const QString& text, bool flag);
};

} // namespace

CoreConnection::CoreConnection(IMemAPI& core, const char* signal, QObject* receiver, const char* slot)
    : m_core(core), m_sender(core.MAPI_qself()), m_signal(signal), m_receiver(receiver), m_slot(slot)
{
    m_core.MAPI_signalSlot(m_signal, m_receiver, m_slot, true);
}

CoreConnection::~CoreConnection()
{
    // A null m_sender means that the core's object is gone, so m_core must not be used then.
    if (m_sender && m_receiver)
        m_core.MAPI_signalSlot(m_signal, m_receiver, m_slot, false);
}

void callCore(IMemAPI& core, const char* slot, int number)
{
    CoreCaller caller;
    core.MAPI_slotSignal(slot, &caller, SIGNAL(callWithNumber(int)));
    emit caller.callWithNumber(number);
}

void callCore(IMemAPI& core, const char* slot, const QString& text, bool flag)
{
    CoreCaller caller;
    // Qt compares normalised signatures, which drop const and the reference, so this text matches
    // the declared signal.
    core.MAPI_slotSignal(slot, &caller, SIGNAL(callWithText(QString, bool)));
    emit caller.callWithText(text, flag);
}

QWidget* mainWindowOf(IMemAPI* core)
{
    const QWidget* workspace = core ? core->MAPI_workspace() : nullptr;
    return workspace ? workspace->parentWidget() : nullptr;
}

#include "core_link.moc"
