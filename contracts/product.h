#pragma once

/// The name under which the host lists the editor, and the title of the shell's messages.
inline constexpr char kProductTitle[] = "VANTO-ZEPH QZ (Voice)";
