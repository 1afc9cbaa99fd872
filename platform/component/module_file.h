#pragma once

#include "platform/export.h"

#include <QString>

/// The absolute file name of the library or program that holds `address`. Pass the address of a
/// file-local constant or function: an exported one may resolve into another library.
VANTO_EXPORT QString moduleFileName(const void* address);

/// The folder of that file.
VANTO_EXPORT QString moduleFolder(const void* address);
