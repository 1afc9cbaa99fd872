#pragma once

#include "addons/dialogs/dialog_form.h"
#include "addons/dialogs/transfer/transfer_control.h"

#include <limits>

class QComboBox;
class QGroupBox;
class QProgressBar;

/// A dialog with a progress bar and a button that is Start or Stop, which follow a TransferControl.
class TransferForm : public DialogForm {
    Q_OBJECT

protected:
    TransferForm(const char* objectName, const QString& caption, const char* barName, QWidget* parent);

    /// The Start button was pressed.
    virtual void StartTransfer() = 0;
    /// The Stop button was pressed.
    virtual void stopTransfer() { m_transfer->stop(); }

    /// Needs the core. `idleControls` are disabled while a transfer runs.
    void createTransfer(const TransferControl::Rules& rules, const TransferControl::CoreLinks& links,
                        const QWidgetList& idleControls);
    TransferControl& transfer() const { return *m_transfer; }

    // For the derived dialog to place.
    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* startButton() const { return m_startButton; }
    QPushButton* stopButton() const { return m_stopButton; }
    /// Puts Start and Stop on `parent`, one over the other, and the bar there too.
    void placeControls(QWidget* parent, const QRect& bar, const QRect& start, const QRect& stop);

private:
    void showRunning(bool running);

    QProgressBar* const m_progressBar;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QWidgetList m_idleControls;
    TransferControl* m_transfer = nullptr;
};

/// What the receive and the transmit dialog have in common: the user picks a type and starts it, and the
/// group's title tells how it went. The dialog cannot be closed during a transfer.
class TransferDialog : public TransferForm {
    Q_OBJECT

public:
    /// Escape, the close box and the Close button all end here.
    void reject() override;

protected:
    struct Texts {
        QString idle; ///< also the caption
        QString running;
        QString completed;
        QString typeLabel;
    };
    /// Where the two dialogs differ a little.
    struct Places {
        int typeLabelWidth;
        int stopButtonX;
        int height;
        /// How many types the list takes at most.
        int typeLimit = std::numeric_limits<int>::max();
    };

    /// The object names start with `prefix`.
    TransferDialog(const QByteArray& prefix, const Texts& texts, const Places& places, QWidget* parent);

    /// Offers the types and creates the transfer.
    void prepare(const QStringList& types, const TransferControl::Rules& rules,
                 const TransferControl::CoreLinks& links);
    /// The core's names of an IMemAPI::TextKind, up to the first empty one.
    QStringList typeNames(int textKind) const;

    const QComboBox& typeList() const { return *m_types; }
    void showStatus(const QString& text);
    /// Puts the caption back into the group's title.
    void showIdleStatus();
    /// Also clears the bar; the group's title keeps the last outcome.
    void stopTransfer() override;

private:
    const Texts m_texts;
    const int m_height;
    QComboBox* m_types = nullptr;
    QGroupBox* m_group = nullptr;
    QPushButton* m_closeButton = nullptr;
};
