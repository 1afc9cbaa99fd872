#pragma once

#include "platform/export.h"

class QFileDialog;

/// Widens the size, type and date columns of the toolkit's own file dialog to what they show once a folder
/// has been read, since its first widths are made for short texts and cut "1,000 bytes" or a date short.
/// Only the rows in view are measured, so a large folder costs no more than a small one. GUI thread.
VANTO_EXPORT void fitFileListColumns(QFileDialog& dialog);
