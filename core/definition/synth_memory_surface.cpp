// The front's uses of the control surface.

#include "core/definition/synth_memory.h"

IControlSurface* CSynthMemory::supportedSurface() const
{
    return m_loaded && m_controller->isRemoteSupported() ? m_controller->surface() : nullptr;
}

void CSynthMemory::connectSurfaceWindowSignal(const QObject* receiver, const char* slot)
{
    if (IControlSurface* surface = supportedSurface())
        surface->connectWindowSignal(receiver, slot);
}

std::optional<ParamAddress> CSynthMemory::receiveRemoteMidi(ByteView data, bool prependF0)
{
    IControlSurface* surface = supportedSurface();
    if (!surface)
        return std::nullopt;
    std::array<std::uint8_t, 3> message{};
    if (prependF0)
        message[0] = kStartOfExclusive;
    copyClipped(data, ByteSpan(message).subspan(prependF0 ? 1 : 0));
    return surface->processRemoteMessage(message[0], message[1], message[2], true);
}

void CSynthMemory::updateRemote()
{
    // Like the refresh after a receive, this reaches the surface whether or not it is supported: an
    // inactive surface ignores it.
    if (m_loaded)
        m_controller->refreshSurface();
}
