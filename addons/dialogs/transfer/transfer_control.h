#pragma once

#include "addons/common/framework/core_link.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <list>
#include <utility>
#include <vector>

/// Starts bulk transfers of the core, one at a time, and follows each to its end. A transfer that stalls
/// or fails is stopped, as is one still running when this object goes; reports that arrive after the end
/// are ignored. GUI thread.
class TransferControl : public QObject {
    Q_OBJECT

public:
    struct Rules {
        /// How long the module may be silent before the first report, and after one; 0 for ever.
        int firstReportMs = 0;
        int nextReportMs = 0;
        /// Whether an interrupted transfer has left the library partly overwritten. A stop after the first
        /// report, and an error, then cancel the receive; a time-out only stops it.
        bool overwritesLibrary = false;
        /// Whether a start leaves the last progress shown until the first report.
        bool keepsProgressAtStart = false;
        /// Whether only a report of exactly kComplete ends the transfer; one above it only moves on.
        bool endsOnlyAtComplete = false;
        /// Whether a time-out leaves the transfer running until the listener of `failed` calls stop().
        bool stopsAfterTimeoutNotice = false;
    };

    /// A core slot and the signal of this object that reaches it, as SIGNAL() gives it.
    using CoreLinks = std::vector<std::pair<const char*, const char*>>;
    enum class Request { Bulk, BulkOfType, Presets };

    static constexpr int kComplete = 100;
    /// The patience that the module needs to answer a request, the core's one retry included.
    static constexpr int kAnswerTimeoutMs = 8000;
    static constexpr int kProgressTimeoutMs = 4000;

    /// `links` tie this object's requests to the core's slots for its life.
    TransferControl(IMemAPI& core, const Rules& rules, const CoreLinks& links, QObject* parent);
    ~TransferControl() override;

    bool isRunning() const { return !m_reports.empty(); }

    /// Emits the request; the end may be signalled before this returns.
    void start(Request request, int type = 0);
    void stop();
    /// Shows no progress any more, so that the next stop counts as one before any data.
    void clearProgress();

    /// Lets a running transfer outlive its window. The object then deletes itself when the transfer has
    /// ended, or gives way to the next one that is started.
    void continueUnattended();

signals:
    // The requests, which reach the core through the links.
    void startBulkTransfer();
    void startBulkTransfer(int type);
    void startPresetTransfer();
    /// Stops the transfer; a receive that overwrites the library is cancelled.
    void stopBulkTransfer();
    /// Stops a receive that overwrites the library without cancelling it.
    void timeoutBulkReceive();

    void started();
    /// 0 at the start (unless kept), kComplete at the end of a successful transfer.
    void progressed(int percent);
    /// Comes before `completed` and `failed`, and after stop().
    void ended();
    void completed();
    /// `text` is for the user, and empty for an unknown error.
    void failed(const QString& text);

private slots:
    void setProgress(int percent);
    void getBulkRcvError(int code);
    void sendFailed();

private:
    void timeout();
    void watch(int milliseconds);
    void stopListening();
    /// Disconnects everything but the links to the core.
    void dropListeners();
    /// Stops the core; `cancel` asks it to cancel a receive that overwrites the library.
    void interrupt(bool cancel);

    IMemAPI& m_core;
    /// Null once the core is gone.
    const QPointer<QObject> m_document;
    const Rules m_rules;
    const CoreLinks m_links;
    QTimer m_watchdog;
    std::list<CoreConnection> m_reports;
    int m_percent = 0;
    /// A time-out has been told and the stop waits for its listener; reports are ignored meanwhile.
    bool m_timedOut = false;
};
