#include "platform/utilities/modal_dialog_observer.h"

#include <QApplication>
#include <QDialog>

bool TModalDialogObserver::needsMoreProcessing() const
{
    return QApplication::activeModalWidget() != nullptr;
}

void TModalDialogObserver::cancelAllDialogs()
{
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();

        // A dialog that refuses to be cancelled must not hold up the tear-down.
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
}
