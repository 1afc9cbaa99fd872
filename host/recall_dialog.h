#pragma once

#include "platform/component/host_interfaces.h"

#include <QDialog>

class EditorSession;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;

/// Chooses the parts of a total recall, runs it and shows how it goes. It cannot close while a recall
/// runs, because it is that recall's progress sink.
class RecallDialog : public QDialog, private IHXProgressSink {
    Q_OBJECT

public:
    RecallDialog(EditorSession& session, bool upload, QWidget* parent = nullptr);

    /// Cancels a running recall; otherwise closes.
    void reject() override;

private:
    void progress(int minimum, int value, int maximum, const char16_t* text) override;
    void done(int reserved, HRESULT result) override;
    using QDialog::done;

    int chosenMask() const;
    void start();
    void finish(HRESULT result);
    void updateControls();

    EditorSession& m_session;
    const bool m_upload;
    bool m_running = false;
    bool m_failed = false;

    QGroupBox* m_partsBox;
    QList<QCheckBox*> m_parts;
    QProgressBar* m_bar;
    QLabel* m_status;
    QPushButton* m_start;
    QPushButton* m_close;
};
