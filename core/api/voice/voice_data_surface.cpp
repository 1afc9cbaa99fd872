/*
 * Brings requests from the control surface to the GUI thread and announces them there as signals.
 * Window requests are posted one by one, while focus changes share one slot under the API lock, in
 * which a newer address replaces an older one.
 */
#include "core/api/voice/voice_data_object.h"

#include "core/api/vanto_imem_api.h"
#include "platform/appserver/app_server.h"
#include "platform/utilities/utilities.h"

#include <mutex>
#include <utility>

namespace {

constexpr int kNoAddress = -1;

} // namespace

void VantoIMemAPIQObject::internalOpenGuiWindow(int high, int mid, int low)
{
    if (!NS_Utilities::mainThreadRunning()) {
        CAppServer::post(this, [=, this] { internalOpenGuiWindow(high, mid, low); });
    } else if (high == kNoAddress && mid == kNoAddress && low == kNoAddress) {
        setModified(true);
        dirty(true);
    } else {
        emit openGuiWindow(high, mid, low);
    }
}

void VantoIMemAPIQObject::internalRemoteControlFocus(int high, int mid, int low)
{
    if (NS_Utilities::mainThreadRunning()) {
        emit remoteControlFocus(high, mid, low);
        return;
    }
    const std::scoped_lock lock(m_server.apiMutex());
    // Posts only when the slot was empty. Three edits before the GUI thread gets there make one
    // call, which tells the third address.
    if (!std::exchange(m_postedFocus, ChangedAddress{high, mid, low}))
        CAppServer::post(this, [this] { internalRemoteControlFocusSlot(); });
}

void VantoIMemAPIQObject::internalRemoteControlFocusSlot()
{
    std::unique_lock lock(m_server.apiMutex());
    // Never empty here, as each posted call belongs to one filling of the slot.
    const auto [high, mid, low] = *std::exchange(m_postedFocus, std::nullopt);
    lock.unlock();
    if (high != kNoAddress && mid != kNoAddress && low != kNoAddress)
        emit remoteControlFocus(high, mid, low);
}

void VantoIMemAPIQObject::updateRemote()
{
    memory()->updateRemote();
}
