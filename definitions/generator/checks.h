#pragma once

#include "definitions/module.h"

#include <string>
#include <vector>

namespace zeph {

/// Whatever in the tables the file syntax, the wire format or the editor cannot take: one line for each
/// fault.
std::vector<std::string> findFaults(const Module& module);

} // namespace zeph
