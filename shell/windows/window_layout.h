#pragma once

#include "shell/add_on_list.h"

#include <QRect>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class CUserInterfaceServer;
class QDataStream;
class QWidget;

/// Keeps the set of open editor windows across projects and page removals, and reopens it. GUI thread.
///
/// Records move from the windows to a project or to the snapshot, from either of those to the pending
/// list, and from there to windows again when the page is shown.
class WindowLayout {
public:
    explicit WindowLayout(CUserInterfaceServer& manager) : m_manager(manager) {}

    /// While windows are being reopened, `save` writes an empty layout and `load` reads nothing.
    void save(QDataStream& stream);
    void load(QDataStream& stream);

    void snapshotLayout();
    /// Makes the snapshot, if there is one, the pending list and asks for a reopening.
    void restoreLayoutSnapshot();
    /// Posts one reopening when records are pending, when there never was one, or with `force`.
    void postReopenEditors(bool force);

    /// The page was activated or removed; a reopening that is under way starts over later.
    void interruptReopening() { m_interrupted = true; }

private:
    struct Record {
        QString key;
        QRect geometry;
        QVariant privateData;
        /// The frame's window state. Stored, but never applied.
        unsigned state = 0;
    };
    using Records = std::vector<Record>;

    Records currentRecords();
    std::optional<Record> recordOf(QWidget* window);
    void setPending(Records records);
    void UI_reopenSavedEditorWindows();
    void reopenPending();
    /// Answers the window when it is open.
    QWidget* reopen(const Record& record);
    static std::vector<bool> namedAgainLater(const Records& records);
    static QString sameWindowKey(const QString& key);
    bool onlyRaises(const QString& key, const QWidget* window);
    bool namesWindow(const QString& key);
    /// Opens the editor that a window key names, and lets the events of the opening run. Answers the
    /// window when it is still there.
    QWidget* openEditorByKey(const QString& key, const std::optional<QRect>& geometry, RecordKind recordKind);

    CUserInterfaceServer& m_manager;
    Records m_pending;
    std::optional<Records> m_snapshot;
    bool m_reopenDue = true;
    bool m_reopenPosted = false;
    bool m_reopening = false;
    bool m_interrupted = false;
};
