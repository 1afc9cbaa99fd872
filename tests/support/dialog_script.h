#pragma once

#include <QMessageBox>
#include <QObject>
#include <QSet>

#include <deque>
#include <functional>

/// Plays the user for modal dialogs, in the order they are expected. A message box that nobody expects
/// fails the test, and so does an expected dialog that never comes or any dialog that stays open for two
/// minutes. Other dialogs, such as progress windows that close themselves, are left alone.
class DialogScript : public QObject {
public:
    DialogScript();
    ~DialogScript() override;

    /// Runs `act` inside the event loop of the next modal dialog whose title, class name or, for a message
    /// box, text contains `mark`. `act` may wait, expect further dialogs, and should close this one.
    void expect(const QString& mark, std::function<void(QDialog&)> act);

    /// Presses the button of that text, mnemonic aside, in the next message box that contains `mark`.
    void answer(const QString& mark, const QString& button = "OK");

    /// Chooses `fileName` in the next file dialog; an empty name cancels it.
    void chooseFile(const QString& fileName);

    /// Gets every modal dialog that is not expected, in place of the rules above.
    void setFallback(std::function<void(QDialog&)> act) { m_fallback = std::move(act); }

    /// True when every expected dialog has appeared.
    bool finished() const { return m_steps.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        QString mark;
        std::function<void(QDialog&)> act;
    };

    void handle(QDialog& dialog);

    std::deque<Step> m_steps;
    std::function<void(QDialog&)> m_fallback;
};

/// The visible and enabled button of that text, mnemonic aside; null when there is none.
QAbstractButton* findButton(const QWidget& window, const QString& text);

/// Clicks that button, and fails the test when there is none.
void pressButton(QWidget& window, const QString& text);

/// Waits until a file dialog lists at least `rows` entries and every column after the name is as wide as
/// the text it shows in each of them; false when that does not come.
[[nodiscard]] bool waitForUncutFileList(const QDialog& dialog, int rows);

/// Writes three files with this suffix into `folder` that are alike but for what they hold: words, the start
/// of a picture and the start of a document, which a dialog telling types by content would tell apart.
void writeFilesAlikeButForContent(const QString& folder, const QString& suffix);

/// The types that a file dialog shows for the entries of `folder` once it lists `rows` of them; empty when it
/// does not come to list them.
QSet<QString> fileTypesShown(const QDialog& dialog, const QString& folder, int rows);
