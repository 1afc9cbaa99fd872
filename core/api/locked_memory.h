#pragma once

#include "core/definition/synth_memory.h"

#include <QRecursiveMutex>

#include <mutex>

/// The synth-memory front together with the API lock that every use of it needs. As a temporary it locks for
/// one expression. Let it go before emitting a signal, refreshing a proxy or opening a window.
class LockedMemory {
public:
    LockedMemory(QRecursiveMutex& apiMutex, CSynthMemory& memory) : m_lock(apiMutex), m_memory(memory) {}

    CSynthMemory* operator->() const { return &m_memory; }
    CSynthMemory& operator*() const { return m_memory; }

    /// Calls `use` with the parameter controller, unless the definition did not load.
    template <typename Use>
    void withController(Use use) const
    {
        if (CPrmCtrl* controller = m_memory.controller())
            use(*controller);
    }

private:
    std::scoped_lock<QRecursiveMutex> m_lock;
    CSynthMemory& m_memory;
};
