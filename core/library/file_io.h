#pragma once

#include "core/definition/bytes.h"

#include <QString>

#include <optional>

/// No library image, and no template of one, is larger.
constexpr std::size_t kLargestImage = 64 << 20;

/// The first `limit` bytes of a regular file, or all of a shorter one. None when it cannot be read.
std::optional<Bytes> readFileStart(const QString& fileName, std::size_t limit);

/// The content of a regular file of at most `kLargestImage` bytes.
std::optional<Bytes> readWholeFile(const QString& fileName);

/// Replaces the file once every byte is written; after a failure it is as it was.
bool replaceFile(const QString& fileName, ByteView content);
