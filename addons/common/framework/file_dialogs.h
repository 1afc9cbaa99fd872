#pragma once

#include <QFileDialog>
#include <QStringList>

// Asking the user for library files. GUI thread.

inline constexpr char kLibraryFilter[] = "VANTO-ZEPH QZ Voice Editor files (*.w9e)";

/// The filters for every kind of library that the editor reads, its own first.
QStringList libraryOpenFilters();

/// Runs a dialog that was made with `new`, and deletes it later. A tear-down may delete it sooner, with
/// its parent; the result is QDialog::Rejected then.
int runOnce(QDialog* dialog);

/// The chosen file, or an empty text.
QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& caption,
                   const QString& start, const QStringList& filters, const QString& objectName = {});
