#pragma once

#include "core/definition/bytes.h"

/// Both take the common block of a normal voice, already in the newer layout.
namespace w7e {

/// Translates the four effect units, and the controller destinations that point into them.
void translateFirstEditorEffects(ByteSpan common);

/// Only four types have changed since the second editor.
void translateSecondEditorEffects(ByteSpan common);

} // namespace w7e
