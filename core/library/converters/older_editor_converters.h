#pragma once

#include "core/library/converters/file_converter.h"

/// Makes a w7e image from a 284544-byte file of the first editor. Writes only the banks that editor had.
class CW2EToW7EConverter final : public CVantoFileConverter {
public:
    bool convert(ByteView in, ByteSpan out) const override;
    int count(unsigned bankType) const override;
};

/// Makes a w7e image from a 409088-byte file of the second editor. Writes only the banks that editor had.
class CW6EToW7EConverter final : public CVantoFileConverter {
public:
    bool convert(ByteView in, ByteSpan out) const override;
    int count(unsigned bankType) const override;
};
