#pragma once

#include "platform/export.h"

class QAbstractFileIconProvider;

/// For the file dialogs: tells a file's type by its name alone. The toolkit's own reads the start of every
/// file of the folder for it, on the GUI thread, which held a dialog for seconds on a folder of some ten
/// thousand files. The icons stay the toolkit's.
VANTO_EXPORT QAbstractFileIconProvider* fileTypesByName();
