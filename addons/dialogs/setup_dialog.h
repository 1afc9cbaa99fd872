#pragma once

#include "addons/dialogs/dialog_form.h"

#include <optional>

class IPrefsQuery;
class QComboBox;
class QFormLayout;
class TMIDIProxyInOut;

/// Sets up the link to the module. A choice is kept twice: in the preferences, which travel with the
/// project, and in the user settings, which stand in for preferences that are unset.
class SetupDialog : public DialogForm {
    Q_OBJECT

public:
    explicit SetupDialog(QWidget* parent);

    void execute() override;

private:
    QComboBox* addChoice(QFormLayout* form, const char* labelName, const char* name, const QString& caption,
                         const QStringList& items = {});
    void showChoices(IPrefsQuery& prefs, const TMIDIProxyInOut& ports);
    /// Answers the settings file when the choices could not be kept in it.
    std::optional<QString> applyChoices(IPrefsQuery& prefs, TMIDIProxyInOut& ports);

    QComboBox* m_input = nullptr;
    QComboBox* m_output = nullptr;
    QComboBox* m_channel = nullptr;
    QComboBox* m_device = nullptr;
    QComboBox* m_interval = nullptr;
    QComboBox* m_dialMovement = nullptr;
};
