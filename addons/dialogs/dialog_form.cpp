/*
 * Supplies the parts that the add-on's dialogs are put together from: accept and cancel buttons,
 * spaced rows, a fixed size and a message box. A dialog creates its widgets and layout first and
 * calls fixSize() afterwards, because the size is measured from them.
 */
#include "addons/dialogs/dialog_form.h"

#include "addons/common/framework/texts.h"

#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>

DialogForm::DialogForm(const char* objectName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
}

QPushButton* DialogForm::addButtonRow(QBoxLayout* layout, const char* objectName, const QString& text,
                                      bool isDefault)
{
    auto* acceptButton = make<QPushButton>(objectName, text);
    auto* cancelButton = make<QPushButton>("CancelButton", tr("Cancel"));
    if (isDefault)
        acceptButton->setDefault(true);
    connect(acceptButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    // The leading stretch pushes both buttons to the far end of the row.
    row->addStretch();
    row->addWidget(acceptButton);
    row->addWidget(cancelButton);
    layout->addLayout(row);
    return acceptButton;
}

std::pair<QPushButton*, QPushButton*> DialogForm::makeOkCancel()
{
    // Both buttons are already connected and owned by the dialog, but stand in no layout until the
    // caller places them.
    auto* okButton = make<QPushButton>("OKButton", tr("OK"));
    auto* cancelButton = make<QPushButton>("CancelButton", tr("Cancel"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    return {okButton, cancelButton};
}

QHBoxLayout* DialogForm::spacedRow(std::initializer_list<std::variant<QWidget*, QSize>> items)
{
    // Has no parent yet; the caller adds it to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    for (const auto& item : items) {
        if (const QSize* space = std::get_if<QSize>(&item))
            row->addSpacerItem(new QSpacerItem(space->width(), space->height(), QSizePolicy::Expanding,
                                               QSizePolicy::Minimum));
        else
            row->addWidget(std::get<QWidget*>(item));
    }
    return row;
}

void DialogForm::fixSize(int width, int height)
{
    // Applies style and fonts first, as the size hints depend on them. The width is settled before
    // the height, because wrapped text needs a height that depends on it: 379 asked and 400 needed
    // means measuring at 400. Without such content heightForWidth() gives -1, which never wins the
    // maximum.
    ensurePolished();
    width = std::max(width, minimumSizeHint().width());
    setFixedSize(width, std::max({height, minimumSizeHint().height(), heightForWidth(width)}));
}

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    // Not on the stack, since a tear-down may delete the parent while the box is open.
    auto* box = new QMessageBox(icon, messageTitle(), text, QMessageBox::Ok, parent);
    // The box is deleted when exec() ends, so it must not be used after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}
