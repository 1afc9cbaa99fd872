#pragma once

#include "shell/windows/core_lock.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>

#include <map>
#include <memory>

class QWidget;

/// Every window that the add-ons have made for the shell, from its creation to its destruction.
/// GUI thread.
class EditorWindows : public QObject {
    Q_OBJECT

public:
    EditorWindows(const CompIHXInitialise& root, CoreLock& lock) : m_root(root), m_lock(lock) {}

    /// Starts to follow a new window. It gets the key only when no other window has it.
    void add(QWidget* window, const QString& key, int number);
    /// Frees the key of a window that is about to be deleted.
    void retire(QWidget* window);

    /// The window with that key, shown or hidden. One that has closed and awaits its deletion is gone.
    QWidget* find(const QString& key) const;
    /// The number with which `window` was created, negative while it is reparented away from the
    /// workspace; 0 for a stranger.
    int numberOf(const QWidget* window) const;
    /// Records whether the window now lives outside the workspace.
    void setReparented(const QWidget* window, bool away);
    /// Where the window with that key was when it last closed; null when it never has.
    QRect closedGeometry(const QString& key) const { return m_closedGeometry.value(key); }

    void deleteAll();

signals:
    void windowDestroyed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* window = nullptr;
        /// Empty when another window has the key.
        QString key;
        int number = 0;
        bool deletesOnClose = false;
        /// Held from the deferred-delete event to the end of the window's destruction.
        std::unique_ptr<CoreLock::Held> deletionLock;
    };

    void rememberGeometry(const Entry& entry);
    void createdEditorsDestroyedHandler(QObject* window);

    const CompIHXInitialise& m_root;
    CoreLock& m_lock;
    std::map<const QObject*, Entry> m_entries;
    QHash<QString, QRect> m_closedGeometry;
};
