#pragma once

#include "core/library/converters/file_converter.h"

/// Makes the current 551424-byte library image from a w7e image, or from any file that another
/// converter can turn into one.
class CW7EToW9EConverter final : public CVantoFileConverter {
public:
    bool convert(ByteView in, ByteSpan out) const override;
    int count(unsigned bankType) const override;
};

/// Makes a 553476-byte m3e image from an m2e file. Both are a library image followed by the
/// settings of a multi.
class CM2EToM3EConverter final : public CVantoFileConverter {
public:
    bool convert(ByteView in, ByteSpan out) const override;
    int count(unsigned bankType) const override;
};
