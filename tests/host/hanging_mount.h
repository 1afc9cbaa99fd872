#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

/// A file system of the test's own, mounted on a new folder, that serves files from memory and whose
/// openings of them, and its answers about them, wait while it is held, as a network or removable disk does
/// that has stopped answering. Where no such file system can be mounted, usable() is false.
class HangingMount {
public:
    HangingMount();
    ~HangingMount();
    HangingMount(const HangingMount&) = delete;
    HangingMount& operator=(const HangingMount&) = delete;

    bool usable() const;
    /// A file in the mount's top folder.
    QString path(const QString& name) const;
    void addFile(const QString& name, const QByteArray& bytes);
    /// From now on, openings and answers about files wait until letGo(), or until `longest` has passed.
    void hold(std::chrono::milliseconds longest);
    void letGo();
    /// How many calls have had to wait so far.
    int waits() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};
