#pragma once

#include "core/definition/reader/read_ahead.h"
#include "platform/component/unknown.h"

/// Builds cores. There is at most one factory at a time; it frees itself with its last reference. Any thread.
/// As it is made, it starts reading the default definitions ahead, since the first core is soon to load them.
class VantoMemAPIFactory final : public IUnknown {
public:
    /// The process's factory, made if need be, with a reference for the caller.
    static IUnknown* acquire();

    /// Answers IMemAPI alone, each time with a new core, which is built on the GUI thread.
    HRESULT QueryInterface(const QUuid& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

private:
    VantoMemAPIFactory();
    ~VantoMemAPIFactory() override = default;

    std::uint32_t m_count = 0; // under the mutex that guards the process's factory
    ReadAhead m_definitions;
};
