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

    /// Starts the send and follows it modally. The window never shows when nothing is being sent.
    void execute();

protected:
    /// Starts the send and answers whether there is one. Sends the multi bulk unless overridden.
    virtual bool startTransmit();

    void closeEvent(QCloseEvent* event) override;

private slots:
    void setProgress(int percent);
    void finish();

private:
    QProgressBar* const m_progressBar;
    bool m_transferDone = false;
};
