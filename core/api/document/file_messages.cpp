/*
 * Shows the modal message boxes of the file commands and turns the button pressed into a
 * SaveChoice. All of them go through one helper, which translates the texts and survives the loss
 * of its parent window.
 */
#include "core/api/document/file_messages.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("@default", text);
}

/// On the heap, because the host may delete the parent while the box is open.
int runBox(QMessageBox::Icon icon, const char* title, const char* text, QMessageBox::StandardButtons buttons,
           QWidget* parent)
{
    // The QPointer turns null if the parent takes the box with it during exec, and the delete
    // below then does nothing.
    const QPointer box = new QMessageBox(icon, translated(title), translated(text), buttons, parent);
    const int button = box->exec();
    delete box;
    return button;
}

void showError(QWidget* parent, const char* text)
{
    runBox(QMessageBox::Information, QT_TRANSLATE_NOOP("@default", "VANTO-ZEPH QZ Editor"), text,
           QMessageBox::Ok, parent);
}

} // namespace

SaveChoice askToSaveLibrary(QWidget* parent)
{
    const int button = runBox(QMessageBox::Warning, QT_TRANSLATE_NOOP("@default", "Voice Library"),
                              QT_TRANSLATE_NOOP("@default", "Save the modified Voice Library?"),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    if (button == QMessageBox::Yes)
        return SaveChoice::Save;
    // Whatever is neither Yes nor No counts as Cancel, so a box dismissed with Escape discards
    // nothing.
    return button == QMessageBox::No ? SaveChoice::Discard : SaveChoice::Cancel;
}

void showOpenError(QWidget* parent)
{
    showError(parent, QT_TRANSLATE_NOOP("@default", "Error opening file"));
}

void showSaveError(QWidget* parent)
{
    showError(parent, QT_TRANSLATE_NOOP("@default", "Error saving file"));
}
