#pragma once

#include "addons/detail_dialogs/framework/page.h"

#include <QDialog>

class IMemAPI;
class QTabWidget;

/// The base of every detail form: a dialog of fixed size whose tab pages are built from tables.
///
/// A form is drawn with the named addresses of a normal voice and knows neither shell nor add-on. What it
/// needs of them it asks for with its signals, which DetailDialogsIEditorExtensions connects. GUI thread.
class DetailDialog : public QDialog {
    Q_OBJECT

public:
    /// Null until a core is attached.
    virtual IMemAPI* memAPI() const = 0;
    /// The index at which the widgets are bound when a core is attached.
    virtual int bindingIndex() const { return 0; }

    QList<QWidget*> pages() const;
    const std::vector<detail::NamedRow>& namedRows() const { return m_namedRows; }

    /// Runs the dialog modally, if it has a core, and then has it deleted.
    void execute();

signals:
    /// The element or drum key that "FE" stands for in the notifiers registered from now on.
    void signalSetEditChannel(int channel);
    /// Asks for the pages to be refreshed whenever this parameter changes.
    void signalRegisterNotifier(const QString& address);
    /// Asks for the pages to be filled, and kept in step with the core from now on.
    void signalInitialise();
    void signalUpdateTabs();

    // Each asks for a list to pick from.
    void signalArpTypeSelect();
    void signalArpSFAssignTypeSelect(int subFunction);
    void signalWaveTypeSelect(int element);
    void signalDrumWaveTypeSelect();
    void signalDrumVoiceSelect();

protected:
    /// The form's class name is the context in which its texts are translated.
    DetailDialog(const QMetaObject& form, const QString& caption, QSize size,
                 const std::vector<detail::Page>& pages);

    /// Starts the form. Called once for each core, when the widgets are bound to it at bindingIndex().
    virtual void connectMemAPI();

    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* const m_tabs;
    std::vector<detail::NamedRow> m_namedRows;
};
