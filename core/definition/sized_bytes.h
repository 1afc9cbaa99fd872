#pragma once

#include "core/definition/bytes.h"

#include <optional>

class QDataStream;

/// Writes a 32-bit length and the bytes. False when the stream has failed, now or before.
bool writeSizedBytes(QDataStream& stream, ByteView bytes);

/// Reads what `writeSizedBytes` wrote. None, with nothing allocated, when the length is above `limit` or
/// beyond what the stream holds.
std::optional<Bytes> readSizedBytes(QDataStream& stream, std::size_t limit = SIZE_MAX);
