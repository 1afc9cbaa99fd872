#pragma once

#include "tests/fuzz/mutator.h"

#include <functional>

/// Makes one damaged input, feeds it to the editor and checks the outcome. True when it was accepted.
using Door = std::function<bool(Mutator&)>;

/// Feeds `inputs` inputs through the door, the same ones at every run, and stops at the first failure.
/// An input that takes two minutes counts as a hang and aborts the process.
///
/// VANTO_FUZZ_SEED chooses other inputs; with VANTO_FUZZ_SECONDS the run lasts that long.
void fuzz(int inputs, const Door& door);
