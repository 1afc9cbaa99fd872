#pragma once

#include "shell/add_on_list.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QString>

class CUserInterfaceServer;
class QMenuBar;

/// Passes the choice of one editor's menu item on to the manager, with the modifier keys held then.
class TSlotRouter : public QObject {
    Q_OBJECT

public:
    /// A child of `item`, which it serves.
    TSlotRouter(unsigned index, const TAddOnDescriptor& descriptor, CUserInterfaceServer& manager,
                QAction* item);

public slots:
    void menuActionRouter();

signals:
    void trigger_editor_helper(unsigned index, const TAddOnDescriptor* desc, unsigned modifierFlags);

private:
    const unsigned m_index;
    const TAddOnDescriptor& m_descriptor;
};

/// The menus of one page activation, built from the add-ons' records. It owns them. GUI thread.
///
/// A menu is known by its text alone: the same text at any depth, from any add-on, is one menu.
class EditorMenus {
public:
    explicit EditorMenus(CUserInterfaceServer& manager) : m_manager(manager) {}
    ~EditorMenus() { clear(); }
    Q_DISABLE_COPY_MOVE(EditorMenus)

    /// Replaces the menus. On the way the add-ons' descriptors learn their identifiers, and the core the
    /// window controls that the records name.
    void build(QMenuBar* menuBar);
    void clear();

    /// The menu with that text, created outside the menu bar when absent. Its id becomes `id`.
    QMenu* menuByName(const QString& name, int id);
    /// The same with no menu id.
    QMenu* findMenuByName(const QString& name) { return menuByName(name, -1); }
    /// The first menu, in the order of their texts, with that id.
    QMenu* menuById(int id) const;

private:
    struct Entry {
        EditorInfo info;
        const TAddOnDescriptor* descriptor = nullptr;
        int index = 0;
    };
    struct MenuRecord {
        QPointer<QMenu> menu;
        bool inserted = false;
    };

    std::vector<Entry> collectEntries();
    void addEntry(QMenuBar* menuBar, const Entry& entry);
    void buildWindowsMenu();
    /// "Close" and "Close All" are enabled while a window of the workspace shows.
    void windowsMenuAboutToShow();

    CUserInterfaceServer& m_manager;
    QMap<QString, MenuRecord> m_menus;
    QPointer<QAction> m_close;
    QPointer<QAction> m_closeAll;
};
