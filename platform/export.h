#pragma once

/// Marks what a shared library offers to others; everything else is hidden.
#define VANTO_EXPORT __attribute__((visibility("default")))
