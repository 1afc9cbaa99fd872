/*
 * Loads the engine's definition tables and ties one receiver at a time to its signals; the sending
 * and receiving halves work on the same state. A receiver that stop() has dropped must be
 * connected again before it hears of another transfer. Loading a definition stops first, and a
 * failed load leaves empty tables, so both counts fall to 0.
 */
#include "core/api/transfer/engine/bulk.h"

#include "core/definition/prm_ctrl.h"

#include <utility>

CBulk::CBulk(CPrmCtrl& controller) : m_controller(controller) {}

std::unique_ptr<IBulkEngine> CBulk::make(CPrmCtrl& controller)
{
    return std::make_unique<CBulk>(controller);
}

bool CBulk::loadDefinition(const QString& file)
{
    stop();
    auto tables = BulkTables::load(file, m_controller.midiFormats());
    m_tables = tables ? std::move(*tables) : BulkTables();
    return tables.has_value();
}

int CBulk::bulkRequestCount() const
{
    return static_cast<int>(m_tables.requests.entries.size());
}

int CBulk::bulkOutCount() const
{
    return static_cast<int>(m_tables.outList.size());
}

QString CBulk::bulkOutName(int index) const
{
    const BULKOUT* entry = elementAt(m_tables.outList, index);
    return entry ? entry->name : QString();
}

void CBulk::connectReceiver(BulkReceiver& receiver)
{
    if (m_receiver == &receiver)
        return;
    if (m_receiver)
        stop();
    m_receiver = &receiver;
    const auto link = [&](auto signal, auto slot) {
        connect(this, signal, &receiver, slot, Qt::DirectConnection);
    };
    link(&CBulk::identityReplyRecieved, &BulkReceiver::onRcvIdentityReply);
    link(&CBulk::bulkRecieved, &BulkReceiver::onRcvBulk);
    link(&CBulk::bulkStored, &BulkReceiver::onRcvStored);
    link(&CBulk::bulkRcvProgressChanged, &BulkReceiver::onRcvProgressChanged);
    link(&CBulk::bulkRcvErrorOccurred, &BulkReceiver::OnRcvErrorOccured);
    link(&CBulk::bulkSendProgressChanged, &BulkReceiver::onSendProgressChanged);
}

void CBulk::disconnectReceiver(const BulkReceiver& receiver)
{
    if (m_receiver != &receiver)
        return;
    // Cleared before stop(), so a receiver that leaves by itself gets no onTransferAborted().
    m_receiver = nullptr;
    stop();
}

void CBulk::stop()
{
    m_receive.reset();
    clearPendingRequests();
    disconnect();
    // The pointer is emptied before the call and the call comes last, so the receiver may connect
    // again from within it.
    if (BulkReceiver* receiver = std::exchange(m_receiver, nullptr))
        receiver->onTransferAborted();
}
