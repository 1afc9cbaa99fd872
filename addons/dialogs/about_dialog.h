#pragma once

#include "addons/dialogs/dialog_form.h"

class QLabel;
class QLayout;

/// Names the editor, its version and what it is built on.
class AboutDialog : public DialogForm {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);

    /// Names the version, puts up the product icon and runs the box.
    void execute() override;

private:
    QLayout* makeHeading();
    QLabel* makeText(const char* objectName, const QString& text);
    QLabel* makePicture(const char* objectName, const QPixmap& pixmap);
    QWidget* makeLine(const char* objectName);
};
