#pragma once

#include "core/library/library_file.h"

#include <array>
#include <optional>

/// How many voices a generation of library files has in each of the document's user banks.
using BankSizes = std::array<int, 6>;

inline constexpr BankSizes kCurrentBankSizes{128, 128, 128, 32, 64, 64};

/// None for a type that this editor does not open.
constexpr std::optional<BankSizes> bankSizesOf(LibraryFileType type)
{
    switch (type) {
    case LibraryFileType::W2e:
    case LibraryFileType::W4e:
        return BankSizes{128, 0, 0, 16, 64, 64};
    case LibraryFileType::W6e:
    case LibraryFileType::W7e:
        return BankSizes{128, 128, 0, 32, 64, 64};
    case LibraryFileType::Current:
        return kCurrentBankSizes;
    case LibraryFileType::S7e:
    case LibraryFileType::Unknown:
        break;
    }
    return std::nullopt;
}
