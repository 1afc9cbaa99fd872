#pragma once

#include "definitions/module.h"

#include <map>
#include <string>

namespace zeph {

/// The text of every file of the definition folder, by its path within the folder. Takes a module in which
/// `findFaults` finds nothing; throws `std::logic_error` when the files cannot hold it.
std::map<std::string, std::string> definitionFiles(const Module& module);

} // namespace zeph
