#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QSize>

#include <initializer_list>
#include <utility>
#include <variant>

class IMemAPI;
class QBoxLayout;
class QHBoxLayout;
class QPushButton;

/// The base of the add-on's dialogs. Each is made for one request, runs once through execute() on the GUI
/// thread, and is then deleted by the shell.
///
/// A tear-down may delete a dialog inside its modal loop. exec() then answers Rejected, and the code after
/// it must not touch the dialog.
class DialogForm : public QDialog {
    Q_OBJECT

public:
    virtual IMemAPI* memAPI() const = 0;

    /// Prepares the dialog and runs it modally. One that needs the core stays unseen without it.
    virtual void execute() { exec(); }

protected:
    DialogForm(const char* objectName, const QString& caption, QWidget* parent);

    /// Runs the setup dialog on top of this one.
    virtual void setupDialog() = 0;

    /// A new child with an object name. Further arguments go to its constructor.
    template <class Widget, class... Arguments>
    Widget* make(const QString& objectName, const Arguments&... arguments)
    {
        auto* widget = new Widget(arguments..., this);
        widget->setObjectName(objectName);
        return widget;
    }

    /// Ends `layout` with a button that accepts, and Cancel. Answers the first, which is the default
    /// button unless `isDefault` is false.
    QPushButton* addButtonRow(QBoxLayout* layout, const char* objectName, const QString& text,
                              bool isDefault = true);
    /// OK, the default button, and Cancel, for a row that the dialog lays out itself.
    std::pair<QPushButton*, QPushButton*> makeOkCancel();
    QPushButton* addOkCancelRow(QBoxLayout* layout, bool isDefault = true)
    {
        return addButtonRow(layout, "OKButton", tr("OK"), isDefault);
    }

    /// A row of widgets, with a space that grows across in place of each size, at least that large.
    static QHBoxLayout* spacedRow(std::initializer_list<std::variant<QWidget*, QSize>> items);

    /// Fixes the size: as given, or larger where the layout needs more.
    void fixSize(int width, int height);
};

/// Shows a message with an OK button.
void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text);
