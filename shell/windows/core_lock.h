#pragma once

#include <QObject>

#include <vector>

class CompIHXInitialise;

/// The window manager's hold on the core's lock, which keeps notifications away from half-built and
/// half-destroyed windows. GUI thread.
///
/// No event loop may run with that lock held, since MIDI has to flow. Window operations nest, so the holds
/// are tracked and given up together: by Released around a loop that the shell starts, and for good when
/// an add-on turns out to run one, such as a command that asks a question.
class CoreLock : public QObject {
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
    };

    using Holds = std::vector<const Held*>;

    /// Gives up every hold for a scope.
    class Released {
    public:
        explicit Released(CoreLock& lock);
        ~Released();
        Q_DISABLE_COPY_MOVE(Released)

    private:
        CoreLock& m_lock;
        const Holds m_holds;
    };

    /// Processes pending events, but no user input, without the lock.
    void processEvents();

private:
    void take(const Held* hold);
    void giveUp(const Held* hold);
    Holds giveUpAll();

    const CompIHXInitialise& m_root;
    /// The holds that have the lock at the moment, once each.
    Holds m_holds;
};
