#pragma once

#include "tests/core/library/byte_tools.h"

constexpr std::size_t kW7eSize = 522624;
constexpr std::size_t kW9eSize = 551424;

/// A file of the first editor whose voices are all zeros.
inline Bytes firstEditorFile()
{
    Bytes file(284544);
    std::fill_n(file.begin(), 128, 0xFF);
    putText(file, 0, "Z0636 VCE EDITORVer 01.00       ");
    putText(file, 48, "ZOLT");
    return file;
}

/// The same for the second editor.
inline Bytes secondEditorFile()
{
    Bytes file(409088);
    putText(file, 0, "Z0728 VCE V1.00");
    return file;
}
