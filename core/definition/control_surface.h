#pragma once

#include "core/definition/bytes.h"

#include <functional>
#include <memory>
#include <optional>

class CPrmCtrl;
class CVoiceBanks;
class QObject;

/// The control-surface manager as the controller, which owns it, and the front see it. Callers hold the API
/// mutex.
class IControlSurface {
public:
    /// The bits of `updateDisplay`.
    enum Update {
        RedrawPage = 0x01,
        ResetStrips = 0x02,
        DriveFaders = 0x04,
        Initialise = 0x08,
        FullUpdate = 0x0F, ///< on its own, it also enters the home page
        ActiveLedOff = 0x10,
        FollowHostMode = 0x20, ///< the only one that is heeded while the surface is inactive
        Deactivate = 0x40,
        RedrawValues = 0x80,
    };

    virtual ~IControlSurface() = default;

    virtual void updateDisplay(int flags) = 0;
    /// Takes one short message, and returns the address of the parameter that it wrote.
    virtual std::optional<ParamAddress> processRemoteMessage(std::uint8_t status, std::uint8_t data1,
                                                             std::uint8_t data2, bool fromSurface) = 0;
    /// The list is not owned. Without it, voices and banks are edited as plain numbers.
    virtual void setVoiceBanks(const CVoiceBanks* banks) = 0;
    /// `slot` takes three ints and is called directly, on the thread that drives the surface.
    virtual void connectWindowSignal(const QObject* receiver, const char* slot) = 0;
};

using ControlSurfaceMaker = std::function<std::unique_ptr<IControlSurface>(CPrmCtrl&)>;
