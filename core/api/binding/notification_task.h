#pragma once

#include "platform/memapi/mem_api_task.h"

class VantoIMemAPI;

/// The thread that drains the controller's change map and has the proxies of each address refreshed.
/// It sleeps while nothing changes and drains without the API lock, so it can always be joined.
class VantoMemAPITask final : public MemAPITask {
public:
    explicit VantoMemAPITask(VantoIMemAPI& api);
    /// Ends the thread and waits for it.
    ~VantoMemAPITask() override;

    void alertBlock(int block) override;

private:
    void run() override;

    VantoIMemAPI& m_api;
};
