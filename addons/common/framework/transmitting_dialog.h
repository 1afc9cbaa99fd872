#pragma once

#include <QDialog>

class IMemAPI;
class QProgressBar;

/// A bare progress window for one send. It closes by itself when the send ends; until then it refuses its
/// close box, while Escape dismisses it and lets the send go on. GUI thread.
class TransmittingDialog : public QDialog {
    Q_OBJECT

public:
    explicit TransmittingDialog(QWidget* parent = nullptr);

    virtual IMemAPI* memAPI() const = 0;

    /// Sends the multi bulk and follows it modally.
    void execute();
    /// Starts the send of startTransmit() and follows it modally. The window never shows when nothing is
    /// being sent.
    void transmit();

signals:
    /// Reaches the core's multi send for the moment of the emission.
    void startBulkTransfer();

protected:
    static constexpr int kComplete = 100;

    /// Starts the send and answers whether there is one. Sends the multi bulk unless overridden.
    virtual bool startTransmit();
    /// Whether a report ends the send: exactly kComplete, unless overridden.
    virtual bool endsTransmit(int percent) const { return percent == kComplete; }

    void closeEvent(QCloseEvent* event) override;

    /// Set when the send has ended; only then does the window accept its close box.
    bool transferDone = false;

private slots:
    void setProgress(int percent);
    void finish();

private:
    QProgressBar* const m_progressBar;
};
