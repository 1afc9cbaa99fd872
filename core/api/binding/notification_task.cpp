/*
 * Passes changed addresses on to the proxies in two ways: its thread drains the controller's
 * changes and then sleeps, while alertBlock walks through a whole block on demand.
 */
#include "core/api/binding/notification_task.h"

#include "core/api/vanto_imem_api.h"
#include "platform/utilities/utilities.h"

VantoMemAPITask::VantoMemAPITask(VantoIMemAPI& api) : MemAPITask(api), m_api(api)
{
    setObjectName("notifications");
}

VantoMemAPITask::~VantoMemAPITask()
{
    // The thread has to finish here, since run() uses m_api, which belongs to this class.
    MemAPITask::requestTermination();
    wait();
}

void VantoMemAPITask::alertBlock(int block)
{
    const auto blockNumber = static_cast<short>(block);
    int flags = 0;
    int remaining = m_api.MAPI_blockInfo(blockNumber, &flags, nullptr);
    if (!(flags & m_api.MAPI_sendFlags()))
        return;

    // Taking the lock anew for each parameter lets others in between and keeps the wait
    // interruptible.
    while (remaining > 0 && !terminationRequested()) {
        if (m_api.MAPI_tryLock() != S_OK) {
            NS_Utilities::milisecondDelay(1);
            continue;
        }
        IMemAPI::TSingleBaseAddress address;
        if (m_api.MAPI_parameterAddress(blockNumber, --remaining, &address) == 0)
            alertProxy(address.high, address.low, address.mid);
        m_api.MAPI_lock(false);
    }
}

void VantoMemAPITask::run()
{
    // Without a controller the thread ends at once.
    CPrmCtrl* controller = m_api.memory().controller();
    if (!controller)
        return;
    do {
        while (const std::optional<ChangedAddress> changed = controller->takeChanged()) {
            m_api.notifyAddress(static_cast<short>(changed->high), static_cast<short>(changed->low),
                                static_cast<short>(changed->mid));
        }
    } while (waitForAlert());
}
