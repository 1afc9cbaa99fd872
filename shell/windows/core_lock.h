#pragma once

#include <QtGlobal>

class CompIHXInitialise;
class IMemAPI;

/// The window manager's hold on the core's lock, which keeps notifications away from half-built and
/// half-destroyed windows. GUI thread.
///
/// Window operations nest: a command that runs under the lock may open a dialog. The holds are counted, so
/// that all of them can be given up while an event loop runs and MIDI has to flow.
class CoreLock {
public:
    explicit CoreLock(const CompIHXInitialise& root) : m_root(root) {}

    /// Holds the lock for a scope, if there is a core.
    class Held {
    public:
        explicit Held(CoreLock& lock);
        ~Held();
        Q_DISABLE_COPY_MOVE(Held)

    private:
        CoreLock& m_lock;
        IMemAPI* const m_core;
    };

    /// Gives up every hold for a scope.
    class Released {
    public:
        explicit Released(CoreLock& lock);
        ~Released();
        Q_DISABLE_COPY_MOVE(Released)

    private:
        CoreLock& m_lock;
        const int m_holds;
    };

    /// Processes pending events, but no user input, without the lock.
    void processEvents();

private:
    const CompIHXInitialise& m_root;
    int m_holds = 0;
};
