#pragma once

#include "platform/component/guid.h"
#include "platform/component/result.h"
#include "platform/export.h"

#include <cstdint>

/// The base of every reference-counted interface. Each interface names its identifier `kIid`.
/// All three operations may be called on any thread.
class VANTO_EXPORT IUnknown {
public:
    static constexpr QUuid kIid = Y_GUID("{00000000-0000-0000-C000-000000000046}");

    /// Stores the interface `iid` of this object with a new reference, or null and E_NOINTERFACE.
    virtual HRESULT QueryInterface(const QUuid& iid, void** out) = 0;
    /// Both answer the new count. The object frees itself when it reaches zero.
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
